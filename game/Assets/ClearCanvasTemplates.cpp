/*
 * Builds the clear screen as a template: a tree of UI objects, three animation clips and the graph
 * that orders them. The clips find their objects by the child names given in Build, so a renamed
 * or moved child needs the same change in the track paths. Movement comes in two variants, full
 * motion and a reduced one that only fades, and tracks marked for neither run in both. Clip events
 * name the methods to call at set times, which ties the sounds, the advertisement and the end of
 * the screen to the animation.
 */
#include "game/Assets/ClearCanvasTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/UiElements.h"
#include "game/Game/UI/ClearCanvasController.h"

namespace lockstep {

namespace {

using engine::Color;

// The alpha is also the value the band's reduced-motion fades end and start on.
const Color INK{0.12f, 0.13f, 0.17f, 0.92f};
const Color WHITE{1, 1, 1, 1};
const Color GOLD{1.0f, 0.77f, 0.24f, 1};
// A light veil: the cleared stage and the confetti stay in view behind the band.
constexpr float VEIL_ALPHA = 0.3f;
constexpr float BAND_HEIGHT = 460;
constexpr float NEXT_SIZE = 190;
constexpr float NEXT_Y = -420;
constexpr float STAGE_NUMBER_Y = -140;

/// The resting place, size and turn of every piece the clips move, for reduced motion.
void StillPoses(engine::AnimationClip& clip) {
    using namespace engine::Property;
    // A single key gives the track nothing to move towards, so the pose holds for the whole clip.
    for (const char* path : {"Band", "Title", "Next"}) {
        clip.Track<LocalScale>(path).ReducedMotionOnly().Key(0, {1, 1, 1});
    }
    // Covers the turns of both clips: Show turns Title and Next/Ring, Hide turns Next.
    for (const char* path : {"Title", "Next", "Next/Ring"}) {
        clip.Track<LocalEulerAngles>(path).ReducedMotionOnly().Key(0, {0, 0, 0});
    }
    clip.Track<AnchoredPosition>("StageNumber").ReducedMotionOnly().Key(0, {0, STAGE_NUMBER_Y});
}

// The pieces enter in overlapping steps: veil and band from 0, title from 0.15, stage number from
// 0.45, next mark from 0.7, and its ring turns from 0.92 to the end.
std::shared_ptr<const engine::AnimationClip> ShowClip() {
    using namespace engine::Property;
    // The graph leaves Show only at the clip's end, so this length also decides when the
    // advertisement or Hide can start.
    auto clip = std::make_shared<engine::AnimationClip>(1.25);
    clip->Track<GraphicAlpha>("Veil").Key(0, 0.0f).Key(0.25, VEIL_ALPHA);
    clip->Track<LocalScale>("Band").FullMotionOnly().Key(0, {0, 1, 1}).Key(0.22, {1, 1, 1});
    // Grows past full size to 1.18 at 0.4, then settles to 1 at 0.5, the moment OnCoveredClearSE
    // is set for.
    clip->Track<LocalScale>("Title")
        .FullMotionOnly()
        .Key(0.15, {0, 0, 1})
        .Key(0.4, {1.18f, 1.18f, 1})
        .Key(0.5, {1, 1, 1});
    clip->Track<LocalEulerAngles>("Title")
        .FullMotionOnly()
        .Key(0.15, {0, 0, -200})
        .Key(0.45, {0, 0, 0});
    clip->Track<GraphicAlpha>("StageNumber").Key(0.45, 0.0f).Key(0.7, 1.0f);
    clip->Track<AnchoredPosition>("StageNumber")
        .FullMotionOnly()
        .Key(0.45, {0, -100})
        .Key(0.7, {0, STAGE_NUMBER_Y});
    clip->Track<LocalScale>("Next")
        .FullMotionOnly()
        .Key(0.7, {0, 0, 1})
        .Key(0.85, {1.12f, 1.12f, 1})
        .Key(0.92, {1, 1, 1});
    // A whole turn, so the ring comes to rest looking as it did at the start.
    clip->Track<LocalEulerAngles>("Next/Ring")
        .FullMotionOnly()
        .Key(0.92, {0, 0, 0})
        .Key(1.25, {0, 0, -360});
    // Still: each piece fades in where it stays, at the moment it would have popped in.
    StillPoses(*clip);
    // Ends at the panel's own 0.92 instead of 1, so the band rests at the same opacity with either
    // kind of motion.
    clip->Track<GraphicAlpha>("Band").ReducedMotionOnly().Key(0, 0.0f).Key(0.22, INK.a);
    clip->Track<GraphicAlpha>("Title").ReducedMotionOnly().Key(0.15, 0.0f).Key(0.35, 1.0f);
    clip->Track<CanvasGroupAlpha>("Next").ReducedMotionOnly().Key(0.7, 0.0f).Key(0.9, 1.0f);
    // The event times repeat key times of the tracks above, such as 0.7 for the next mark, so
    // moving a key means moving its event too.
    clip->AddEvent(0.0, "OnExpandClearSE");
    clip->AddEvent(0.15, "OnRotateClearSE");
    clip->AddEvent(0.5, "OnCoveredClearSE");
    clip->AddEvent(0.7, "OnNextSE");
    clip->AddEvent(0.92, "OnRotateNextSE");
    return clip;
}

// Has no tracks and no length: the state serves to raise OnAd on entry, and then the graph waits
// in it for the close trigger.
std::shared_ptr<const engine::AnimationClip> AdClip() {
    auto clip = std::make_shared<engine::AnimationClip>(0.0);
    clip->AddEvent(0.0, "OnAd");
    return clip;
}

// The pieces leave in the reverse of the order they came: next mark, stage number, title, band,
// veil. Each track starts from the value Show ended on, so nothing jumps between the clips.
std::shared_ptr<const engine::AnimationClip> HideClip() {
    using namespace engine::Property;
    auto clip = std::make_shared<engine::AnimationClip>(0.75);
    clip->Track<LocalScale>("Next")
        .FullMotionOnly()
        .Key(0, {1, 1, 1})
        .Key(0.08, {1.15f, 1.15f, 1})
        .Key(0.28, {0, 0, 1});
    clip->Track<LocalEulerAngles>("Next")
        .FullMotionOnly()
        .Key(0, {0, 0, 0})
        .Key(0.28, {0, 0, -180});
    clip->Track<GraphicAlpha>("StageNumber").Key(0.1, 1.0f).Key(0.3, 0.0f);
    clip->Track<LocalScale>("Title")
        .FullMotionOnly()
        .Key(0.15, {1, 1, 1})
        .Key(0.22, {1.1f, 1.1f, 1})
        .Key(0.42, {0, 0, 1});
    // Show opens the band along x, while this closes it along y into a thin line.
    clip->Track<LocalScale>("Band").FullMotionOnly().Key(0.3, {1, 1, 1}).Key(0.55, {1, 0, 1});
    clip->Track<GraphicAlpha>("Veil").Key(0.4, VEIL_ALPHA).Key(0.72, 0.0f);
    // Still: each piece fades out where it stands, ending when it would have shrunk away.
    StillPoses(*clip);
    clip->Track<CanvasGroupAlpha>("Next").ReducedMotionOnly().Key(0.08, 1.0f).Key(0.28, 0.0f);
    clip->Track<GraphicAlpha>("Title").ReducedMotionOnly().Key(0.22, 1.0f).Key(0.42, 0.0f);
    clip->Track<GraphicAlpha>("Band").ReducedMotionOnly().Key(0.35, INK.a).Key(0.55, 0.0f);
    clip->AddEvent(0.0, "OnHideNextSE");
    // Comes after the veil's last key at 0.72, so the stage is fully uncovered by then.
    clip->AddEvent(0.75, "OnNextEnd");
    return clip;
}

void Build(engine::GameObject& root, const StageListData& stages,
           const std::shared_ptr<const engine::AnimatorController>& graph) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(ClearCanvasTemplates::SORTING_ORDER);
    root.AddComponent<engine::Animator>().SetController(graph);
    auto& controller = root.AddComponent<ClearCanvasController>();
    controller.stageListData = &stages;

    // Starts fully transparent; the GraphicAlpha track in Show raises it to VEIL_ALPHA.
    engine::GameObject& veil = root.AddChild("Veil");
    MenuCanvas::Stretch(veil);
    // A pointer target: no tap reaches the play area while the screen is up.
    UiElements::Panel(veil, engine::Image::Shape::Plain, {1, 1, 1, 0}, 0).SetRaycastTarget(true);

    engine::GameObject& band = root.AddChild("Band");
    auto& bandRect = band.AddComponent<engine::RectTransform>();
    // The anchors span the full width but meet in y, so a size delta of 0 means as wide as the
    // canvas, while BAND_HEIGHT is the actual height.
    bandRect.SetAnchorMin({0, 0.5f});
    bandRect.SetAnchorMax({1, 0.5f});
    bandRect.SetSizeDelta({0, BAND_HEIGHT});
    bandRect.SetAnchoredPosition({0, 20});
    UiElements::Panel(band, engine::Image::Shape::Plain, INK, 0);

    engine::GameObject& title = root.AddChild("Title");
    UiElements::Place(title, {0.5f, 0.5f}, {0, 70}, {1000, 260});
    UiElements::Label(title, "Clear!", 200, WHITE, true);

    engine::GameObject& number = root.AddChild("StageNumber");
    UiElements::Place(number, {0.5f, 0.5f}, {0, STAGE_NUMBER_Y}, {1000, 110});
    // Empty in the template, as one template serves all stages; the controller is handed the label
    // and the stage list.
    controller.stageLabel = &UiElements::Label(number, "", 72, GOLD, true);

    engine::GameObject& next = root.AddChild("Next");
    UiElements::Place(next, {0.5f, 0.5f}, {0, NEXT_Y}, {NEXT_SIZE, NEXT_SIZE});
    UiElements::Panel(next, engine::Image::Shape::Circle, GOLD, 0);
    // Fades the disc and everything on it as one, with reduced motion.
    next.AddComponent<engine::CanvasGroup>();
    // A child of the disc, so it scales and fades with it, while the Next/Ring track turns it
    // alone. At 250 across it reaches 30 beyond the 190 disc on each side.
    engine::GameObject& ring = next.AddChild("Ring");
    UiElements::Place(ring, {0.5f, 0.5f}, {0, 0}, {NEXT_SIZE + 60, NEXT_SIZE + 60});
    UiElements::Panel(ring, engine::Image::Shape::Ring, {GOLD.r, GOLD.g, GOLD.b, 0.6f}, 0)
        .SetRingThickness(10);
    engine::GameObject& arrow = next.AddChild("Arrow");
    UiElements::Place(arrow, {0.5f, 0.5f}, {8, 0}, {NEXT_SIZE, NEXT_SIZE});
    UiElements::Label(arrow, "\u25b6", 96, INK, false);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> ClearCanvasTemplates::Controller() {
    auto graph = std::make_shared<engine::AnimatorController>();
    graph->AddBool(ClearCanvasController::IS_AD_PARAM_NAME)
        .AddTrigger(ClearCanvasController::CLOSE_AD_PARAM_NAME)
        .AddState(SHOW_STATE, ShowClip())
        .AddState(AD_STATE, AdClip())
        .AddState(HIDE_STATE, HideClip());
    // Both ways out of Show wait for its end and test the same bool for opposite values, so
    // exactly one of them applies.
    graph->AddTransition(SHOW_STATE, AD_STATE)
        .AtEnd()
        .When(ClearCanvasController::IS_AD_PARAM_NAME, true);
    graph->AddTransition(SHOW_STATE, HIDE_STATE)
        .AtEnd()
        .When(ClearCanvasController::IS_AD_PARAM_NAME, false);
    // Has no AtEnd, so the wait lasts until the trigger is set, however long the advertisement
    // stays up.
    graph->AddTransition(AD_STATE, HIDE_STATE)
        .OnTrigger(ClearCanvasController::CLOSE_AD_PARAM_NAME);
    return graph;
}

engine::Template ClearCanvasTemplates::ClearCanvas(const StageListData& stages) {
    // One graph for every copy: an asset, built with the template.
    return engine::Template(
        "ClearCanvas",
        [&stages, graph = Controller()](engine::GameObject& root) { Build(root, stages, graph); });
}

}  // namespace lockstep

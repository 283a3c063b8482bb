/*
 * Builds the retry screen and the timed clip that plays it. A template hangs a veil, a ripple ring
 * and a round badge below a canvas root, and the root's animator runs the clip from a one-state
 * graph. The clip reaches its targets by path, such as "Badge/Icon", so the child names used in
 * building and the paths in the tracks must change together. Veil and ripple are built with zero
 * alpha and become visible only through their alpha tracks.
 */
#include "game/Assets/RetryCanvasTemplates.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/UiElements.h"
#include "game/Game/UI/RetryCanvasController.h"

namespace lockstep {

namespace {

using engine::Color;

const Color INK{0.12f, 0.13f, 0.17f, 1};
const Color WHITE{1, 1, 1, 1};
// A dim veil: the broken stage recedes while the badge is up.
constexpr float VEIL_ALPHA = 0.4f;
constexpr float BADGE_SIZE = 400;

// The veil's track has no motion filter, while badge, icon and ripple each have a full-motion set
// and a reduced-motion set. In full motion the badge grows from 0.1 s, overshoots to 1.15, rests
// at 1 from 0.4 to 0.9 while the icon turns and the ripple spreads, and is gone at 1.15, just
// before LENGTH.
std::shared_ptr<const engine::AnimationClip> RetryClip() {
    using namespace engine::Property;
    auto clip = std::make_shared<engine::AnimationClip>(RetryCanvasTemplates::LENGTH);
    clip->Track<GraphicAlpha>("Veil")
        .Key(0, 0.0f)
        .Key(0.2, VEIL_ALPHA)
        .Key(0.95, VEIL_ALPHA)
        .Key(1.2, 0.0f);
    clip->Track<LocalScale>("Badge")
        .FullMotionOnly()
        .Key(0.1, {0, 0, 1})
        .Key(0.3, {1.15f, 1.15f, 1})
        .Key(0.4, {1, 1, 1})
        .Key(0.9, {1, 1, 1})
        .Key(0.98, {1.08f, 1.08f, 1})
        .Key(1.15, {0, 0, 1});
    // One whole turn: -360 looks the same as 0, so the icon ends upright as the badge starts to
    // leave.
    clip->Track<LocalEulerAngles>("Badge/Icon")
        .FullMotionOnly()
        .Key(0.4, {0, 0, 0})
        .Key(0.9, {0, 0, -360});
    // At scale 1 the ring is as wide as the badge, so it seems to leave the badge's edge; at 1.9
    // it is 760 across.
    clip->Track<LocalScale>("Ripple")
        .FullMotionOnly()
        .Key(0.4, {1, 1, 1})
        .Key(0.9, {1.9f, 1.9f, 1});
    clip->Track<GraphicAlpha>("Ripple")
        .FullMotionOnly()
        .Key(0, 0.0f)
        .Key(0.4, 0.0f)
        .Key(0.42, 0.9f)
        .Key(0.9, 0.0f);
    // Still: the badge fades in and out where it stands; the ripple, all motion, stays away.
    clip->Track<LocalScale>("Badge").ReducedMotionOnly().Key(0, {1, 1, 1});
    clip->Track<CanvasGroupAlpha>("Badge")
        .ReducedMotionOnly()
        .Key(0.1, 0.0f)
        .Key(0.3, 1.0f)
        .Key(0.95, 1.0f)
        .Key(1.15, 0.0f);
    // A single key gives the resting pose, as the turning track above is for full motion only.
    clip->Track<LocalEulerAngles>("Badge/Icon").ReducedMotionOnly().Key(0, {0, 0, 0});
    clip->Track<GraphicAlpha>("Ripple").ReducedMotionOnly().Key(0, 0.0f);
    // These times repeat key times above: 0.1 starts the badge's growth, 0.4 the ripple and 0.9
    // the exit. Move a key and its event together.
    clip->AddEvent(0.0, "OnShowSE");
    clip->AddEvent(0.1, "OnExpandSE");
    clip->AddEvent(0.4, "OnRippleSE");
    clip->AddEvent(0.9, "OnHideSE");
    clip->AddEvent(RetryCanvasTemplates::LENGTH, "OnRetryEnd");
    return clip;
}

void Build(engine::GameObject& root,
           const std::shared_ptr<const engine::AnimatorController>& graph) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(RetryCanvasTemplates::SORTING_ORDER);
    root.AddComponent<engine::Animator>().SetController(graph);
    root.AddComponent<RetryCanvasController>();

    engine::GameObject& veil = root.AddChild("Veil");
    MenuCanvas::Stretch(veil);
    // A pointer target: no tap reaches the play area while the screen is up.
    UiElements::Panel(veil, engine::Image::Shape::Plain, {INK.r, INK.g, INK.b, 0}, 0)
        .SetRaycastTarget(true);

    // Added before the badge, so the badge covers the ring until it grows past the rim.
    engine::GameObject& ripple = root.AddChild("Ripple");
    UiElements::Place(ripple, {0.5f, 0.5f}, {0, 0}, {BADGE_SIZE, BADGE_SIZE});
    UiElements::Panel(ripple, engine::Image::Shape::Ring, {1, 1, 1, 0}, 0).SetRingThickness(14);

    engine::GameObject& badge = root.AddChild("Badge");
    UiElements::Place(badge, {0.5f, 0.5f}, {0, 0}, {BADGE_SIZE, BADGE_SIZE});
    UiElements::Panel(badge, engine::Image::Shape::Circle, WHITE, 0);
    // Fades the badge and its icon and label as one, with reduced motion.
    badge.AddComponent<engine::CanvasGroup>();
    engine::GameObject& icon = badge.AddChild("Icon");
    UiElements::Place(icon, {0.5f, 0.5f}, {0, 50}, {200, 200});
    UiElements::Label(icon, "\u21bb", 170, INK, true);
    engine::GameObject& label = badge.AddChild("Label");
    UiElements::Place(label, {0.5f, 0.5f}, {0, -90}, {BADGE_SIZE, 110});
    UiElements::Label(label, "Retry", 88, INK, true);
}

}  // namespace

// Each call makes a new graph, so a caller that wants to share one must hold on to the pointer.
std::shared_ptr<const engine::AnimatorController> RetryCanvasTemplates::Controller() {
    auto graph = std::make_shared<engine::AnimatorController>();
    graph->AddState(RETRY_STATE, RetryClip());
    return graph;
}

engine::Template RetryCanvasTemplates::RetryCanvas() {
    // One graph for every copy: an asset, built with the template.
    return engine::Template(
        "RetryCanvas", [graph = Controller()](engine::GameObject& root) { Build(root, graph); });
}

}  // namespace lockstep

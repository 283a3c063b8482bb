/*
 * Builds the pause screen as a template and the animation graph that brings it in. The root
 * carries the canvas, the controller and the animator; below it lie a full-screen backdrop and a
 * panel with the heading, buttons and settings. Clicks go through a handle to the controller's
 * methods, and the controller gets pointers to the backdrop and to the transforms it works on. The
 * graph finds its targets by child name, so the names given while building and those in the clip's
 * tracks must stay the same.
 */
#include "game/Assets/PauseCanvasTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/MuteButtonTemplates.h"
#include "game/Assets/Palette.h"
#include "game/Assets/SettingsTemplates.h"
#include "game/Game/UI/PauseCanvasController.h"

namespace lockstep {

namespace {

using engine::Color;

const Color NIGHT{0.05f, 0.06f, 0.1f, 0};  // the backdrop; its alpha comes with the entrance
const Color WHITE{1, 1, 1, 1};
const Color INK = Palette::INK;
// White at 16 percent, so the backdrop shows through the stage select button and the solid white
// resume button stands out.
const Color GHOST{1, 1, 1, 0.16f};
// From the top: the heading, the two buttons, the settings, the mute button; clear of a tall
// phone's notch above and its rounded corners below.
constexpr float TITLE_Y = 680;
// Heights are centres, measured up from the panel's middle. Buttons are 170 tall, so resume spans
// 365 to 535 and stage select 145 to 315, which leaves 50 between them; the heading's box, 200
// tall, ends at 580, 45 above resume.
constexpr float RESUME_Y = 450;
constexpr float BACK_TO_SELECT_Y = 230;
constexpr float SETTINGS_TOP = 80;
constexpr float MUTE_BUTTON_GAP = 110;

/// A labelled rounded button centred `y` canvas pixels above the panel's middle.
engine::GameObject& AddButton(engine::GameObject& panel, const char* name, const char* label,
                              float y, Color fill, Color ink,
                              engine::Handle<PauseCanvasController> controller,
                              void (PauseCanvasController::*action)()) {
    engine::GameObject& object = panel.AddChild(name);
    auto& rect = object.AddComponent<engine::RectTransform>();
    rect.SetAnchorMin({0.5f, 0.5f});
    rect.SetAnchorMax({0.5f, 0.5f});
    rect.SetSizeDelta({620, 170});
    rect.SetAnchoredPosition({0, y});
    auto& plate = object.AddComponent<engine::Image>();
    plate.SetShape(engine::Image::Shape::RoundedRect);
    // Half the height of 170, so the ends are full half circles; a change of height needs a change
    // here too.
    plate.SetCornerRadius(85);
    plate.SetColor(fill);
    engine::GameObject& text = object.AddChild("Label");
    MenuCanvas::Stretch(text);
    auto& caption = text.AddComponent<engine::Text>();
    caption.SetText(label);
    caption.SetFontSize(70);
    caption.SetBold(true);
    caption.SetColor(ink);
    // The action is a member pointer, so one helper serves every button. The handle is looked up
    // at the click, not when the button is built, and a click does nothing if it yields no
    // controller.
    object.AddComponent<engine::Button>().SetOnClick([controller, action] {
        if (PauseCanvasController* c = controller.Get()) (c->*action)();
    });
    return object;
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(PauseCanvasTemplates::SORTING_ORDER);
    auto& controller = root.AddComponent<PauseCanvasController>();
    root.AddComponent<engine::Animator>().SetController(PauseCanvasTemplates::Controller());

    engine::GameObject& blur = root.AddChild("Blur");
    MenuCanvas::Stretch(blur);
    // A pointer target: a tap that misses the buttons never reaches the play area.
    auto& backdrop = blur.AddComponent<engine::Image>();
    // Starts at alpha 0; the clip's "Blur" track raises it to BLUR_ALPHA.
    backdrop.SetColor(NIGHT);
    backdrop.SetRaycastTarget(true);
    controller.blur = &backdrop;

    engine::GameObject& panel = root.AddChild("Panel");
    MenuCanvas::Stretch(panel);
    // The clip fades this one group, and with it the heading, buttons and settings together,
    // instead of keying each graphic.
    panel.AddComponent<engine::CanvasGroup>();
    engine::GameObject& title = panel.AddChild("Title");
    auto& titleRect = title.AddComponent<engine::RectTransform>();
    titleRect.SetAnchorMin({0.5f, 0.5f});
    titleRect.SetAnchorMax({0.5f, 0.5f});
    titleRect.SetSizeDelta({1000, 200});
    titleRect.SetAnchoredPosition({0, TITLE_Y});
    auto& heading = title.AddComponent<engine::Text>();
    heading.SetText("Paused");
    heading.SetFontSize(150);
    heading.SetBold(true);
    heading.SetColor(WHITE);

    const engine::Handle<PauseCanvasController> handle = &controller;
    // Stage select is made before resume although it stands below it. The positions come from the
    // y values alone, while the controller's list further down names its entries explicitly: back,
    // resume, settings.
    engine::GameObject& back = AddButton(panel, PauseCanvasTemplates::BACK_TO_SELECT_BUTTON,
                                         "Stage select", BACK_TO_SELECT_Y, GHOST, WHITE, handle,
                                         &PauseCanvasController::OnBackToSelectButton);
    engine::GameObject& resume =
        AddButton(panel, PauseCanvasTemplates::RESUME_BUTTON, "Resume", RESUME_Y, WHITE, INK,
                  handle, &PauseCanvasController::OnUnpause);
    engine::GameObject& settings = SettingsTemplates::AddTo(panel, {0.5f, 0.5f}, {0, SETTINGS_TOP},
                                                            SettingsTemplates::OnNight());
    // The settings go with the button not chosen.
    controller.buttons = {&back.transform(), &resume.transform(), &settings.transform()};
    // Placed by the settings' height, so it moves down when they grow: its centre is at 80 -
    // height - 110. The button is 150 across, so 35 of the 110 remain as space above it.
    MuteButtonTemplates::AddTo(panel, {0.5f, 0.5f},
                               {0, SETTINGS_TOP - SettingsTemplates::Height() - MUTE_BUTTON_GAP});
}

}  // namespace

engine::Template PauseCanvasTemplates::PauseCanvas() {
    return engine::Template("PauseCanvas", Build);
}

std::shared_ptr<const engine::AnimatorController> PauseCanvasTemplates::Controller() {
    // Built at the first call and then shared by every pause canvas; it is const because a change
    // would reach them all.
    static const std::shared_ptr<const engine::AnimatorController> graph = [] {
        auto show = std::make_shared<engine::AnimationClip>(SHOW_DURATION);
        show->Track<engine::Property::GraphicAlpha>("Blur").Key(0, 0.0f).Key(SHOW_DURATION,
                                                                             BLUR_ALPHA);
        // The panel is opaque after 0.6 * 0.25 = 0.15 seconds, while its scale and the backdrop
        // take the full 0.25, so the buttons can be read before the movement ends.
        show->Track<engine::Property::CanvasGroupAlpha>("Panel").Key(0, 0.0f).Key(
            0.6 * SHOW_DURATION, 1.0f);
        show->Track<engine::Property::LocalScale>("Panel")
            .FullMotionOnly()
            .Key(0, glm::vec3(0.9f))
            .Key(SHOW_DURATION, glm::vec3(1.0f));
        // Still, the panel only fades in.
        show->Track<engine::Property::LocalScale>("Panel").ReducedMotionOnly().Key(0,
                                                                                   glm::vec3(1.0f));
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddState("Show", show);
        return controller;
    }();
    return graph;
}

}  // namespace lockstep

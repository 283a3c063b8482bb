/*
 * Assembles the thanks scene: shared services, camera rig and music, then a canvas with a paper
 * background and two sliding panels. The upper panel holds the title pieces and the lower one the
 * card with its two buttons. Both are wired to one ThanksUIController on the canvas, which
 * receives the pieces it works on and is called back by the buttons. That controller has to exist
 * before the panels are filled, because the helpers take it by reference.
 */
#include "game/Assets/ThanksScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/Audio/FrontEndMusic.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Thanks/ThanksUIController.h"

namespace lockstep {

namespace {

using engine::Color;
using Shape = engine::Image::Shape;

// The game scene's flat palette: its paper background, ink, and the back button's violet.
const Color PAPER{0.969f, 0.941f, 0.882f, 1};
const Color INK = Palette::INK;
// At 22% opacity, so the paper shows through the title until the wipe.
const Color FAINT_INK{0.16f, 0.17f, 0.2f, 0.22f};
const Color VIOLET = Palette::ACCENT;
const Color DEEP_VIOLET{0.33f, 0.29f, 0.70f, 1};
const Color WHITE{1, 1, 1, 1};
const Color GOLD{0.61f, 0.42f, 0.02f, 1};
const Color NAVY{0.0f, 0.22f, 0.42f, 1};

// Used by both the faint and the white title. They share this text, the size and the band, so the
// letters coincide and the change reads as one title recoloured; alter these here, not in one
// copy.
constexpr const char* TITLE = "THANK YOU";
constexpr float TITLE_SIZE = 118;
const glm::vec2 TITLE_BAND{900, 200};
constexpr float TITLE_Y = 220;
constexpr float BUTTON_WIDTH = 720;
constexpr float BUTTON_HEIGHT = 170;

/// A panel over the whole canvas, centred, that slides as one.
engine::RectTransform& Panel(engine::GameObject& canvas, const char* name) {
    engine::GameObject& panel = canvas.AddChild(name);
    // Fades it as one instead, with reduced motion.
    panel.AddComponent<engine::CanvasGroup>();
    return UiElements::Place(panel, {0.5f, 0.5f}, {0, 0}, {1080, 1920});
}

/// The title as first shown (faint ink), the violet cover that wipes over it, and the title as
/// shown after the wipe (white on the band the cover left).
void BuildTitle(engine::GameObject& upper, ThanksUIController& controller) {
    // The three title pieces are siblings in the same band, so the controller can handle each one
    // without affecting the others.
    engine::GameObject& text = upper.AddChild("TitleText");
    UiElements::Place(text, {0.5f, 0.5f}, {0, TITLE_Y}, TITLE_BAND);
    UiElements::Label(text, TITLE, TITLE_SIZE, FAINT_INK, true);

    engine::GameObject& mask = upper.AddChild("TitleMaskText");
    UiElements::Place(mask, {0.5f, 0.5f}, {0, TITLE_Y}, TITLE_BAND);
    // The same violet and corner radius as the cover below, so the cover can give way to this band
    // without a visible jump.
    UiElements::Panel(mask, Shape::RoundedRect, VIOLET, 40);
    engine::GameObject& maskLabel = mask.AddChild("Label");
    MenuCanvas::Stretch(maskLabel);
    UiElements::Label(maskLabel, TITLE, TITLE_SIZE, WHITE, true);

    // Placed by its left edge once FadeIn sets the pivot there, as the band it turns into.
    engine::GameObject& cover = upper.AddChild("TitleCover");
    // The x is -450, the left edge of a 900 wide band centred on 0. With the pivot on its left
    // edge the cover then spans -450 to 450, exactly over the title. If TITLE_BAND changes, this
    // follows.
    auto& coverRect =
        UiElements::Place(cover, {0.5f, 0.5f}, {-TITLE_BAND.x / 2, TITLE_Y}, TITLE_BAND);
    UiElements::Panel(cover, Shape::RoundedRect, VIOLET, 40);

    engine::GameObject& line = upper.AddChild("Subtitle");
    UiElements::Place(line, {0.5f, 0.5f}, {0, 40}, {1000, 110});
    UiElements::Label(line, "for playing", 84, INK, true);

    // The two cubes, side by side in their lane colours.
    const Color cubes[] = {GOLD, NAVY};
    // Centres at -70 and 70 with a width of 110 leave a gap of 30 between the cubes.
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& cube = upper.AddChild(i == 0 ? "FirstCube" : "SecondCube");
        UiElements::Place(cube, {0.5f, 0.5f}, {i == 0 ? -70.0f : 70.0f, -120}, {110, 110});
        UiElements::Panel(cube, Shape::RoundedRect, cubes[i], 18);
    }

    controller.titleText = &text;
    controller.titleMaskText = &mask;
    controller.titleCoverRect = &coverRect;
}

/// An animated button: a plate whose fill wipes in from the middle at the release, carrying
/// `doneLabel` over the normal label as it fades.
ButtonController& AddButton(engine::GameObject& card, const char* name, const char* label,
                            const char* doneLabel, float y, Color plate, Color ink, Color fill) {
    engine::GameObject& button = card.AddChild(name);
    UiElements::Place(button, {0.5f, 0.5f}, {0, y}, {BUTTON_WIDTH, BUTTON_HEIGHT});
    UiElements::Panel(button, Shape::RoundedRect, plate, BUTTON_HEIGHT / 2);
    engine::GameObject& normal = button.AddChild("Label");
    MenuCanvas::Stretch(normal);
    auto& normalText = UiElements::Label(normal, label, 66, ink, true);

    // Stretched over the whole plate and given the same corner radius, so the full fill matches
    // the plate's outline. The done label is a child of the fill rather than of the button, which
    // ties it to the fill.
    engine::GameObject& back = button.AddChild("Fill");
    auto& backRect = MenuCanvas::Stretch(back);
    UiElements::Panel(back, Shape::RoundedRect, fill, BUTTON_HEIGHT / 2);
    engine::GameObject& done = back.AddChild("Label");
    MenuCanvas::Stretch(done);
    UiElements::Label(done, doneLabel, 66, WHITE, true);

    // Gets the two parts it animates here; the events are left for the caller, which is why the
    // controller is returned.
    auto& controller = button.AddComponent<ButtonController>();
    controller.normalTextImage = &normalText;
    controller.unmaskBack = &backRect;
    return controller;
}

void BuildCard(engine::GameObject& lower, ThanksUIController& controller) {
    engine::GameObject& card = lower.AddChild("Card");
    UiElements::Place(card, {0.5f, 0.5f}, {0, -430}, {920, 820});
    UiElements::Panel(card, Shape::RoundedRect, WHITE, 60);

    engine::GameObject& heading = card.AddChild("Cleared");
    UiElements::Place(heading, {0.5f, 0.5f}, {0, 300}, {840, 100});
    UiElements::Label(heading, "Every stage cleared!", 68, INK, true);
    engine::GameObject& ask = card.AddChild("Ask");
    UiElements::Place(ask, {0.5f, 0.5f}, {0, 170}, {800, 140});
    UiElements::Label(ask, "Enjoying the game?\nA review helps us a lot.", 52, INK, false);

    // The callbacks hold a handle instead of a reference and test it at every call, so a button
    // event that arrives after the controller is gone does nothing.
    const engine::Handle<ThanksUIController> handle = &controller;
    ButtonController& review = AddButton(card, ThanksScene::REVIEW_BUTTON, "Write a review",
                                         "Thank you!", -20, VIOLET, WHITE, DEEP_VIOLET);
    // Each button calls the controller in two stages: preEvent runs the action's own method and
    // postEvent its Post counterpart. Keep the pairs matched when adding a button.
    review.preEvent = [handle] {
        if (ThanksUIController* c = handle.Get()) c->OnReviewButton();
    };
    review.postEvent = [handle] {
        if (ThanksUIController* c = handle.Get()) c->OnPostReviewButton();
    };
    // INK serves as both label and fill colour: dark text on the paper plate at first, then white
    // text on a dark fill. The y of -240 is 220 below the review button, a gap of 50 at a height
    // of 170.
    ButtonController& title = AddButton(card, ThanksScene::TITLE_BUTTON, "Back to title",
                                        "See you!", -240, PAPER, INK, INK);
    title.preEvent = [handle] {
        if (ThanksUIController* c = handle.Get()) c->OnTitleButton();
    };
    title.postEvent = [handle] {
        if (ThanksUIController* c = handle.Get()) c->OnPostTitleButton();
    };
}

}  // namespace

void ThanksScene::Build(engine::Scene& scene) {
    CommonObjects::BuildServices(scene);
    CommonObjects::BuildCameraRig(scene);
    scene.CreateObject("Music").AddComponent<FrontEndMusic>();

    engine::GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    MenuCanvas::Stretch(canvas);
    engine::GameObject& background = canvas.AddChild("Background");
    MenuCanvas::Stretch(background);
    UiElements::Panel(background, Shape::Plain, PAPER, 0);

    auto& controller = canvas.AddComponent<ThanksUIController>();
    controller.storePageAddress = LinkSettings::ReviewURL();
    // Two panels of the same size and place, kept apart so that each can slide or fade
    // independently of the other.
    engine::RectTransform& upper = Panel(canvas, "UpperContent");
    BuildTitle(upper.gameObject(), controller);
    engine::RectTransform& lower = Panel(canvas, "LowerContent");
    BuildCard(lower.gameObject(), controller);
    // The panels go to the controller last, once their contents are complete. All the objects it
    // is given sit under its own canvas.
    controller.upperContent = &upper;
    controller.lowerContent = &lower;
}

}  // namespace lockstep

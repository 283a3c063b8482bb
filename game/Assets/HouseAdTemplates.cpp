/*
 * Assembles the advertisement's object tree in code and offers it as a template. Build turns the
 * root it is given into a canvas and hangs one full-size backdrop on it. The cubes, texts and
 * buttons are children of that backdrop, so their anchors are fractions of its rectangle. Order
 * matters among them: a later child draws over an earlier one, and the close button is added last.
 */
#include "game/Assets/HouseAdTemplates.h"

#include <string>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/Ad/HouseAdCloseButton.h"

namespace lockstep {

namespace {

using engine::Color;

// The first stage's look: its background and its two cubes.
const Color BACKDROP{0.996f, 0.929f, 0.914f, 1};
// Also colours the title, so changing it alters both.
const Color FIRST_CUBE{0.012f, 0.282f, 0.271f, 1};
// Shared with the plate behind "Play free".
const Color SECOND_CUBE = Palette::ACCENT;
const Color INK = Palette::INK;
const Color WHITE{1, 1, 1, 1};

void Build(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(HouseAdTemplates::SORTING_ORDER);
    engine::GameObject& backdrop = root.AddChild("Backdrop");
    auto& fill = backdrop.AddComponent<engine::RectTransform>();
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});
    // A pointer target: no tap reaches the game beneath while the advertisement is up.
    auto& backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage.SetColor(BACKDROP);
    backdropImage.SetRaycastTarget(true);

    engine::GameObject& tag = backdrop.AddChild("AdLabel");
    UiElements::Place(tag, {0, 1}, {190, -90}, {300, 60});
    UiElements::Label(tag, "Advertisement", 34, {INK.r, INK.g, INK.b, 0.6f}, false);

    // The two cubes mid-hop, the second a step ahead of the first.
    engine::GameObject& first = backdrop.AddChild("FirstCube");
    UiElements::Place(first, {0.5f, 0.62f}, {-160, -50}, {260, 260});
    UiElements::Panel(first, engine::Image::Shape::RoundedRect, FIRST_CUBE, 36);
    // Both cubes use the same anchor, so the offsets alone set their spacing: 320 apart sideways,
    // which leaves a gap of 60 between two 260 wide cubes, and 100 apart in height.
    engine::GameObject& second = backdrop.AddChild("SecondCube");
    UiElements::Place(second, {0.5f, 0.62f}, {160, 50}, {260, 260});
    UiElements::Panel(second, engine::Image::Shape::RoundedRect, SECOND_CUBE, 36);

    // From here down the middle, the anchors are fractions of the height while the sizes are
    // fixed. On a canvas 2000 units high the title and the line below sit 160 apart; a shorter
    // canvas brings them closer.
    engine::GameObject& title = backdrop.AddChild("Title");
    UiElements::Place(title, {0.5f, 0.43f}, {0, 0}, {1000, 180});
    UiElements::Label(title, "LOCKSTEP", 150, FIRST_CUBE, true);
    engine::GameObject& line = backdrop.AddChild("Line");
    UiElements::Place(line, {0.5f, 0.35f}, {0, 0}, {1000, 90});
    UiElements::Label(line, "Two cubes, one beat. Tap to swap.", 54, INK, false);

    engine::GameObject& call = backdrop.AddChild("PlayFree");
    UiElements::Place(call, {0.5f, 0.2f}, {0, 0}, {520, 140});
    // The 70 is half the plate's height of 140, so its short ends become half circles.
    UiElements::Panel(call, engine::Image::Shape::RoundedRect, SECOND_CUBE, 70);
    engine::GameObject& callText = call.AddChild("Text");
    UiElements::Place(callText, {0.5f, 0.5f}, {0, 0}, {520, 140});
    UiElements::Label(callText, "Play free", 64, WHITE, true);

    // Must stay inside the backdrop and after its other children: the backdrop takes pointer
    // presses itself, so a button beneath it would get none.
    engine::GameObject& close = backdrop.AddChild(HouseAdTemplates::CLOSE_BUTTON);
    UiElements::Place(close, {1, 1}, {-100, -100}, {120, 120});
    UiElements::Panel(close, engine::Image::Shape::Circle, INK, 0);
    engine::GameObject& cross = close.AddChild("Cross");
    UiElements::Place(cross, {0.5f, 0.5f}, {0, 4}, {120, 120});
    UiElements::Label(cross, "\u00d7", 96, WHITE, false);
    close.AddComponent<HouseAdCloseButton>();
}

}  // namespace

engine::Template HouseAdTemplates::HouseAd() {
    // Build is handed over as a function, not called here.
    return engine::Template("HouseAd", Build);
}

}  // namespace lockstep

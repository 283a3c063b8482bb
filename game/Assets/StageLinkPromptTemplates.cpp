/*
 * Builds the object tree of the shared stages question: a full-screen veil, a centred panel with
 * heading, accent bar and count line, and two buttons. Prompt wraps Build in a template, and Build
 * calls AnswerButton once for each choice. Both buttons report through the same static call and
 * differ in the bool they pass.
 */
#include "game/Assets/StageLinkPromptTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/Assets/CommonObjects.h"
#include "game/Assets/MenuCanvas.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/Link/StageLinkPrompt.h"

namespace lockstep {

namespace {

using engine::Color;
using engine::Image;

const Color MUTED{Palette::INK.r, Palette::INK.g, Palette::INK.b, 0.6f};
const Color WHITE{1, 1, 1, 1};
const Color VEIL{0.05f, 0.06f, 0.1f, 0.55f};

// Canvas pixels, as the title's info window.
constexpr glm::vec2 PANEL_SIZE{900, 860};
constexpr glm::vec2 BUTTON_SIZE{640, 150};

// Anchored to the middle of the panel's bottom edge, so y counts upwards from there. The two calls
// use 330 and 140, 190 apart, which leaves a gap of 40 between buttons 150 high.
void AnswerButton(engine::GameObject& panel, const char* name, const char* label, float y,
                  Color fill, bool play) {
    engine::GameObject& button = panel.AddChild(name);
    UiElements::Place(button, {0.5f, 0}, {0, y}, BUTTON_SIZE);
    // A corner radius of half the height, 75, makes both ends full half circles.
    UiElements::Panel(button, Image::Shape::RoundedRect, fill, BUTTON_SIZE.y / 2);
    engine::GameObject& text = button.AddChild("Label");
    MenuCanvas::Stretch(text);
    UiElements::Label(text, label, 58, WHITE, true);
    // Captures just the bool by value, so the callback depends on no object of the prompt.
    button.AddComponent<engine::Button>().SetOnClick([play] { StageLinkPrompt::Answer(play); });
}

void Build(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(StageLinkPromptTemplates::SORTING_ORDER);
    MenuCanvas::Stretch(root);
    engine::GameObject& veil = root.AddChild("Veil");
    MenuCanvas::Stretch(veil);
    // A pointer target: nothing under the question takes a press while it asks.
    UiElements::Panel(veil, Image::Shape::Plain, VEIL, 0).SetRaycastTarget(true);

    engine::GameObject& panel = root.AddChild("Panel");
    UiElements::Place(panel, {0.5f, 0.5f}, {0, 0}, PANEL_SIZE);
    UiElements::Panel(panel, Image::Shape::RoundedRect, CommonObjects::FRONT_END_BACKGROUND, 60)
        .SetRaycastTarget(true);
    engine::GameObject& heading = panel.AddChild("Heading");
    UiElements::Place(heading, {0.5f, 1}, {0, -150}, {800, 130});
    UiElements::Label(heading, "Play the shared stages?", 68, Palette::INK, true);
    engine::GameObject& bar = panel.AddChild("Bar");
    UiElements::Place(bar, {0.5f, 1}, {0, -240}, {220, 16});
    UiElements::Panel(bar, Image::Shape::RoundedRect, Palette::ACCENT, 8);
    engine::GameObject& count = panel.AddChild(StageLinkPromptTemplates::COUNT_LABEL);
    UiElements::Place(count, {0.5f, 1}, {0, -330}, {800, 80});
    // The number isn't known while the template is built, so the line starts as "0 stages, from a
    // link"; its name is what lets it be found and rewritten.
    UiElements::Label(count, StageLinkPromptTemplates::CountText(0), 48, MUTED, false);

    // Playing them is the step forward, in ink; staying is the quiet one.
    AnswerButton(panel, StageLinkPromptTemplates::PLAY_BUTTON, "Play", 330, Palette::INK, true);
    AnswerButton(panel, StageLinkPromptTemplates::NO_BUTTON, "No, thanks", 140, Palette::ACCENT,
                 false);
}

}  // namespace

std::string StageLinkPromptTemplates::CountText(int stages) {
    // Exactly 1 takes the singular: 1 gives "1 stage, from a link", while 0 and 3 give "0 stages"
    // and "3 stages".
    return std::to_string(stages) + (stages == 1 ? " stage" : " stages") + ", from a link";
}

engine::Template StageLinkPromptTemplates::Prompt() {
    return engine::Template("StageLinkPrompt", Build);
}

}  // namespace lockstep

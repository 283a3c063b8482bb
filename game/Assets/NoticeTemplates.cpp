/*
 * Builds the notice as a template: a canvas root with its own sorting order, stretched over its
 * parent, with one banner of fixed size in its middle. The banner holds a strip, a label that
 * starts empty and a NoticeBanner component. The label is made before that component, which is
 * handed its address as the place for the message.
 */
#include "game/Assets/NoticeTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Assets/Palette.h"
#include "game/Assets/UiElements.h"
#include "game/Common/UI/NoticeBanner.h"

namespace lockstep {

namespace {

// Canvas pixels. Across the middle, clear of every screen's corner buttons and the safe
// area's edges.
constexpr glm::vec2 BANNER_SIZE{1000, 340};
constexpr float MARGIN = 56;
constexpr float FONT_SIZE = 46;

void Build(engine::GameObject& root) {
    root.AddComponent<engine::Canvas>().SetSortingOrder(NoticeTemplates::SORTING_ORDER);
    auto& fill = root.AddComponent<engine::RectTransform>();
    fill.SetAnchorMin({0, 0});
    fill.SetAnchorMax({1, 1});
    fill.SetSizeDelta({0, 0});

    engine::GameObject& banner = root.AddChild(NoticeTemplates::BANNER);
    UiElements::Place(banner, {0.5f, 0.5f}, {0, 0}, BANNER_SIZE);
    // A pointer target: the tap that takes it away reaches nothing beneath.
    UiElements::Panel(banner, engine::Image::Shape::RoundedRect, Palette::INK, 36)
        .SetRaycastTarget(true);
    engine::GameObject& strip = banner.AddChild("Strip");
    UiElements::Place(strip, {0, 0.5f}, {28, 0}, {12, BANNER_SIZE.y - 96});
    UiElements::Panel(strip, engine::Image::Shape::RoundedRect, Palette::ACCENT, 6);
    engine::GameObject& message = banner.AddChild("Message");
    // The text box is 1000 - 3 * 56 = 832 wide and sits 28 right of the middle, so it runs from
    // 112 to 944 across the banner: two margins on the strip's side, one on the other.
    UiElements::Place(message, {0.5f, 0.5f}, {MARGIN / 2, 0},
                      {BANNER_SIZE.x - 3 * MARGIN, BANNER_SIZE.y - MARGIN});
    auto& text = UiElements::Label(message, "", FONT_SIZE, {1, 1, 1, 1}, false);
    banner.AddComponent<NoticeBanner>().label = &text;
}

}  // namespace

engine::Template NoticeTemplates::Notice() {
    return engine::Template("Notice", Build);
}

}  // namespace lockstep

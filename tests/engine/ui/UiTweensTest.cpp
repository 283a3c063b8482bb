/*
 * Runs the UiTweens helpers through the shared check in TweenFixture, one table row per helper. A
 * row holds a label, a function that adds the component and starts the tween, a function that
 * reads the property back as four lanes, and the values expected halfway and at the end.
 */
#include "engine/ui/UiTweens.h"

#include <gtest/gtest.h>

#include "../tween/TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using UiTweensTest = TweenFixture;

TEST_F(UiTweensTest, EachHelperDrivesItsPropertyAndEndsWithItsObject) {
    ExpectHelpers({
        {"anchored x",
         [](GameObject& o) {
             auto& rect = o.AddComponent<RectTransform>();
             rect.SetAnchoredPosition({10, 20});
             // From 10 to 30 the halfway value is 20, while y must keep its 20 throughout.
             return UiTweens::AnchorXTo(rect, 30, 1);
         },
         [](GameObject& o) { return Lanes(o.GetComponent<RectTransform>()->anchoredPosition()); },
         {20, 20, 0, 0},
         {30, 20, 0, 0}},
        {"anchored y",
         [](GameObject& o) {
             auto& rect = o.AddComponent<RectTransform>();
             rect.SetAnchoredPosition({10, 20});
             // Here y runs from 20 to -20 and passes 0 halfway, with x staying at 10.
             return UiTweens::AnchorYTo(rect, -20, 1);
         },
         [](GameObject& o) { return Lanes(o.GetComponent<RectTransform>()->anchoredPosition()); },
         {10, 0, 0, 0},
         {10, -20, 0, 0}},
        {"image colour",
         [](GameObject& o) {
             // The halfway value of 0.5 in the last two lanes relies on a new Image starting with
             // all four at 1.
             return UiTweens::ColorTo(o.AddComponent<Image>(), Color(1, 1, 0, 0), 1);
         },
         [](GameObject& o) { return o.GetComponent<Image>()->color(); },
         {1, 1, 0.5f, 0.5f},
         {1, 1, 0, 0}},
        {"image alpha",
         [](GameObject& o) { return UiTweens::FadeTo(o.AddComponent<Image>(), 0.2f, 1); },
         [](GameObject& o) { return o.GetComponent<Image>()->color(); },
         {1, 1, 1, 0.6f},
         {1, 1, 1, 0.2f}},
        {"canvas group alpha",
         [](GameObject& o) { return UiTweens::FadeTo(o.AddComponent<CanvasGroup>(), 0, 1); },
         [](GameObject& o) { return Lanes(o.GetComponent<CanvasGroup>()->alpha()); },
         {0.5f, 0, 0, 0},
         {0, 0, 0, 0}},
    });
}

}  // namespace
}  // namespace engine

/*
 * Checks how a number is spread over a row of digit images. Each test fills a holder with ten
 * sprite names, builds the image objects, adds the shower once they exist, gives it the holder and
 * calls ShowNumber. The sprite names are read straight afterwards, with no frame stepped in
 * between.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Image.h"
#include "game/Select/NumberImageHolder.h"
#include "game/Select/NumberImageShower.h"

using engine::GameObject;

namespace {

// The digits as they show, left to right, read back from the images' sprite names "d0"…"d9".
std::string Shown(const GameObject& number) {
    std::string shown;
    for (engine::Image* image : number.GetComponentsInChildren<engine::Image>()) {
        // Dropping the leading "d" leaves the digit; an image without a sprite shows as "?", so an
        // unset place cannot pass for a zero.
        shown += image->sprite().empty() ? "?" : image->sprite().substr(1);
    }
    return shown;
}

}  // namespace

TEST(NumberImageShower, ShowsTheNumberRightAlignedWithLeadingZeros) {
    engine::HeadlessApp app;
    auto holder = std::make_shared<lockstep::NumberImageHolder>();
    // Pushed in rising order, so that the index of each name equals its digit.
    for (int d = 0; d <= 9; ++d) holder->numberImages.push_back("d" + std::to_string(d));
    EXPECT_EQ(holder->GetNumberImage(7), "d7");

    struct Case {
        int images, number;
        const char* shown;
    };
    // Digits fill from the right: 1 on three images pads to 001, while 123 on two loses its
    // hundreds and shows 23.
    for (const Case& c : {Case{3, 1, "001"}, Case{2, 7, "07"}, Case{2, 23, "23"},
                          Case{2, 123, "23"}, Case{3, 0, "000"}, Case{1, 44, "4"}}) {
        SCOPED_TRACE(c.number);
        GameObject& number = GameObject::Create("Number");
        // Nested, as a template may group them: hierarchy order is what counts.
        GameObject& row = number.AddChild("Row");
        for (int i = 0; i < c.images; ++i) {
            row.AddChild("Digit" + std::to_string(i)).AddComponent<engine::Image>();
        }
        auto& shower = number.AddComponent<lockstep::NumberImageShower>();
        shower.holder = holder;
        shower.ShowNumber(c.number);
        EXPECT_EQ(Shown(number), c.shown);
        GameObject::Destroy(number);
        // Destroyed objects go at the end of a frame, so this step clears the number before the
        // next case builds its own.
        app.Step();
    }
}

TEST(NumberImageShower, UsesOnlyTheImagesActiveAtCreation) {
    engine::HeadlessApp app;
    auto holder = std::make_shared<lockstep::NumberImageHolder>();
    for (int d = 0; d <= 9; ++d) holder->numberImages.push_back("d" + std::to_string(d));
    GameObject& number = GameObject::Create("Number");
    number.AddChild("Tens").AddComponent<engine::Image>();
    GameObject& hidden = number.AddChild("Hidden");
    hidden.AddComponent<engine::Image>();
    // Must come before the shower is added, since the images are gathered at that moment.
    hidden.SetActive(false);
    number.AddChild("Units").AddComponent<engine::Image>();
    auto& shower = number.AddComponent<lockstep::NumberImageShower>();
    shower.holder = holder;
    hidden.SetActive(true);  // later activation does not add it
    shower.ShowNumber(42);
    // With two images gathered, 42 puts 4 on the first and 2 on the last. Had the hidden one
    // counted, the row would read 042 and the first would hold d0.
    EXPECT_EQ(number.GetChild(0).GetComponent<engine::Image>()->sprite(), "d4");
    EXPECT_EQ(number.GetChild(1).GetComponent<engine::Image>()->sprite(), "");
    EXPECT_EQ(number.GetChild(2).GetComponent<engine::Image>()->sprite(), "d2");
}

/*
 * Takes one interstitial over the loaded Game scene from loading to closing, on a headless app
 * whose clock the test moves forward. Raycasts at the middle of the screen tell whether the game
 * would get a press, and the service's shown ad tells whether the advertisement is still up. The
 * steps depend on their order, since the times tried for the close button count from the moment of
 * showing.
 */
#include <gtest/gtest.h>

#include "engine/ads/AdService.h"
#include "engine/ads/InterstitialAd.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRaycaster.h"
#include "game/Assets/HouseAdTemplates.h"
#include "game/Common/Ad/HouseAdCloseButton.h"
#include "tests/game/GameTestSupport.h"

namespace {

// Starts at the object itself and climbs its parents, so a hit on a child of the button counts as
// the button. A null object gives false.
bool Under(const engine::GameObject* object, const char* rootName) {
    for (; object; object = object->parent()) {
        if (object->name() == rootName) return true;
    }
    return false;
}

}  // namespace

// The house advertisement over the real game scene, closed by the player.
TEST(HouseAd, LiesOverTheGameTakesEveryPressAndClosesOnlyAfterOneSecond) {
    gametest::GameRig rig;
    engine::HeadlessApp& app = rig.app;
    engine::AdService& ads = app.runtime().Service<engine::AdService>();
    ads.settings().autoCloseAfter = -1;
    app.runtime().scenes().LoadScene("Game");
    engine::InterstitialAd ad("unit");
    ad.Load(engine::AdRequest());
    app.RunUntil(0.6);
    const glm::vec2 middle{engine::Screen::width() / 2.0f, engine::Screen::height() / 2.0f};
    engine::GameObject* under = engine::UiRaycaster::TopmostAt(middle);
    ASSERT_NE(under, nullptr);
    EXPECT_EQ(under->name(), "PlayArea");
    ad.Show();
    EXPECT_EQ(engine::UiRaycaster::TopmostAt(middle), nullptr)
        << "the backdrop swallows the presses that would reach the play area";

    engine::GameObject* close = engine::GameObject::Find(lockstep::HouseAdTemplates::CLOSE_BUTTON);
    ASSERT_NE(close, nullptr);
    // The button's position is multiplied by the canvas scale to get the screen coordinates the
    // raycaster works in.
    EXPECT_TRUE(Under(engine::UiRaycaster::TopmostAt(engine::Canvas::ScaleFactor() *
                                                     glm::vec2(close->transform().position())),
                      lockstep::HouseAdTemplates::CLOSE_BUTTON))
        << "the close button is on top of the backdrop";
    auto* button = close->GetComponent<lockstep::HouseAdCloseButton>();
    ASSERT_NE(button, nullptr);
    // RunUntil takes a time on the app's clock, not a duration. Shown at about 0.6, the ad is 0.95
    // seconds old at 1.55 and 1.05 at 1.65, one click on either side of the limit.
    app.RunUntil(1.55);
    app.input().ClickOn(lockstep::HouseAdTemplates::CLOSE_BUTTON);
    app.Step();
    EXPECT_EQ(ads.shownAd(), &ad) << "deaf for its first second";
    EXPECT_FALSE(button->answering());
    app.RunUntil(1.65);
    EXPECT_TRUE(button->answering());
    app.input().ClickOn(lockstep::HouseAdTemplates::CLOSE_BUTTON);
    app.Step();
    EXPECT_EQ(ad.state(), engine::FullScreenAd::State::Closed);
    EXPECT_EQ(ads.shownAd(), nullptr);
    // The ad reports Closed in the frame of the click, but its objects are looked for only after
    // one more frame.
    app.Step();
    EXPECT_EQ(engine::GameObject::Find("HouseAd"), nullptr) << "taken down";
    EXPECT_EQ(engine::UiRaycaster::TopmostAt(middle)->name(), "PlayArea");
}

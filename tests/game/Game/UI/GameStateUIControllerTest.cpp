/*
 * Checks when the game state UI puts up its screens after a clear or a game over, and what delays
 * or blocks them. UiRig wires the controller to its templates and runs 60 frames, so events raised
 * at the start of a test fall at frame 60. The tests then raise states through GameStateHandler,
 * advance frame by frame and count the live canvases and effects. The saved advertisement count
 * decides whether an interstitial comes before the retry screen.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Assets/PopperTemplates.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Game/UI/ClearCanvasController.h"
#include "game/Game/UI/GameStateUIController.h"
#include "game/Game/UI/PopperEffect.h"
#include "game/Game/UI/RetryCanvasController.h"

using lockstep::ClearCanvasController;
using lockstep::GameStateHandler;
using lockstep::GameStateUIController;
using lockstep::PopperEffect;
using lockstep::RetryCanvasController;

namespace {

/// The screens' rig with the game state UI as the game scene wires it.
struct UiRig : ScreenRig {
    explicit UiRig(engine::AdSettings::Fill fill = engine::AdSettings::Fill::Always)
        : ScreenRig(3) {
        // Must be set before the 60 frames below, because the first interstitial load runs during
        // them and takes its outcome from this value.
        ads().fill = fill;
        canvasParent = &engine::GameObject::Create("Overlays");
        ui = &engine::GameObject::Create("GameStateUI").AddComponent<GameStateUIController>();
        ui->canvasParent = &canvasParent->transform();
        ui->popperTemplate = lockstep::PopperTemplates::Popper();
        ui->clearCanvas = lockstep::ClearCanvasTemplates::ClearCanvas(stages);
        ui->retryCanvas = lockstep::RetryCanvasTemplates::RetryCanvas();
        Run(60);  // the ads service's first interstitial has loaded (or failed)
    }
    engine::GameObject* canvasParent = nullptr;
    GameStateUIController* ui = nullptr;
};

}  // namespace

// The delay is 60 frames: raised at frame 60, the clear shows nothing at 119 and both objects at
// 120.
TEST(GameStateUI, ThePopperAndTheClearCanvasComeOneSecondAfterTheClear) {
    UiRig rig;
    // A size chosen by the test, so the scale checked below has to come from the camera.
    engine::Camera::main()->SetOrthographicSize(4.5f);
    GameStateHandler::OnClear();  // between frames 60 and 61
    rig.Run(59);
    EXPECT_EQ(UiRig::Count<ClearCanvasController>(), 0u);
    EXPECT_EQ(UiRig::Count<PopperEffect>(), 0u);
    rig.Run(1);
    ASSERT_EQ(UiRig::Count<ClearCanvasController>(), 1u);
    const auto poppers = engine::SceneQuery::All<PopperEffect>();
    ASSERT_EQ(poppers.size(), 1u);
    const engine::Transform& popper = poppers[0]->transform();
    const glm::vec3 centre = engine::Camera::main()->ViewportToWorldPoint({0.5f, 0.5f, 0});
    EXPECT_NEAR(glm::distance(popper.position(), centre), 0.0f, 1e-4f);
    EXPECT_EQ(popper.localScale(), glm::vec3(4.5f)) << "scaled by the orthographic size";
    // glm's quaternion constructor takes w first, so this is no rotation.
    EXPECT_EQ(popper.rotation(), glm::quat(1, 0, 0, 0));
    EXPECT_EQ(popper.parent(), nullptr) << "at the scene root";
    EXPECT_EQ(rig.Lines("se").front(), "120 se showClear 1");
    // The burst removes itself before the clear screen ends.
    rig.Run(100);
    // This is frame 220. A clear canvas opened at 120 with no interstitial due lasts 120 frames,
    // so it is still there until 240.
    EXPECT_EQ(UiRig::Count<PopperEffect>(), 0u);
}

// Both lanes fail together, and a later verdict can follow: the stage gets one retry screen
// and one interstitial check, and after the reload a game over counts again.
TEST(GameStateUI, OneRetryCanvasPerStageWhateverTheGameOvers) {
    UiRig rig;
    GameStateHandler::OnGameOver(lockstep::Lane::First);
    GameStateHandler::OnGameOver(lockstep::Lane::Second);
    rig.Run(10);
    // Raised at frame 70, inside the first one's delay. The screen must still come at 78, which
    // shows that a later game over does not restart the wait.
    GameStateHandler::OnGameOver(lockstep::Lane::First);
    rig.Run(7);
    EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 0u);
    EXPECT_FALSE(rig.ui->isGameOvered());
    rig.Run(1);  // 0.3 s after the first
    EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 1u);
    EXPECT_TRUE(rig.ui->isGameOvered());
    EXPECT_EQ(rig.save().Get(UiRig::AD_COUNT, 0), -2) << "one check, counted";
    // Reaches frame 108, beyond 88, where a delay counted from the third game over would have
    // ended.
    rig.Run(30);
    EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 1u);
    EXPECT_EQ(rig.Lines("se showRetry").size(), 1u);

    // Initializing again is what clears the handled flag; an empty stage stands in if the list has
    // no stage 0.
    GameStateHandler::OnInitialize(rig.stages.GetStageData(0) ? *rig.stages.GetStageData(0)
                                                              : lockstep::StageData{});
    EXPECT_FALSE(rig.ui->isGameOvered());
    GameStateHandler::OnGameOver(lockstep::Lane::First);
    rig.Run(18);
    // The first canvas is still alive, since nothing here removes it, so the new one makes two.
    EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 2u) << "handled again after the reload";
    // One step up from -2: each handled game over adds one, while the repeated ones before the
    // reload added nothing.
    EXPECT_EQ(rig.save().Get(UiRig::AD_COUNT, 0), -1);
}

// Any child of the canvas parent counts as an open overlay here. 120 frames outlast both the
// 60-frame clear delay and the 18-frame game over delay, so the missing screens are held back and
// not merely late.
TEST(GameStateUI, AnOverlayUnderTheCanvasParentHoldsBackBothScreens) {
    UiRig rig;
    rig.canvasParent->AddChild("PauseCanvas");
    GameStateHandler::OnClear();
    GameStateHandler::OnGameOver(lockstep::Lane::First);
    rig.Run(120);
    EXPECT_EQ(UiRig::Count<ClearCanvasController>(), 0u);
    EXPECT_EQ(UiRig::Count<PopperEffect>(), 0u);
    EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 0u);
    EXPECT_TRUE(rig.ui->isGameOvered()) << "the game over was handled, its screen held back";
    EXPECT_TRUE(rig.Lines("se").empty());
}

// With an interstitial due the retry screen waits for the advertisement to close, or for the
// ads service to report that it could not be shown.
TEST(GameStateUI, WithAnInterstitialDueTheRetryCanvasFollowsTheAdvertisement) {
    for (const auto fill : {engine::AdSettings::Fill::Always, engine::AdSettings::Fill::Fail}) {
        SCOPED_TRACE(static_cast<int>(fill));
        UiRig rig(fill);
        // With 4 stored, the next check finds an interstitial due and resets the count instead of
        // adding to it.
        rig.save().Set(UiRig::AD_COUNT, 4);
        GameStateHandler::OnGameOver(lockstep::Lane::First);
        rig.Run(18);
        EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 0u);
        // The fallback of 9 tells a stored 0 from a missing key. The reset happens with Fill::Fail
        // too, so it does not depend on the advertisement being seen.
        EXPECT_EQ(rig.save().Get(UiRig::AD_COUNT, 9), 0);
        bool houseAdSeen = false;
        uint64_t shownAt = 0;
        // The frame limit ends the loop if the canvas never comes; shownAt then stays 0 and fails
        // the comparison below.
        while (!shownAt && UiRig::Frame() < 600) {
            rig.Run(1);
            if (engine::GameObject::Find("HouseAd")) houseAdSeen = true;
            if (UiRig::Count<RetryCanvasController>() > 0) {
                shownAt = UiRig::Frame();
                EXPECT_FALSE(engine::GameObject::Find("HouseAd")) << "the advertisement is gone";
            }
        }
        EXPECT_EQ(houseAdSeen, fill == engine::AdSettings::Fill::Always);
        // The check falls at frame 78 (60 + 18), and the screen must come more than 6 frames
        // later, even when the advertisement fails.
        EXPECT_GT(shownAt, 78u + 6u);
        EXPECT_EQ(UiRig::Count<RetryCanvasController>(), 1u);
    }
}

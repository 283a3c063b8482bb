/*
 * Runs the retry screen frame by frame in a headless rig and compares the log of sounds and loads
 * with exact frame numbers, first for a single showing and then for one that is switched off and
 * on midway.
 */
#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/anim/Animator.h"
#include "game/Assets/RetryCanvasTemplates.h"
#include "game/Game/UI/RetryCanvasController.h"

using lockstep::RetryCanvasController;
using lockstep::RetryCanvasTemplates;
using Lines = std::vector<std::string>;

// A game over leaves the saved stage alone, so the retry reloads the stage that was played
// (stage 0 when nothing was saved), after its cues, and the screen goes.
TEST(RetryCanvas, PlaysItsCuesThenReloadsTheSavedStage) {
    // Here -1 means nothing is saved: the key is left unset and the expected load becomes max(-1,
    // 0) = 0.
    for (const int saved : {-1, 0, 4}) {
        SCOPED_TRACE(saved);
        ScreenRig rig(6);
        if (saved >= 0) rig.save().Set(ScreenRig::STAGE_ID, saved);
        engine::GameObject::Instantiate(RetryCanvasTemplates::RetryCanvas());
        rig.Run(71);
        EXPECT_TRUE(rig.Lines("load").empty());
        rig.Run(1);
        EXPECT_EQ(rig.log,
                  (Lines{"1 se showRetry 0.5", "6 se showPlayer 1", "24 se retryRipple 0.6",
                         "72 load " + std::to_string(std::max(saved, 0))}));
        EXPECT_EQ(ScreenRig::Count<RetryCanvasController>(), 0u);
    }
}

TEST(RetryCanvas, ReactivatingRestartsTheAnimation) {
    ScreenRig rig(2);
    engine::GameObject& canvas =
        engine::GameObject::Instantiate(RetryCanvasTemplates::RetryCanvas());
    rig.Run(30);
    canvas.SetActive(false);
    canvas.SetActive(true);
    EXPECT_EQ(canvas.GetComponent<engine::Animator>()->stateTime(), 0.0);
    // The restart at frame 30 shifts each cue by 30, so the load comes at 72 + 30 = 102. Running
    // on to frame 110 would also expose a leftover load at 72.
    rig.Run(80);
    EXPECT_EQ(rig.log, (Lines{"1 se showRetry 0.5", "6 se showPlayer 1", "24 se retryRipple 0.6",
                              "31 se showRetry 0.5", "36 se showPlayer 1", "54 se retryRipple 0.6",
                              "102 load 0"}));
}

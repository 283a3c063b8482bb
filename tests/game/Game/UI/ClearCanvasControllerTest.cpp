#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Text.h"
#include "game/Assets/ClearCanvasTemplates.h"
#include "game/Common/Ad/AdmobManager.h"
#include "game/Game/UI/ClearCanvasController.h"

using lockstep::ClearCanvasController;
using lockstep::ClearCanvasTemplates;
using Lines = std::vector<std::string>;

namespace {

constexpr auto WAS_REVIEW = lockstep::SaveManager::SaveKeyBool::WAS_REVIEW;

/// The stored value, as the preference store holds it now (not the save table).
int Stored(ScreenRig& rig, const char* key) {
    return rig.app.runtime().Service<engine::Preferences>().store().GetInt(key, -99);
}

ClearCanvasController& Open(ScreenRig& rig) {
    engine::GameObject& canvas =
        engine::GameObject::Instantiate(ClearCanvasTemplates::ClearCanvas(rig.stages));
    return *canvas.GetComponent<ClearCanvasController>();
}

}  // namespace

// Where a clear leads: the next stage in the same scene, or after the last stage the thanks
// scene (or the stage select once the review was offered). The stage id moves on and is in the
// store at activation; the scene that follows waits for the animation's end.
TEST(ClearCanvas, MovesTheSavedStageOnAndLeadsOnAtTheAnimationsEnd) {
    struct Case {
        int stageId;
        bool wasReview;
        bool isFinal;
        bool isReview;
        Lines endLines;  // at the animation's end, frame 120
    };
    const Case cases[] = {
        {0, false, false, false, {"120 load 1"}},
        {1, true, false, false, {"120 load 2"}},
        {2, false, true, true, {}},
        {2, true, true, false, {}},
        {7, false, true, true, {}},  // beyond the list counts as the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stageId);
        ScreenRig rig(3);
        rig.save().Set(ScreenRig::STAGE_ID, c.stageId);
        rig.save().Set(WAS_REVIEW, c.wasReview);
        ClearCanvasController& canvas = Open(rig);
        EXPECT_EQ(Stored(rig, "STAGE_ID"), c.stageId + 1) << "saved at once";
        EXPECT_EQ(canvas.stageId(), c.stageId);
        EXPECT_EQ(canvas.isFinal(), c.isFinal);
        EXPECT_EQ(canvas.isReview(), c.isReview);
        EXPECT_EQ(canvas.stageLabel->text(), "Stage " + std::to_string(c.stageId + 1));
        rig.Run(119);
        EXPECT_TRUE(rig.Lines("load").empty());
        EXPECT_TRUE(rig.Lines("scene").empty()) << "the next scene waits for the end";
        rig.Run(1);
        EXPECT_EQ(rig.Lines("load"), c.endLines);
        EXPECT_EQ(ScreenRig::Count<ClearCanvasController>(), 0u) << "the canvas is gone";
        rig.Run(10);
        const Lines scenes = rig.Lines("scene");
        if (!c.isFinal) {
            EXPECT_TRUE(scenes.empty());
        } else {
            ASSERT_EQ(scenes.size(), 1u);
            EXPECT_NE(scenes[0].find(c.isReview ? "scene Thanks" : "scene Select"),
                      std::string::npos)
                << scenes[0];
        }
    }
}

TEST(ClearCanvas, PlaysItsCuesInOrderAndCountsAClearWithoutAnAdvertisement) {
    ScreenRig rig(3);
    Open(rig);
    EXPECT_EQ(rig.save().Get(ScreenRig::AD_COUNT, 0), -2) << "one more counted event";
    rig.Run(130);
    EXPECT_EQ(rig.Lines("se"), (Lines{"0 se showClear 1", "1 se expandClear 0.7",
                                      "42 se showNext 0.4", "75 se rotateNext 0.8"}));
    EXPECT_EQ(rig.log.back(), "120 load 1") << "the end comes last";
    EXPECT_EQ(rig.save().Get(ScreenRig::AD_COUNT, 0), -2);
}

// With an interstitial due the animation turns aside after its first part, shows it, and goes
// on only once the ads service reports it closed, or given up on, or failed.
TEST(ClearCanvas, WithAnInterstitialDueTheAnimationWaitsForItsClose) {
    struct Case {
        engine::AdSettings::Fill fill;
        bool shown;
    };
    for (const Case& c :
         {Case{engine::AdSettings::Fill::Always, true}, Case{engine::AdSettings::Fill::Fail, false},
          Case{engine::AdSettings::Fill::Never, false}}) {
        SCOPED_TRACE(static_cast<int>(c.fill));
        ScreenRig rig(3);
        rig.ads().fill = c.fill;
        rig.Run(60);  // the ads service's first load has run its course
        rig.save().Set(ScreenRig::AD_COUNT, 4);
        ClearCanvasController& canvas = Open(rig);
        // A handle: the canvas goes at its end.
        const engine::Handle<engine::Animator> animator =
            canvas.gameObject().GetComponent<engine::Animator>();
        EXPECT_TRUE(animator->GetBool(ClearCanvasController::IS_AD_PARAM_NAME));
        EXPECT_EQ(rig.save().Get(ScreenRig::AD_COUNT, 0), 4) << "not counted at activation";
        bool houseAdSeen = false;
        uint64_t waitFrom = 0, hideFrom = 0;
        while (ScreenRig::Count<ClearCanvasController>() > 0 && ScreenRig::Frame() < 600) {
            rig.Run(1);
            houseAdSeen = houseAdSeen || engine::GameObject::Find("HouseAd");
            if (!waitFrom && animator->IsInState(ClearCanvasTemplates::AD_STATE)) {
                waitFrom = ScreenRig::Frame();
                EXPECT_EQ(rig.save().Get(ScreenRig::AD_COUNT, 9), 0) << "reset when shown";
            }
            if (!hideFrom && animator->IsInState(ClearCanvasTemplates::HIDE_STATE)) {
                hideFrom = ScreenRig::Frame();
            }
        }
        EXPECT_EQ(houseAdSeen, c.shown);
        EXPECT_EQ(waitFrom, 135u) << "after the first part's 1.25 s";
        EXPECT_GT(hideFrom, waitFrom + 6) << "not before the ads service answered";
        const Lines loads = rig.Lines("load");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], std::to_string(hideFrom + 45) + " load 1");
    }
}

TEST(ClearCanvas, TheLastStageNeverShowsAnInterstitial) {
    ScreenRig rig(3);
    rig.Run(60);
    rig.save().Set(ScreenRig::STAGE_ID, 2);
    rig.save().Set(ScreenRig::AD_COUNT, 4);
    ClearCanvasController& canvas = Open(rig);
    // A handle: the canvas goes at its end.
    const engine::Handle<engine::Animator> animator =
        canvas.gameObject().GetComponent<engine::Animator>();
    EXPECT_FALSE(animator->GetBool(ClearCanvasController::IS_AD_PARAM_NAME));
    EXPECT_EQ(rig.save().Get(ScreenRig::AD_COUNT, 0), 5) << "counted instead";
    for (int i = 0; i < 200; ++i) {
        rig.Run(1);
        EXPECT_FALSE(engine::GameObject::Find("HouseAd"));
        EXPECT_FALSE(animator && animator->IsInState(ClearCanvasTemplates::AD_STATE));
        if (rig.activeScene == "Thanks") break;
    }
    EXPECT_EQ(rig.activeScene, "Thanks");
}

TEST(ClearCanvas, ReactivatingRepeatsTheWholeStartUp) {
    ScreenRig rig(5);
    ClearCanvasController& canvas = Open(rig);
    rig.Run(50);
    canvas.gameObject().SetActive(false);
    canvas.gameObject().SetActive(true);
    EXPECT_EQ(Stored(rig, "STAGE_ID"), 2) << "advanced again";
    EXPECT_EQ(canvas.stageId(), 1);
    EXPECT_TRUE(canvas.gameObject().GetComponent<engine::Animator>()->IsInState(
        ClearCanvasTemplates::SHOW_STATE));
    rig.Run(130);
    // From the start again: the cues of the first pass up to frame 50, then all of them.
    EXPECT_EQ(rig.Lines("se"),
              (Lines{"0 se showClear 1", "1 se expandClear 0.7", "42 se showNext 0.4",
                     "50 se showClear 1", "51 se expandClear 0.7", "92 se showNext 0.4",
                     "125 se rotateNext 0.8"}));
    EXPECT_EQ(rig.Lines("load"), (Lines{"170 load 2"}));
}

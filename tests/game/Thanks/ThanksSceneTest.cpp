/*
 * Plays the thanks scene headless and checks what a player would see at given seconds after its
 * entrance began: the panels sliding in, the title's wipe and blink, the review link and the way
 * to the title scene. Each test builds its own ThanksRun, moves it forward with RunTo and reads
 * panel heights, opened links, the saved review flag and the active scene. Much turns on the
 * static lock ButtonController::IsButtonActive: the entrance opens it at its end, so the tests
 * whose presses should count first run to 1.5 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/RectTransform.h"
#include "game/Assets/ThanksScene.h"
#include "game/Common/Link/LinkSettings.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Thanks/ThanksUIController.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::ThanksUIController;

namespace {

// Length of one frame in seconds. RunTo steps while the next frame still fits, and its 1e-9 lets
// an exact hit count: RunTo(0.3) takes 18 steps, while RunTo(1.37) stops after 82, at 1.367 s.
constexpr double DT = 1.0 / 60;

/// The thanks scene started on its own; the headless links record what it opens.
class ThanksRun : public gametest::GameRig {
  public:
    // The stage list is empty. The rig gets the same DT that RunTo reckons with; two different
    // values would shift the moments the tests aim at.
    ThanksRun() : GameRig({}, DT) {
        app.runtime().scenes().LoadScene(lockstep::ThanksScene::NAME);
        app.Step();  // the entrance starts in the first frame
        // Read after the first step, so RunTo's seconds count from the frame in which the entrance
        // begins.
        start = engine::Time::time();
    }
    ThanksUIController* controller() {
        GameObject* canvas = GameObject::Find("Canvas");
        return canvas ? canvas->GetComponent<ThanksUIController>() : nullptr;
    }
    /// Frames up to the last one that ends at most `seconds` after the entrance started.
    void RunTo(double seconds) {
        while (engine::Time::time() - start + DT < seconds + 1e-9) app.Step();
    }
    float Y(const char* panel) {
        return GameObject::Find(panel)->GetComponent<engine::RectTransform>()->anchoredPosition().y;
    }
    // Takes an object as shown when Find returns it, so it depends on Find passing over hidden
    // objects.
    bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }
    // The default of false also comes back when nothing was saved under the key, so true means a
    // review was stored.
    bool Reviewed() {
        return lockstep::SaveManager::I()->Get(lockstep::SaveManager::SaveKeyBool::WAS_REVIEW,
                                               false);
    }

    double start = 0;
};

}  // namespace

TEST(ThanksScene, TheEntranceSlidesThePanelsInThenWipesAndBlinksTheTitle) {
    ThanksRun run;
    const engine::Transform& cover = GameObject::Find("TitleCover")->transform();
    EXPECT_FLOAT_EQ(run.Y("UpperContent"), 2000);
    EXPECT_FLOAT_EQ(run.Y("LowerContent"), -2000);
    EXPECT_FLOAT_EQ(cover.localScale().x, 0);
    // With the pivot on the left edge, growing x from 0 uncovers from left to right instead of
    // from the middle.
    EXPECT_EQ(GameObject::Find("TitleCover")->GetComponent<engine::RectTransform>()->pivot(),
              glm::vec2(0, 0.5f));
    run.RunTo(0.3);  // half of the slide, out-quad: three quarters of the way
    // The upper panel travels 1700 units, from 2000 to 300, and should be at 725 here; the lower
    // one travels 2000 and should be at -500.
    EXPECT_NEAR(run.Y("UpperContent"), 2000 - 0.75f * 1700, 0.5f);
    EXPECT_NEAR(run.Y("LowerContent"), -2000 + 0.75f * 2000, 0.5f);
    run.RunTo(1.1);  // half of the wipe
    // The wipe lasts from 1.0 to 1.2 s; at half its time an out-quad curve gives 1 - 0.5 * 0.5 =
    // 0.75.
    EXPECT_NEAR(cover.localScale().x, 0.75f, 1e-3f);

    struct Moment {
        double at;
        bool text, mask, cover, lock;
    };
    // Around the wipe's end (1.2 s), the blink (off at 1.36 s, on at 1.46 s) and the lock.
    for (const Moment& m :
         {Moment{1.19, true, false, true, false}, Moment{1.21, false, true, false, false},
          Moment{1.35, false, true, false, false}, Moment{1.37, false, false, false, false},
          Moment{1.45, false, false, false, false}, Moment{1.47, false, true, false, true}}) {
        // The moments must rise, since RunTo cannot go back. Each change is caught between
        // neighbouring frames: 1.19 stops after 71 steps and 1.21 after 72, which is 1.2 s
        // exactly.
        run.RunTo(m.at);
        EXPECT_EQ(run.Shown("TitleText"), m.text) << m.at;
        EXPECT_EQ(run.Shown("TitleMaskText"), m.mask) << m.at;
        EXPECT_EQ(run.Shown("TitleCover"), m.cover) << m.at;
        EXPECT_EQ(lockstep::ButtonController::IsButtonActive, m.lock) << m.at;
        EXPECT_FLOAT_EQ(run.Y("UpperContent"), 300) << m.at;
        EXPECT_FLOAT_EQ(run.Y("LowerContent"), 0) << m.at;
    }
}

TEST(ThanksScene, PressesDuringTheEntranceDoNothing) {
    ThanksRun run;
    // Each pair lands in the frame after `at`, before that frame moves the entrance on.
    for (const double at : {0.0, 0.7, 1.2, 1.45}) {
        run.RunTo(at);
        run.app.input().ClickOn(lockstep::ThanksScene::REVIEW_BUTTON);
        run.app.input().ClickOn(lockstep::ThanksScene::TITLE_BUTTON);
        run.app.Step();
    }
    // Leaves time for a late effect, such as a scene change, to show if one of the presses had
    // counted.
    run.RunTo(3);
    EXPECT_TRUE(run.app.openedLinks().empty());
    EXPECT_FALSE(run.Reviewed());
    EXPECT_EQ(run.Active(), "Thanks");
    EXPECT_FLOAT_EQ(
        GameObject::Find(lockstep::ThanksScene::REVIEW_BUTTON)->transform().localScale().x, 1)
        << "not even grown by a press";
}

TEST(ThanksScene, TheFirstReviewOpensTheStorePageOnceThenTheTitleButtonWorks) {
    ThanksRun run;
    run.RunTo(1.5);
    run.Click(lockstep::ThanksScene::REVIEW_BUTTON);
    EXPECT_EQ(run.app.openedLinks(), std::vector<std::string>{lockstep::LinkSettings::ReviewURL()});
    EXPECT_TRUE(run.Reviewed());
    // While the review button's animation runs the lock is closed; at its end it opens again.
    run.Click(lockstep::ThanksScene::TITLE_BUTTON);
    run.RunTo(1.5 + lockstep::ButtonController::BUTTON_FILLIN_DURATION +
              lockstep::ButtonController::POST_OFFSET + 0.05);
    EXPECT_TRUE(lockstep::ButtonController::IsButtonActive);
    run.Click(lockstep::ThanksScene::REVIEW_BUTTON);
    run.RunTo(2.5);
    EXPECT_EQ(run.app.openedLinks().size(), 1u) << "a second review opens nothing";
    EXPECT_TRUE(lockstep::ButtonController::IsButtonActive) << "and leaves the lock open";
    EXPECT_EQ(run.Active(), "Thanks") << "the title press during the animation did nothing";
    run.Click(lockstep::ThanksScene::TITLE_BUTTON);
    run.RunTo(3.5);
    EXPECT_EQ(run.Active(), "Title");
}

TEST(ThanksScene, TheTitleButtonSlidesThePanelsOutBeforeTheTitleTakesOver) {
    ThanksRun run;
    run.RunTo(1.5);
    run.Click(lockstep::ThanksScene::TITLE_BUTTON);
    EXPECT_FALSE(lockstep::ButtonController::IsButtonActive);
    const double post = 1.5 + lockstep::ButtonController::BUTTON_FILLIN_DURATION +
                        lockstep::ButtonController::POST_OFFSET;
    // 0.02 s is a little more than one frame, so this stops short of the post-event.
    run.RunTo(post - 0.02);
    EXPECT_FLOAT_EQ(run.Y("UpperContent"), 300) << "still in place until the post-event";
    run.RunTo(post + 0.15);
    EXPECT_EQ(run.Active(), "Thanks");
    EXPECT_GT(run.Y("UpperContent"), 300);
    EXPECT_LT(run.Y("LowerContent"), 0);
    run.RunTo(post + ThanksUIController::EXIT_DURATION - 0.02);
    EXPECT_EQ(run.Active(), "Thanks");
    run.RunTo(post + ThanksUIController::EXIT_DURATION + 0.05);
    EXPECT_EQ(run.Active(), "Title");
}

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/Assets/SelectScene.h"
#include "game/Common/Audio/AudioManager.h"
#include "game/Common/Save/SaveManager.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Select/SelectSceneManager.h"
#include "game/Select/StageButtonController.h"
#include "game/Select/StageButtonGenerator.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::StageButtonController;
using Log = std::vector<std::string>;

namespace {

// The game's scenes, started at the stage select after one frame; sound requests and stage loads
// logged with their frames.
class SelectRun : public gametest::GameRig {
  public:
    explicit SelectRun(const int* unlocked, int stageCount = 12, bool reducedMotion = false)
        : GameRig(std::vector<lockstep::StageData>(static_cast<size_t>(stageCount),
                                                   gametest::Straight())) {
        if (unlocked) store().SetInt("UNLOCKED_STAGE", *unlocked);
        if (reducedMotion) store().SetInt("REDUCED_MOTION_BOOL", 1);
        subscriptions.push_back(lockstep::GameStateHandler::OnLoadEvent().Subscribe(
            [this](int id) { Note("load " + std::to_string(id)); }));
        app.runtime().scenes().LoadScene(lockstep::SelectScene::NAME);
        subscriptions.push_back(lockstep::AudioManager::OnSERequest().Subscribe(
            [this](const std::string& name, float volume) {
                Note(name + " " + std::to_string(volume).substr(0, 3));
            }));
        app.Step();
    }
    void Note(const std::string& what) {
        log.push_back(std::to_string(engine::Time::frameCount()) + " " + what);
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) app.Step();
    }
    GameObject& Canvas() { return *GameObject::Find("Canvas"); }
    lockstep::StageButtonGenerator& Generator() {
        return *Canvas().GetComponent<lockstep::StageButtonGenerator>();
    }
    lockstep::SelectSceneManager& Manager() {
        return *Canvas().GetComponent<lockstep::SelectSceneManager>();
    }
    StageButtonController& Button(int number) {
        GameObject* o = GameObject::Find("StageButton" + std::to_string(number));
        EXPECT_NE(o, nullptr) << number;
        return *o->GetComponent<StageButtonController>();
    }

    Log log;
    std::vector<engine::Subscription> subscriptions;
};

// The stage to play as the save store holds it (the file sees it at the next save).
int StageId() {
    return lockstep::SaveManager::I()->Get(lockstep::SaveManager::SaveKeyInt::STAGE_ID, -1);
}
float Alpha(StageButtonController& b) {
    return b.GetComponent<engine::CanvasGroup>()->alpha();
}
bool Clickable(StageButtonController& b) {
    return b.GetComponent<engine::Button>()->interactable();
}
float Scale(StageButtonController& b) {
    return b.transform().localScale().x;
}
// The digits the button shows, read from its images' sprite names ("digit4" → "4").
std::string Digits(StageButtonController& b) {
    std::string shown;
    for (engine::Image* image : b.gameObject().GetComponentsInChildren<engine::Image>()) {
        if (image->sprite().rfind("digit", 0) == 0) shown += image->sprite().substr(5);
    }
    return shown;
}

}  // namespace

TEST(StageSelect, StagesUpToTheUnlockedOneAreOpenAndTheRestFadedAndRefusingClicks) {
    struct Case {
        const int* unlocked;
        int open;
    };
    const int none = 0, three = 3, last = 11, beyond = 40;
    for (const Case& c :
         {Case{nullptr, 1}, Case{&none, 1}, Case{&three, 4}, Case{&last, 12}, Case{&beyond, 12}}) {
        SCOPED_TRACE(c.unlocked ? *c.unlocked : -1);
        SelectRun run(c.unlocked);
        for (int number = 1; number <= 12; ++number) {
            SCOPED_TRACE(number);
            StageButtonController& button = run.Button(number);
            const bool open = number <= c.open;
            EXPECT_EQ(button.Id, number - 1);
            EXPECT_EQ(Alpha(button), open ? 1.0f : StageButtonController::LOCKED_ALPHA);
            EXPECT_EQ(Clickable(button), open);
            EXPECT_EQ(button.isClicked(), !open);
            EXPECT_EQ(Digits(button), (number < 10 ? "0" : "") + std::to_string(number));
        }
        EXPECT_EQ(GameObject::Find("StageButton13"), nullptr);
    }
}

TEST(StageSelect, TheSecondBuildOfTheFirstFrameReplacesTheFirst) {
    SelectRun run(nullptr);
    run.app.Step();  // the first build's buttons are gone at the end of the first frame
    const auto& list = run.Generator().stageButtons;
    ASSERT_EQ(list.size(), 12u);
    GameObject& grid = *list[0]->gameObject().parent();
    ASSERT_EQ(grid.childCount(), 12u);
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(list[i].Get(), nullptr);
        EXPECT_EQ(list[i]->Id, static_cast<int>(i));
        EXPECT_EQ(&grid.GetChild(i), &list[i]->gameObject()) << "in id order in the grid";
    }
}

TEST(StageSelect, ButtonsScaleInAndJumpSoundsWhenTheyAreIn) {
    SelectRun run(nullptr);
    EXPECT_EQ(Scale(run.Button(1)), 0.0f);
    run.Steps(6);
    EXPECT_GT(Scale(run.Button(1)), 0.5f);
    run.Steps(6);  // 0.2 s after the first frame
    EXPECT_FLOAT_EQ(Scale(run.Button(1)), 1.0f);
    EXPECT_EQ(run.log, (Log{"13 jump 1.0"}));
}

TEST(StageSelect, AClickChoosesTheStageShrinksTheOthersAndFliesOutBeforeTheGameStarts) {
    const int unlocked = 5;
    SelectRun run(&unlocked);
    run.Steps(20);
    run.log.clear();
    const uint64_t click = engine::Time::frameCount() + 1;
    run.Click("StageButton3");
    EXPECT_EQ(StageId(), 2) << "from the moment of the click";
    EXPECT_FALSE(lockstep::ButtonController::IsButtonActive);
    StageButtonController& chosen = run.Button(3);
    EXPECT_EQ(chosen.gameObject().parent(), &run.Canvas()) << "out of the grid";
    run.Click("StageButton4");  // during the fly-out: refused, also on the chosen one
    run.Click("StageButton3");
    run.Steps(4);  // 0.08 s after the click
    for (int number : {1, 2, 4, 6, 12}) EXPECT_EQ(Scale(run.Button(number)), 0.0f) << number;
    EXPECT_FLOAT_EQ(Scale(chosen), StageButtonController::SCALE_UP);
    EXPECT_EQ(StageId(), 2);

    // Still flying at 0.85 s: the game scene has loaded but is held back.
    while (engine::Time::frameCount() < click + 51) run.app.Step();
    EXPECT_EQ(run.Active(), "Select");
    EXPECT_GT(chosen.transform().position().x, engine::Canvas::Size().x) << "off to the right";
    for (int i = 0; i < 10 && run.Active() != "Game"; ++i) run.app.Step();
    ASSERT_EQ(run.Active(), "Game");
    run.app.Step();
    EXPECT_EQ(run.log.front(), std::to_string(click) + " buttonUp 0.3");
    EXPECT_EQ(run.log.back(), std::to_string(engine::Time::frameCount()) + " load 2")
        << "one stage started, the chosen one";
}

TEST(StageSelect, ALockedStageStartsNothing) {
    const int unlocked = 1;
    SelectRun run(&unlocked);
    run.Steps(20);
    run.log.clear();
    run.Click("StageButton3");
    run.Steps(90);
    EXPECT_EQ(run.Active(), "Select");
    EXPECT_EQ(StageId(), -1);
    EXPECT_TRUE(lockstep::ButtonController::IsButtonActive) << "the lock stays open";
    EXPECT_EQ(Scale(run.Button(1)), 1.0f);
    EXPECT_TRUE(run.log.empty());
    run.Click("StageButton2");  // an open one still goes
    EXPECT_EQ(StageId(), 1);
}

// The back button, released or taken by the back action (Escape), which presses it.
TEST(StageSelect, AfterTheBackButtonsReleaseStageButtonsRefuseClicksAndTheTitleComes) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey);
        SelectRun run(nullptr);
        run.Steps(20);
        run.log.clear();
        if (backKey) {
            run.app.input().Back();
        } else {
            run.app.input().PressOn(lockstep::SelectScene::TITLE_BACK_BUTTON);
            run.app.Step();
            run.app.input().Release();
        }
        run.app.input().ClickOn("StageButton1");  // the same frame, right after the release
        run.app.Step();
        EXPECT_TRUE(run.Manager().isClicked());
        EXPECT_FALSE(lockstep::ButtonController::IsButtonActive);
        run.Click("StageButton1");
        run.app.input().Back();          // a second back action is refused by the lock as well
        run.Manager().OnPreTitleBack();  // and called again it does nothing
        EXPECT_EQ(StageId(), -1);
        EXPECT_EQ(Scale(run.Button(1)), 1.0f);
        run.Steps(18);  // the post hook comes 0.34 s after the release
        EXPECT_EQ(run.Active(), "Select");
        for (int i = 0; i < 10 && run.Active() != "Title"; ++i) run.app.Step();
        EXPECT_EQ(run.Active(), "Title");
        // Pressed in frame 22; the fill-in's sound 0.2 s after the release.
        const uint64_t release = backKey ? 22 : 23;
        EXPECT_EQ(run.log,
                  (Log{"22 buttonDown 1.0", std::to_string(release + 12) + " buttonUp 0.4"}));
    }
}

// Every one of the shipped game's 44 stages can be brought into view on the default screen.
TEST(StageSelect, TheWheelScrollsTheLastOfManyStagesIntoView) {
    const int unlocked = 43;
    SelectRun run(&unlocked, 44);
    run.Steps(3);
    auto* scroll =
        GameObject::Find(lockstep::SelectScene::STAGE_SCROLL)->GetComponent<engine::ScrollRect>();
    const auto& viewport = *scroll->GetComponent<engine::RectTransform>();
    const auto inView = [&](int number) {
        const engine::RectTransform& rect =
            *run.Button(number).GetComponent<engine::RectTransform>();
        const float y = rect.transform().position().y;
        const float half = rect.rectSize().y / 2;
        const float bottom = viewport.transform().position().y - viewport.rectSize().y / 2;
        return y - half >= bottom && y + half <= bottom + viewport.rectSize().y;
    };
    EXPECT_TRUE(inView(1));
    EXPECT_FALSE(inView(44));
    const glm::vec2 middle{270, 480};
    for (int i = 0; i < 40; ++i) run.app.input().Wheel(middle, -1);
    run.app.Step();
    EXPECT_FLOAT_EQ(scroll->position(), scroll->maxPosition());
    EXPECT_TRUE(inView(44));
    EXPECT_FALSE(inView(1));
    run.Click("StageButton44");
    EXPECT_EQ(StageId(), 43);
}

// With reduced motion the buttons fade in to their open or locked opacity where they stand,
// the others fade away at a click and the chosen one fades instead of flying, all without a
// change of scale or place; the sounds, the stage load and the game scene come on the same
// frames as with full motion.
TEST(StageSelect, WithReducedMotionTheButtonsFadeInPlaceOnTheSameFrames) {
    struct Seen {
        Log log;
        uint64_t gameFrame = 0;
        bool scaledOrMoved = false;
        float openAtStart = 0, lockedAtStart = 0;
        float openShown = 0, lockedShown = 0, otherAfter = 0, chosenAfter = 0;
    };
    const int unlocked = 4;
    const auto play = [&](bool reduced) {
        SelectRun run(&unlocked, 12, reduced);
        Seen seen;
        seen.openAtStart = Alpha(run.Button(1));
        seen.lockedAtStart = Alpha(run.Button(12));
        run.Steps(20);
        seen.openShown = Alpha(run.Button(1));
        seen.lockedShown = Alpha(run.Button(12));
        StageButtonController& chosen = run.Button(3);
        const glm::vec3 place = chosen.transform().position();
        run.Click("StageButton3");
        while (run.Active() == "Select" && engine::Time::frameCount() < 200) {
            seen.scaledOrMoved = seen.scaledOrMoved || Scale(chosen) != 1.0f ||
                                 Scale(run.Button(1)) != 1.0f ||
                                 chosen.transform().position() != place;
            seen.otherAfter = Alpha(run.Button(1));
            seen.chosenAfter = Alpha(chosen);
            run.app.Step();
        }
        seen.gameFrame = engine::Time::frameCount();
        run.app.Step();
        seen.log = run.log;
        return seen;
    };
    const Seen full = play(false);
    const Seen still = play(true);
    EXPECT_TRUE(full.scaledOrMoved);
    EXPECT_FALSE(still.scaledOrMoved);
    EXPECT_EQ(still.openAtStart, 0.0f);
    EXPECT_EQ(still.lockedAtStart, 0.0f);
    EXPECT_FLOAT_EQ(still.openShown, 1.0f);
    EXPECT_FLOAT_EQ(still.lockedShown, StageButtonController::LOCKED_ALPHA);
    EXPECT_EQ(still.otherAfter, 0.0f);
    EXPECT_LT(still.chosenAfter, 0.05f) << "faded out by the end of its flight's time";
    EXPECT_EQ(still.gameFrame, full.gameFrame);
    EXPECT_EQ(still.log, full.log);
    EXPECT_NE(full.log.back().find("load 2"), std::string::npos) << full.log.back();
}

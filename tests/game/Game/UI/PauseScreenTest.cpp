#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/rx/Subscription.h"
#include "engine/ui/Image.h"
#include "game/Assets/GameScene.h"
#include "game/Assets/PauseCanvasTemplates.h"
#include "game/Common/Camera/CommonCamera.h"
#include "game/Common/UI/ButtonController.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/UI/PauseCanvasController.h"
#include "game/Game/UI/SelectBackButton.h"
#include "tests/game/GameTestSupport.h"

using engine::GameObject;
using lockstep::GameState;
using lockstep::GameStateHandler;
using lockstep::PauseCanvasTemplates;

namespace {

// Waiting begins at 0.9167 s in the game scene's first stage; the back button is usable from
// 0.2 s later.
constexpr double WAITING = 0.9167;
constexpr double BUTTON_READY = 1.2;

/// Four steps per lane with a check point and a hover check point on each, so every kind of
/// piece is on the board.
lockstep::StageData Stage() {
    lockstep::StageData s = gametest::Straight();
    s.FirstCheckPoints = {{2, lockstep::PlayerType::First}};
    s.SecondCheckPoints = {{2, lockstep::PlayerType::Second}};
    s.FirstHoverCheckPoints = {{3, lockstep::PlayerType::First}};
    s.SecondHoverCheckPoints = {{3, lockstep::PlayerType::Second}};
    return s;
}

/// The real game scene (and the stage select it returns to), counting the pause events.
class PauseRun : public gametest::GameRig {
  public:
    PauseRun() : GameRig({Stage()}) {
        app.runtime().scenes().LoadScene(lockstep::GameScene::NAME);
        pausing = GameStateHandler::OnPauseEvent().Subscribe([this] { ++pauses; });
    }
    void RunUntil(double t) { app.RunUntil(t); }
    /// Runs to `t`, with play started by a tap once the back button is ready when `inPlay`.
    void ReachAt(double t, bool inPlay) {
        if (inPlay) {
            RunUntil(BUTTON_READY);
            Tap();
        }
        RunUntil(t);
    }
    void Back() {
        app.input().Back();
        app.Step();
    }
    void Tap() {
        app.input().ClickOn(lockstep::GameScene::PLAY_AREA);
        app.Step();
    }
    GameObject* PauseCanvas() { return GameObject::Find("PauseCanvas"); }

    int pauses = 0;
    engine::Subscription pausing;
};

/// What a player sees of one stage piece.
struct PieceLook {
    std::string name;
    bool active;
    glm::vec3 position;
    glm::vec3 scale;
    std::vector<float> alphas;
    bool solid;
};

void Expect(const PieceLook& a, const PieceLook& b) {
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.active, b.active);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(a.position[i], b.position[i], 1e-4);
        EXPECT_NEAR(a.scale[i], b.scale[i], 1e-4);
    }
    ASSERT_EQ(a.alphas.size(), b.alphas.size());
    for (size_t i = 0; i < a.alphas.size(); ++i) EXPECT_NEAR(a.alphas[i], b.alphas[i], 1e-4);
    EXPECT_EQ(a.solid, b.solid);
}

/// Every piece under the stage's object, in tree order.
std::vector<PieceLook> Board() {
    std::vector<PieceLook> board;
    engine::Transform& stage = GameObject::Find("Stage")->transform();
    for (size_t i = 0; i < stage.childCount(); ++i) {
        engine::Transform* child = &stage.GetChild(i);
        GameObject& piece = child->gameObject();
        PieceLook look{piece.name(), piece.activeSelf(), child->position(), child->localScale(), {},
                       false};
        if (auto* mesh = piece.GetComponent<engine::MeshRenderer>()) {
            look.alphas.push_back(mesh->material().color().a);
        }
        for (auto* sprite : piece.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
            look.alphas.push_back(sprite->color().a);
            look.alphas.push_back(sprite->transform().localScale().x);
        }
        if (auto* box = piece.GetComponent<engine::BoxCollider>()) look.solid = box->enabled();
        board.push_back(look);
    }
    return board;
}

}  // namespace

// The back button takes the back action only while the stage waits, once its fade-in has
// made it usable, and only once; the stage select then replaces the game 0.34 s after the
// release.
TEST(SelectBackButton, PausesAndLeavesForTheSelectOnlyWhileWaitingAndOnce) {
    struct Case {
        const char* when;
        double at;
        bool tapFirst;  // play has started by then
        int pauses;
        const char* sceneAfter;
    };
    const Case cases[] = {
        {"during the reveal", 0.5, false, 0, "Game"},
        {"in the fade-in", WAITING + 0.05, false, 0, "Game"},
        {"while waiting", BUTTON_READY + 0.1, false, 1, "Select"},
        {"in play", 2.0, true, 0, "Game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        PauseRun run;
        run.ReachAt(c.at, c.tapFirst);
        run.Click(lockstep::GameScene::BACK_BUTTON);
        EXPECT_EQ(run.pauses, c.pauses);
        EXPECT_EQ(GameStateHandler::Current() == GameState::Pause, c.pauses == 1);
        run.RunUntil(c.at + 0.33);
        EXPECT_EQ(run.Active(), "Game") << "not before the button's animation has ended";
        run.RunUntil(c.at + 1.0);
        EXPECT_EQ(run.Active(), c.sceneAfter);
        EXPECT_EQ(run.PauseCanvas(), nullptr) << "the button goes straight to the select";
    }
}

TEST(SelectBackButton, IsTakenOnceEvenWhenTheGameWaitsAgain) {
    PauseRun run;
    run.RunUntil(BUTTON_READY);
    auto* button = GameObject::Find(lockstep::GameScene::BACK_BUTTON)
                       ->GetComponent<lockstep::SelectBackButton>();
    button->OnPreBackButton();
    GameStateHandler::OnWaiting();
    button->OnPreBackButton();
    EXPECT_TRUE(button->isClicked());
    EXPECT_EQ(run.pauses, 1);
}

// Play starting inside the fade-in ends it at once: the button is disabled, faded out, and a
// press on it does nothing.
TEST(SelectBackButton, PlayInsideTheFadeInLeavesItDisabledAndFadingOut) {
    PauseRun run;
    run.RunUntil(WAITING + 0.02);
    run.Tap();  // play starts at the tick 0.1 s after waiting, inside the 0.2 s fade-in
    run.RunUntil(1.1);
    ASSERT_EQ(GameStateHandler::Current(), GameState::Play);
    GameObject* button = GameObject::Find(lockstep::GameScene::BACK_BUTTON);
    EXPECT_FALSE(button->GetComponent<lockstep::ButtonController>()->enabled());
    run.RunUntil(1.2);
    EXPECT_NEAR(button->GetComponent<engine::Image>()->color().a, 0, 1e-6);
    run.Click(lockstep::GameScene::BACK_BUTTON);
    run.RunUntil(2.0);
    EXPECT_EQ(run.pauses, 0);
}

// The back action opens the pause screen only while the stage waits, and one at a time.
TEST(PauseScreen, TheBackActionOpensItOnlyWhileWaiting) {
    struct Case {
        const char* when;
        double at;
        bool tapFirst;
        bool opens;
    };
    const Case cases[] = {
        {"during the reveal", 0.5, false, false},
        {"as waiting begins", WAITING + 0.02, false, true},
        {"in play", 2.0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        PauseRun run;
        run.ReachAt(c.at, c.tapFirst);
        run.Back();
        EXPECT_EQ(run.PauseCanvas() != nullptr, c.opens);
        EXPECT_EQ(run.pauses, c.opens ? 1 : 0);
        run.Back();  // again, with the screen up
        EXPECT_EQ(run.pauses, c.opens ? 1 : 0);
    }
    PauseRun run;
    run.RunUntil(BUTTON_READY);
    run.app.input().Back();
    run.app.input().Back();  // two in one frame
    run.app.Step();
    int canvases = 0;
    engine::Runtime::Current().components().ForEachActive<lockstep::PauseCanvasController>(
        [&](lockstep::PauseCanvasController&) { ++canvases; });
    EXPECT_EQ(canvases, 1);
}

// Each choice takes effect 0.2 s after its press, after the backdrop has gone; a second
// press during those 0.2 s, on either button, does nothing.
TEST(PauseScreen, ResumeWaitsAgainAndBackToSelectLeavesEachOnce) {
    for (const char* chosen :
         {PauseCanvasTemplates::RESUME_BUTTON, PauseCanvasTemplates::BACK_TO_SELECT_BUTTON}) {
        SCOPED_TRACE(chosen);
        const bool resume = std::string(chosen) == PauseCanvasTemplates::RESUME_BUTTON;
        PauseRun run;
        run.RunUntil(BUTTON_READY);
        int waits = 0;
        engine::Subscription waiting =
            GameStateHandler::OnWaitingEvent().Subscribe([&] { ++waits; });
        run.Back();
        run.RunUntil(BUTTON_READY + 0.5);
        const double pressed = BUTTON_READY + 0.5 + run.app.frameDelta();
        run.Click(chosen);
        GameObject* other = GameObject::Find(resume ? PauseCanvasTemplates::BACK_TO_SELECT_BUTTON
                                                    : PauseCanvasTemplates::RESUME_BUTTON);
        EXPECT_EQ(other, nullptr) << "the other button goes at once";
        run.Click(chosen);             // again, inside the pop
        run.RunUntil(pressed + 0.18);  // the frame before the pop's last
        EXPECT_NE(GameObject::Find("Blur"), nullptr);
        EXPECT_EQ(GameStateHandler::Current(), GameState::Pause);
        run.RunUntil(pressed + 0.21);
        EXPECT_EQ(GameObject::Find("Blur"), nullptr) << "the backdrop goes with the choice";
        EXPECT_EQ(waits, resume ? 1 : 0);
        if (resume) {
            EXPECT_EQ(run.PauseCanvas(), nullptr) << "resume destroys the screen";
        }
        run.RunUntil(pressed + 1.0);
        EXPECT_EQ(run.Active(), resume ? "Game" : "Select");
        EXPECT_EQ(waits, resume ? 1 : 0);
    }
}

// Each activation shows both buttons again, restarts the entrance and takes a new choice.
TEST(PauseScreen, ReactivationShowsBothButtonsAndRestartsTheEntrance) {
    PauseRun run;
    run.RunUntil(BUTTON_READY);
    run.Back();
    run.RunUntil(BUTTON_READY + 0.5);
    GameObject* canvas = run.PauseCanvas();
    auto* controller = canvas->GetComponent<lockstep::PauseCanvasController>();
    controller->OnButton(0, nullptr);
    controller->OnBackToSelectButton();
    ASSERT_TRUE(controller->isClicked());
    canvas->SetActive(false);
    canvas->SetActive(true);
    EXPECT_FALSE(controller->isClicked());
    EXPECT_NE(GameObject::Find(PauseCanvasTemplates::RESUME_BUTTON), nullptr);
    EXPECT_NE(GameObject::Find(PauseCanvasTemplates::BACK_TO_SELECT_BUTTON), nullptr);
    EXPECT_EQ(canvas->GetComponent<engine::Animator>()->stateTime(), 0);
    EXPECT_NEAR(GameObject::Find("Blur")->GetComponent<engine::Image>()->color().a, 0, 1e-6);
    run.Click(PauseCanvasTemplates::RESUME_BUTTON);
    run.RunUntil(BUTTON_READY + 1.0);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Waiting);
}

// The pause sinks the board, hides the players and pulls the camera back; resuming brings
// back the board exactly as the fresh Waiting showed it, the players at the next tick and the
// stage's framing, so the stage plays on.
TEST(PauseScreen, ResumeRestoresTheBoardThePlayersAndTheFraming) {
    PauseRun run;
    run.RunUntil(BUTTON_READY + 0.5);  // every piece settled
    const std::vector<PieceLook> fresh = Board();
    GameObject* rig = GameObject::Find("CommonCamera");
    auto* camera = rig->GetComponentInChildren<engine::Camera>(true);
    const glm::vec3 framedAt = rig->transform().position();
    const float framedSize = camera->orthographicSize();

    run.Back();
    run.RunUntil(BUTTON_READY + 2.0);
    for (const PieceLook& piece : Board()) {
        SCOPED_TRACE(piece.name);
        // A tile sinks and stays, invisible and not solid; the other pieces burst and go.
        if (piece.name == "Floor") {
            EXPECT_NEAR(piece.alphas.at(0), 0, 1e-6);
            EXPECT_FALSE(piece.solid);
        } else {
            EXPECT_FALSE(piece.active);
        }
    }
    EXPECT_NEAR(camera->orthographicSize(), lockstep::CommonCamera::DEFAULT_CAMERA_SIZE, 1e-4);
    EXPECT_NEAR(
        glm::distance(rig->transform().position(), lockstep::CommonCamera::GetCameraDefaultPos()),
        0, 1e-4);

    run.Click(PauseCanvasTemplates::RESUME_BUTTON);
    run.RunUntil(BUTTON_READY + 4.0);
    const std::vector<PieceLook> resumed = Board();
    ASSERT_EQ(resumed.size(), fresh.size());
    for (size_t i = 0; i < fresh.size(); ++i) Expect(resumed[i], fresh[i]);
    EXPECT_NEAR(camera->orthographicSize(), framedSize, 1e-4);
    EXPECT_NEAR(glm::distance(rig->transform().position(), framedAt), 0, 1e-4);
}

/*
 * Checks that two debugging components leave a normal run alone. An object tree carrying
 * DebugStageController has to be gone by the end of the frame that made it, and a stage that also
 * holds an AutoPlayManager has to stay in Waiting with no tap published.
 */
#include "engine/rx/Sources.h"
#include "game/Game/Debug/AutoPlayManager.h"
#include "game/Game/Debug/DebugStageController.h"
#include "game/Game/Input/InputListener.h"
#include "tests/game/Game/Stage/StageTestSupport.h"

namespace stagetest {
namespace {

/// A debugging object with a child and a grandchild, as the scene might lay one out.
engine::Handle<engine::GameObject> MakeDebugTree(engine::Handle<engine::GameObject>& grandchild) {
    engine::GameObject& root = engine::GameObject::Create("DebugStage");
    grandchild = root.AddChild("Tiles").AddChild("Tile");
    root.AddComponent<lockstep::DebugStageController>();
    return root;
}

TEST(DebugStageController, RemovesItsObjectAndChildrenWithinTheFrameOfItsCreation) {
    engine::HeadlessApp app;
    engine::Handle<engine::GameObject> grandchild;
    const engine::Handle<engine::GameObject> early = MakeDebugTree(grandchild);
    app.Step();
    EXPECT_FALSE(early);
    EXPECT_FALSE(grandchild);

    // Made during a later frame, it is gone by that frame's end as well.
    engine::Handle<engine::GameObject> late;
    engine::Handle<engine::GameObject> lateGrandchild;
    // First() lets this run in a single update, so one late tree is made, inside the frame that
    // the next Step runs.
    const engine::Subscription makeLate =
        engine::EveryUpdate().First().Subscribe([&] { late = MakeDebugTree(lateGrandchild); });
    app.Step();
    // A set id tells a handle whose object has died from one that was never assigned, so the
    // checks below cannot pass just because the callback did not run.
    EXPECT_TRUE(late.GetId().IsSet()) << "it was made";
    EXPECT_FALSE(late);
    EXPECT_FALSE(lateGrandchild);
    EXPECT_EQ(engine::GameObject::Find("DebugStage"), nullptr);
}

TEST(AutoPlayManager, LeavesTheStageWaitingForTheUsersTap) {
    StageScene scene;
    engine::GameObject::Create("AutoPlay").AddComponent<lockstep::AutoPlayManager>();
    int taps = 0;
    const engine::Subscription countTaps =
        lockstep::InputListener::OnTapEvent().Subscribe([&] { ++taps; });
    scene.Initialize(Straight(3));
    scene.RunSinceInit(6.0);
    EXPECT_EQ(GameStateHandler::Current(), GameState::Waiting);
    EXPECT_EQ(taps, 0);
}

}  // namespace
}  // namespace stagetest

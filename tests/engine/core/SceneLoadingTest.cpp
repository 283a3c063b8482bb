/*
 * Checks how scenes are loaded, unloaded, searched and shut down, using two small registered
 * scenes whose probes write their hooks to a shared log. Asynchronous requests return an operation
 * that advances only as StepFrame runs the scene-loading step, so the tests step frames and then
 * read progress, live objects and log order. LoadScene, called outside a frame, has its scene
 * ready on return and serves as the setup for most tests. Unknown names yield null and a message
 * instead of an operation.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQuery.h"

using coretest::Probe;
using coretest::StepFrame;
using engine::GameObject;
using engine::LoadSceneMode;
using Log = std::vector<std::string>;

namespace {

class SceneLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"Title", "Select"}) {
            // The builder runs at each later load, long after this loop, so name is captured by
            // value; a reference to the loop variable would dangle. The pointer itself stays valid
            // because it points at a string literal.
            runtime.scenes().Register(name, [this, name](engine::Scene& scene) {
                scene.CreateObject(std::string(name) + "Root")
                    .AddComponent<Probe>(log, std::string(name));
            });
        }
    }
    Log log;  // outlives the runtime, whose shutdown still logs
    // Members are destroyed in reverse order of declaration, so moving this above the log would
    // leave the probes writing to a dead vector during shutdown.
    engine::Runtime runtime;
};

}  // namespace

TEST_F(SceneLoading, HeldActivationWaitsAtNinetyPercentUntilAllowed) {
    runtime.scenes().LoadScene("Title");
    auto op = runtime.scenes().LoadSceneAsync("Select");
    ASSERT_TRUE(op);
    // Must come before the first frame: the request has only been queued so far, and a load left
    // free to activate would replace Title within the ten frames below.
    op->SetAllowSceneActivation(false);
    for (int i = 0; i < 10; ++i) StepFrame(runtime);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr) << "the old scene keeps running";
    EXPECT_EQ(GameObject::Find("SelectRoot"), nullptr);

    std::vector<std::string> loaded;
    // Added after Title was loaded and while Select is held, so the list can receive nothing but
    // the activation under test.
    runtime.scenes().AddSceneLoadedListener(
        [&](engine::Scene& s, LoadSceneMode) { loaded.push_back(s.name()); });
    op->SetAllowSceneActivation(true);
    // A single frame is enough here, since the load already stands at 0.9 and only activation is
    // left.
    StepFrame(runtime);
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Select"}));
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "Select");
    EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
    // The old scene was torn down with its hooks before the new one woke.
    const auto destroyAt = std::find(log.begin(), log.end(), "Title.OnDestroy");
    const auto awakeAt = std::find(log.begin(), log.end(), "Select.Awake");
    ASSERT_NE(destroyAt, log.end());
    EXPECT_LT(destroyAt, awakeAt);
}

TEST_F(SceneLoading, SingleModeKeepsObjectsMarkedToSurvive) {
    runtime.scenes().LoadScene("Title");
    // Created in the active scene, Title, which the single-mode load below tears down; without the
    // mark it would go too.
    GameObject& kept = GameObject::Create("Service");
    kept.AddComponent<Probe>(log, "service");
    kept.AddChild("Part");
    GameObject::DontDestroyOnLoad(kept.GetChild(0));  // marking a child keeps its whole tree
    runtime.scenes().LoadSceneAsync("Select");
    for (int i = 0; i < 5; ++i) StepFrame(runtime);
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "Select");
    ASSERT_NE(GameObject::Find("Service"), nullptr);
    EXPECT_NE(GameObject::Find("Part"), nullptr);
    // Finding the object by name could also succeed for a new one; the absence of OnDestroy in the
    // log shows that this one was never torn down.
    EXPECT_EQ(std::count(log.begin(), log.end(), "service.OnDestroy"), 0);
    EXPECT_EQ(&GameObject::Find("Service")->scene(), &runtime.scenes().persistentScene());
}

TEST_F(SceneLoading, AdditiveLoadAndAsyncUnload) {
    runtime.scenes().LoadScene("Title");
    auto load = runtime.scenes().LoadSceneAsync("Select", LoadSceneMode::Additive);
    for (int i = 0; i < 5; ++i) StepFrame(runtime);
    ASSERT_TRUE(load->isDone());
    EXPECT_EQ(runtime.scenes().loadedScenes().size(), 2u);
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "Title")
        << "additive keeps the active scene";
    engine::Scene* select = runtime.scenes().GetSceneByName("Select");
    ASSERT_NE(select, nullptr);
    // The active role is handed over first, so the unload below removes a scene that is no longer
    // active.
    EXPECT_TRUE(runtime.scenes().SetActiveScene(*select));
    auto unload = runtime.scenes().UnloadSceneAsync(*runtime.scenes().GetSceneByName("Title"));
    // The request alone removes nothing; the objects go in the next frame's scene-loading step.
    EXPECT_NE(GameObject::Find("TitleRoot"), nullptr);
    StepFrame(runtime);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("TitleRoot"), nullptr);
    EXPECT_EQ(runtime.scenes().loadedScenes().size(), 1u);
}

TEST_F(SceneLoading, AHeldUnloadKeepsItsSceneAndHoldsTheOperationsBehindIt) {
    runtime.scenes().LoadScene("Title");
    auto load = runtime.scenes().LoadSceneAsync("Select", LoadSceneMode::Additive);
    while (!load->isDone()) StepFrame(runtime);
    auto unload = runtime.scenes().UnloadSceneAsync(*runtime.scenes().GetSceneByName("Select"));
    unload->SetAllowSceneActivation(false);
    auto next = runtime.scenes().LoadSceneAsync("Title", LoadSceneMode::Additive);
    for (int i = 0; i < 10; ++i) StepFrame(runtime);
    EXPECT_FLOAT_EQ(unload->progress(), 0.9f);
    EXPECT_NE(GameObject::Find("SelectRoot"), nullptr);
    // Nothing holds this load itself, yet ten frames leave it at zero because the held unload is
    // ahead of it in the queue.
    EXPECT_FLOAT_EQ(next->progress(), 0.0f) << "one operation at a time, in request order";
    unload->SetAllowSceneActivation(true);
    StepFrame(runtime);
    EXPECT_TRUE(unload->isDone());
    EXPECT_EQ(GameObject::Find("SelectRoot"), nullptr);
    // The frame that finishes the unload also starts the next operation, so no frame is lost
    // between them.
    EXPECT_GT(next->progress(), 0.0f);
}

TEST_F(SceneLoading, SceneWideSearchesWalkTheKeptSceneFirstThenTheLoadedOnesInLoadOrder) {
    struct Mark : engine::Component {
        explicit Mark(std::string where) : where(std::move(where)) {}
        std::string where;
    };
    runtime.scenes().LoadScene("Title");
    auto select = runtime.scenes().LoadSceneAsync("Select", LoadSceneMode::Additive);
    while (!select->isDone()) StepFrame(runtime);
    // Made in the opposite order, so neither creation order nor the active scene decides.
    runtime.scenes().GetSceneByName("Select")->CreateObject("Twin").AddComponent<Mark>("select");
    // An additive load leaves Title active, so this object lands there although Select was loaded
    // later.
    GameObject::Create("Twin").AddComponent<Mark>("title");
    GameObject& kept = GameObject::Create("Twin");
    kept.AddComponent<Mark>("kept");
    GameObject::DontDestroyOnLoad(kept);

    ASSERT_NE(GameObject::Find("Twin"), nullptr);
    EXPECT_EQ(GameObject::Find("Twin")->GetComponent<Mark>()->where, "kept");
    std::vector<std::string> order;
    for (Mark* mark : engine::SceneQuery::All<Mark>()) order.push_back(mark->where);
    // Creation order was select, title, kept, and the expected walk is its exact reverse. A search
    // starting from the active scene would have put title first.
    EXPECT_EQ(order, (std::vector<std::string>{"kept", "title", "select"}));
}

TEST_F(SceneLoading, LowerPriorityTakesMoreFramesAndUnknownNamesAreRefused) {
    // Each call sets its own priority and steps until its load is done, leaving no operation
    // queued. The two counts are therefore independent, whichever argument of the comparison is
    // evaluated first.
    auto framesToLoad = [&](engine::ThreadPriority priority) {
        runtime.scenes().SetBackgroundLoadingPriority(priority);
        auto op = runtime.scenes().LoadSceneAsync("Title");
        int frames = 0;
        while (!op->isDone()) {
            StepFrame(runtime);
            ++frames;
        }
        return frames;
    };
    EXPECT_GT(framesToLoad(engine::ThreadPriority::Low),
              framesToLoad(engine::ThreadPriority::High));
    testing::internal::CaptureStderr();
    EXPECT_EQ(runtime.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Nowhere"), std::string::npos);
}

TEST_F(SceneLoading, AnUnknownSceneIsReportedUnderTheNameTheProgramGave) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(runtime.scenes().LoadScene("Nowhere"), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "no scene named \"Nowhere\" is registered\n")
        << "the engine has no name of its own";
    std::ostringstream err;
    // Sets both the prefix and the destination: the same message now begins with "tool: " and goes
    // to this stream, so stderr needs no capture.
    runtime.messages().SetProgram("tool", err);
    EXPECT_EQ(runtime.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_EQ(err.str(), "tool: no scene named \"Nowhere\" is registered\n");
}

TEST_F(SceneLoading, ShutdownDeactivatesAndDestroysEverything) {
    runtime.scenes().LoadScene("Title");
    GameObject& kept = GameObject::Create("Service");
    kept.AddComponent<Probe>(log, "service");
    GameObject::DontDestroyOnLoad(kept);
    // Drops the Awake and OnEnable entries, leaving only what shutdown logs.
    log.clear();
    // Called explicitly so the result can be checked while the runtime still exists. Loaded scenes
    // go before the kept one, the reverse of the search order, and each object is disabled before
    // it is destroyed.
    runtime.Shutdown();
    EXPECT_EQ(
        log, (Log{"Title.OnDisable", "Title.OnDestroy", "service.OnDisable", "service.OnDestroy"}));
    EXPECT_EQ(runtime.componentCount(), 0u);
}

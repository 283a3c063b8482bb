/*
 * Compares two ways of finding components of a type: a plain walk over every scene's object tree,
 * and the engine's query, each reduced to a list of names. The first test applies a chain of edits
 * to one runtime and compares the lists before and after frames have run. The second asks for a
 * derived type before its base type and checks that both answers stay complete. The walk reads the
 * current runtime, so a test creates its engine::Runtime before using either helper.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneQuery.h"

using coretest::StepFrame;
using engine::GameObject;

namespace {

class Mark : public engine::Component {
  public:
    explicit Mark(std::string name) : name(std::move(name)) {}
    std::string name;
};
// A query for Mark must return these too, while a query for SubMark must leave plain Marks out.
class SubMark : public Mark {
  public:
    using Mark::Mark;
};

// What a query must return: a walk of every scene in search order, in tree order.
std::vector<std::string> Walked() {
    std::vector<std::string> out;
    for (engine::Scene* scene : engine::Runtime::Current().scenes().searchOrder()) {
        for (GameObject* root : scene->GetRootGameObjects()) {
            for (Mark* m : root->GetComponentsInChildren<Mark>()) out.push_back(m->name);
        }
    }
    return out;
}

std::vector<std::string> Queried() {
    std::vector<std::string> out;
    engine::SceneQuery::ForEach<Mark>([&](Mark& m) { out.push_back(m.name); });
    return out;
}

}  // namespace

// The query keeps its own lists; after each kind of change they must still read as a walk of
// the scenes would.
TEST(SceneQuery, FollowsTheSceneWalkOrderThroughEveryKindOfChange) {
    engine::Runtime runtime;
    runtime.scenes().Register("Level", [](engine::Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        a.AddComponent<Mark>("level.a");
        a.AddChild("A1").AddComponent<SubMark>("level.a1");
    });
    runtime.scenes().LoadScene("Level");
    GameObject& b = GameObject::Create("B");
    b.AddComponent<Mark>("b");
    GameObject& b1 = b.AddChild("B1");
    b1.AddComponent<Mark>("b1");
    GameObject& b2 = b.AddChild("B2");
    b2.AddComponent<Mark>("b2");
    ASSERT_EQ(Queried(), Walked());  // the first query finds what exists

    // The entries run in this order on one runtime, and later ones rely on earlier ones: b1 is
    // made a root before it is kept across loads, and the lookups of A and A1 by name need the
    // first Level still loaded. The load that replaces the scenes stays last because the lambdas
    // hold references to objects from before it.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"a component added to an earlier object", [&] { b.AddComponent<Mark>("b.late"); }},
        {"a child added in the middle", [&] { b1.AddChild("B1a").AddComponent<Mark>("b1a"); }},
        {"a child moved to the front parent", [&] { b2.SetParent(GameObject::Find("A")); }},
        {"a tree moved back to the root", [&] { b1.SetParent(nullptr); }},
        {"an object deactivated", [&] { b.SetActive(false); }},
        {"an object activated", [&] { b.SetActive(true); }},
        {"a tree kept across loads", [&] { GameObject::DontDestroyOnLoad(b1); }},
        {"an object destroyed", [&] { GameObject::Destroy(*GameObject::Find("A1")); }},
        {"a component destroyed", [&] { GameObject::Destroy(*b.GetComponent<Mark>()); }},
        {"a scene loaded additively",
         [&] { runtime.scenes().LoadSceneAsync("Level", engine::LoadSceneMode::Additive); }},
        {"a scene loaded in its place", [&] { runtime.scenes().LoadSceneAsync("Level"); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        // No frame has been stepped yet, so if part of a change is still pending, both routes have
        // to show the same half-finished state.
        EXPECT_EQ(Queried(), Walked()) << "during the frame of " << what;
        // Gives the asynchronous loads frames in which to finish before the second comparison.
        for (int i = 0; i < 3; ++i) StepFrame(runtime);
        EXPECT_EQ(Queried(), Walked()) << "after " << what;
    }
    // Level was loaded three times: the first A1 was destroyed and the additive copy went with the
    // replacing load.
    EXPECT_EQ(engine::SceneQuery::All<SubMark>().size(), 1u);  // the reloaded level's A1
}

TEST(SceneQuery, ATypeFirstAskedForLaterStillFindsEverything) {
    engine::Runtime runtime;
    GameObject& root = GameObject::Create("Root");
    root.AddComponent<SubMark>("root");
    root.AddChild("Child").AddComponent<Mark>("child");
    ASSERT_EQ(engine::SceneQuery::All<SubMark>().size(), 1u);
    // Mark is tracked from here on, after SubMark's components were already sorted by type.
    EXPECT_EQ(Queried(), (std::vector<std::string>{"root", "child"}));
    // Both types are tracked by now, so this one component has to enter two lists, third among the
    // Marks and second among the SubMarks.
    root.AddChild("Late").AddComponent<SubMark>("late");
    EXPECT_EQ(Queried(), (std::vector<std::string>{"root", "child", "late"}));
    EXPECT_EQ(engine::SceneQuery::All<SubMark>().size(), 2u);
}

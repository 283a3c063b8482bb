#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"

using coretest::Probe;
using coretest::StepFrame;
using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

/// Runs a function from its own Update, once, in a chosen frame.
class Hook : public engine::Component {
  public:
    explicit Hook(std::function<void()> fn) : fn(std::move(fn)) {}
    std::function<void()> fn;

  protected:
    void Update() override {
        if (fn) std::exchange(fn, nullptr)();
    }
};

Log Only(const Log& log, const std::string& hook) {
    Log out;
    for (const auto& line : log) {
        if (line.size() > hook.size() &&
            line.compare(line.size() - hook.size(), hook.size(), hook) == 0) {
            out.push_back(line);
        }
    }
    return out;
}

}  // namespace

TEST(Lifecycle, SceneBuildAwakensInTreeOrderThenStartsInCreationOrder) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    runtime.scenes().Register("S", [&](engine::Scene& scene) {
        GameObject& a = scene.CreateObject("A");
        GameObject& child = a.AddChild("A1");
        child.AddComponent<Probe>(log, "a1");  // created before a's own probe
        a.AddComponent<Probe>(log, "a");
        GameObject& b = scene.CreateObject("B");
        b.AddComponent<Probe>(log, "b");
        b.SetActive(false);
        log.push_back("built");
    });
    runtime.scenes().LoadScene("S");
    // Nothing is awoken while the builder runs; then Awake/OnEnable per component in tree order;
    // the inactive object is awoken but not enabled.
    EXPECT_EQ(log, (Log{"built", "a.Awake", "a.OnEnable", "a1.Awake", "a1.OnEnable", "b.Awake"}));

    log.clear();
    StepFrame(runtime);
    // Start in creation order (a1 was created first), all before any Update.
    EXPECT_EQ(log, (Log{"a1.Start", "a.Start", "a1.Update", "a.Update"}));

    log.clear();
    EXPECT_NE(GameObject::Find("A"), nullptr);  // active objects are found, inactive ones not
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    runtime.scenes().GetActiveScene()->GetRootGameObjects()[1]->SetActive(true);
    EXPECT_EQ(log, (Log{"b.OnEnable"}));
    StepFrame(runtime);
    EXPECT_EQ(Only(log, "Start"), (Log{"b.Start"}));
}

TEST(Lifecycle, ComponentCreatedDuringUpdateStartsNextFrame) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    runtime.scenes().Register("S", [&](engine::Scene& scene) {
        GameObject& o = scene.CreateObject("O");
        o.AddComponent<Hook>([&] { o.AddComponent<Probe>(log, "late"); });
    });
    runtime.scenes().LoadScene("S");
    StepFrame(runtime);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));  // awoken at once, outside a build
    log.clear();
    StepFrame(runtime);
    EXPECT_EQ(log, (Log{"late.Start", "late.Update"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    size_t childrenSeenLater = 0;
    size_t childrenSeenInTimer = 0;
    engine::Handle<GameObject> child;
    engine::Handle<Probe> probe;
    runtime.scenes().Register("S", [&](engine::Scene& scene) {
        GameObject& parent = scene.CreateObject("Parent");
        GameObject& c = parent.AddChild("Child");
        probe = &c.AddComponent<Probe>(log, "c");
        c.AddChild("Grandchild").AddComponent<Probe>(log, "g");
        child = &c;
        Hook& first = scene.CreateObject("First").AddComponent<Hook>(nullptr);
        first.fn = [&] {
            GameObject::Destroy(*child);
            first.Invoke([&] { childrenSeenInTimer = parent.childCount(); }, 0);
        };
        scene.CreateObject("Second").AddComponent<Hook>(
            [&] { childrenSeenLater = parent.childCount(); });
    });
    runtime.scenes().LoadScene("S");
    log.clear();
    StepFrame(runtime);
    EXPECT_EQ(childrenSeenLater, 1u) << "still a child for the rest of the frame's updates";
    EXPECT_EQ(log, (Log{"c.Start", "g.Start", "c.Update", "g.Update", "c.OnDisable", "g.OnDisable",
                        "c.OnDestroy", "g.OnDestroy"}));
    EXPECT_EQ(child.Get(), nullptr);
    EXPECT_EQ(probe.Get(), nullptr);
    EXPECT_EQ(GameObject::Find("Parent")->childCount(), 0u);
    StepFrame(runtime);
    EXPECT_EQ(childrenSeenInTimer, 0u);  // the zero-delay call waited for the next frame
}

TEST(Lifecycle, DeactivationStopsRoutinesButNotDelayedCallsDestructionEndsBoth) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    int routineSteps = 0;
    int invoked = 0;
    GameObject& o = GameObject::Create("O");
    Probe& p = o.AddComponent<Probe>(log, "p");
    p.StartRoutine([&] {
        ++routineSteps;
        return engine::Wait::NextFrame();
    });
    p.Invoke([&] { ++invoked; }, 0.1);
    EXPECT_EQ(routineSteps, 1);  // the first step runs inside StartRoutine
    StepFrame(runtime);
    EXPECT_EQ(routineSteps, 2);
    o.SetActive(false);
    for (int i = 0; i < 10; ++i) StepFrame(runtime);
    EXPECT_EQ(routineSteps, 2) << "a routine stops with its object's deactivation";
    EXPECT_EQ(invoked, 1) << "a delayed call goes on while inactive";
    EXPECT_EQ(p.updates, 1);

    o.SetActive(true);
    p.Invoke([&] { ++invoked; }, 0.1);
    GameObject::Destroy(o);
    for (int i = 0; i < 10; ++i) StepFrame(runtime);
    EXPECT_EQ(invoked, 1) << "destruction drops pending calls";
    EXPECT_EQ(runtime.timers().pendingCount(), 0u);
}

TEST(Lifecycle, DestroyCallbacksRunAfterOnDestroyAndNotOnDeactivation) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    GameObject& o = GameObject::Create("O");
    Probe& p = o.AddComponent<Probe>(log, "p");
    p.AddDestroyCallback([&] { log.push_back("callback"); });
    o.SetActive(false);
    StepFrame(runtime);
    EXPECT_EQ(log.back(), "p.OnDisable");
    GameObject::Destroy(o);
    StepFrame(runtime);
    EXPECT_EQ(log.back(), "callback");
    EXPECT_EQ(log[log.size() - 2], "p.OnDestroy");
}

TEST(Lifecycle, DestroyingOneComponentLeavesItsObject) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    GameObject& o = GameObject::Create("O");
    Probe& a = o.AddComponent<Probe>(log, "a");
    o.AddComponent<Probe>(log, "b");
    GameObject::Destroy(a);
    GameObject::Destroy(o.transform());  // ignored: a transform goes only with its object
    StepFrame(runtime);                  // a still updates in the frame of the request
    log.clear();
    StepFrame(runtime);
    EXPECT_EQ(o.GetComponent<Probe>()->tag, "b");
    EXPECT_NE(o.GetComponent<engine::Transform>(), nullptr);
    EXPECT_EQ(Only(log, "Update"), (Log{"b.Update"}));
}

TEST(Lifecycle, InstantiateBuildsPlacesThenAwakens) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    glm::vec3 seenInAwake{-1};
    struct Reader : engine::Component {
        glm::vec3* out;
        explicit Reader(glm::vec3* out) : out(out) {}
        void Awake() override { *out = transform().position(); }
    };
    const engine::Template tpl("Piece", [&](GameObject& root) {
        root.AddComponent<Reader>(&seenInAwake);
        root.AddChild("Sprite").AddComponent<Probe>(log, "sprite");
        root.transform().SetLocalScale(glm::vec3(2));
    });
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    GameObject& a = GameObject::Instantiate(tpl, {1, 2, 3}, glm::quat(1, 0, 0, 0), &parent);
    GameObject& b = GameObject::Instantiate(tpl, {4, 5, 6});
    EXPECT_EQ(a.name(), "Piece");
    EXPECT_EQ(a.parent(), &parent);
    EXPECT_EQ(b.parent(), nullptr);
    EXPECT_FLOAT_EQ(a.transform().position().x, 1);  // world position, under a moved parent
    EXPECT_FLOAT_EQ(a.transform().localPosition().x, -9);
    EXPECT_EQ(seenInAwake, glm::vec3(4, 5, 6));           // placed before Awake
    EXPECT_EQ(a.transform().localScale(), glm::vec3(2));  // template settings stay
    EXPECT_EQ(log, (Log{"sprite.Awake", "sprite.OnEnable", "sprite.Awake", "sprite.OnEnable"}));
}

TEST(Lifecycle, ComponentQueriesRespectActivity) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    GameObject& root = GameObject::Create("Root");
    GameObject& hidden = root.AddChild("Hidden");
    hidden.AddComponent<Probe>(log, "hidden");
    GameObject& shown = root.AddChild("Shown");
    shown.AddComponent<Probe>(log, "shown");
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<Probe>()->tag, "shown");
    EXPECT_EQ(root.GetComponentInChildren<Probe>(true)->tag, "hidden");
    EXPECT_EQ(root.GetComponentsInChildren<Probe>().size(), 1u);
    EXPECT_EQ(root.GetComponentsInChildren<Probe>(true).size(), 2u);
    GameObject& leaf = shown.AddChild("Leaf");
    EXPECT_EQ(leaf.GetComponentInParent<Probe>()->tag, "shown");
    EXPECT_EQ(root.GetComponentInParent<Probe>(), nullptr);
}

TEST(Lifecycle, HandlesOfDestroyedObjectsStayNullWhenSlotsAreReused) {
    engine::Runtime runtime;
    engine::Handle<GameObject> stale = &GameObject::Create("Old");
    GameObject::Destroy(*stale);
    StepFrame(runtime);
    ASSERT_EQ(stale.Get(), nullptr);
    for (int i = 0; i < 8; ++i) GameObject::Create("New" + std::to_string(i));
    EXPECT_EQ(stale.Get(), nullptr);
    EXPECT_FALSE(stale);
}

// A class learnt to have no Update is no longer listed for updates; its subclasses with one,
// and everything made after, still get theirs in creation order, and every one still starts.
TEST(Lifecycle, ClassesWithoutUpdateAreSkippedWithoutDroppingAnyThatHaveOne) {
    Log log;
    engine::Runtime runtime;
    struct Quiet : engine::Component {
        Log* out = nullptr;
        std::string tag;
        Quiet(Log* out, std::string tag) : out(out), tag(std::move(tag)) {}
        void Start() override { out->push_back(tag + ".Start"); }
    };
    struct Loud : Quiet {
        using Quiet::Quiet;
        void Update() override { out->push_back(tag + ".Update"); }
    };
    GameObject& first = GameObject::Create("First");
    first.AddComponent<Quiet>(&log, "q1");
    first.AddComponent<Loud>(&log, "l1");
    StepFrame(runtime);
    StepFrame(runtime);
    GameObject& later = GameObject::Create("Later");
    later.AddComponent<Loud>(&log, "l2");
    later.AddComponent<Quiet>(&log, "q2");
    first.AddComponent<Loud>(&log, "l3");
    StepFrame(runtime);
    EXPECT_EQ(log, (Log{"q1.Start", "l1.Start", "l1.Update", "l1.Update", "l2.Start", "q2.Start",
                        "l3.Start", "l1.Update", "l2.Update", "l3.Update"}));
}

// Components added during a build awaken with their tree when their object was made in it
// (a nested build's too), and after the built trees when it was made before, in a build or not.
TEST(Lifecycle, ComponentsAddedDuringABuildAwakenWithTheirObjectOrAfterTheBuiltTrees) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    const engine::Template single(
        "Single", [&](GameObject& root) { root.AddComponent<Probe>(log, "single"); });
    GameObject& plain = GameObject::Create("Plain");
    GameObject& earlier = GameObject::Instantiate(single);
    const engine::Template outer("Outer", [&](GameObject& root) {
        root.AddComponent<Probe>(log, "outer");
        plain.AddComponent<Probe>(log, "plain");
        earlier.AddComponent<Probe>(log, "earlier");
        GameObject::Instantiate(single).AddComponent<Probe>(log, "nested");
        root.AddChild("Child").AddComponent<Probe>(log, "child");
    });
    GameObject::Instantiate(outer);
    EXPECT_EQ(Only(log, ".Awake"),
              (Log{"single.Awake", "outer.Awake", "child.Awake", "single.Awake", "nested.Awake",
                   "plain.Awake", "earlier.Awake"}));
}

TEST(Lifecycle, AnObjectMovedOutOfTheTreeItWasBuiltInIsStillAwoken) {
    // Children of objects made in the same build are awoken through their parent; one moved
    // away from that parent during the build has to be awoken by itself.
    const struct {
        const char* name;
        bool toRoot;
    } cases[] = {{"under an older object", false}, {"to the root of the scene", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log log;  // outlives the runtime, whose shutdown still logs
        engine::Runtime runtime;
        GameObject& older = GameObject::Create("Older");
        const engine::Template tpl("Piece", [&](GameObject& root) {
            GameObject& moved = root.AddChild("Mark").AddChild("Moved");
            moved.AddComponent<Probe>(log, "moved");
            moved.SetParent(c.toRoot ? nullptr : &older);
            root.AddComponent<Probe>(log, "root");
        });
        GameObject::Instantiate(tpl);
        EXPECT_EQ(Only(log, ".Awake"), (Log{"root.Awake", "moved.Awake"}));
    }
}

// Classes that leave a hook as the empty default are learnt and no longer called for it, in
// this runtime and in later ones; the hooks they do have, and every other class's, still run
// in the usual order, a subclass that adds a hook included, also once an inactive tree wakes.
TEST(Lifecycle, HooksLeftEmptyAreSkippedWithoutLosingOrReorderingTheOthers) {
    struct Tagged : engine::Component {
        Log* out;
        std::string tag;
        Tagged(Log* out, std::string tag) : out(out), tag(std::move(tag)) {}
        void Note(const char* hook) { out->push_back(tag + "." + hook); }
    };
    struct AwakeOnly : Tagged {
        using Tagged::Tagged;
        void Awake() override { Note("Awake"); }
    };
    struct StartOnly : Tagged {
        using Tagged::Tagged;
        void Start() override { Note("Start"); }
    };
    struct EnableAndUpdate : Tagged {
        using Tagged::Tagged;
        void OnEnable() override { Note("OnEnable"); }
        void Update() override { Note("Update"); }
    };
    struct AwakeThenStart : AwakeOnly {
        using AwakeOnly::AwakeOnly;
        void Start() override { Note("Start"); }
    };
    // Two runtimes in a row: the first learns, the second runs on what was learnt.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Log log;
        engine::Runtime runtime;
        std::string tree;
        const engine::Template tpl("Piece", [&](GameObject& root) {
            root.AddComponent<EnableAndUpdate>(&log, "u" + tree);
            root.AddComponent<AwakeOnly>(&log, "a" + tree);
            root.AddChild("Child").AddComponent<StartOnly>(&log, "s" + tree);
            root.AddComponent<AwakeThenStart>(&log, "as" + tree);
        });
        tree = "1";
        GameObject::Instantiate(tpl);
        tree = "2";
        GameObject& later = GameObject::Instantiate(tpl);
        later.SetActive(false);
        StepFrame(runtime);
        StepFrame(runtime);
        EXPECT_EQ(log, (Log{"u1.OnEnable", "a1.Awake", "as1.Awake", "u2.OnEnable", "a2.Awake",
                            "as2.Awake", "s1.Start", "as1.Start", "u1.Update", "u1.Update"}));
        log.clear();
        later.SetActive(true);
        StepFrame(runtime);
        EXPECT_EQ(log, (Log{"u2.OnEnable", "s2.Start", "as2.Start", "u1.Update", "u2.Update"}));
    }
}

// A build started by an Awake while another build's trees are being awoken awakens only its
// own tree, at once; the first build then goes on with the rest of its trees in order.
TEST(Lifecycle, ABuildStartedByAnAwakeAwakensItsOwnTreeBeforeTheRestOfTheOuterBuild) {
    Log log;  // outlives the runtime, whose shutdown still logs
    engine::Runtime runtime;
    GameObject& plain = GameObject::Create("Plain");
    const engine::Template inner("Inner", [&](GameObject& root) {
        root.AddComponent<Probe>(log, "inner");
        plain.AddComponent<Probe>(log, "plain");
    });
    struct Spawner : engine::Component {
        Log* out;
        const engine::Template* spawn;
        Spawner(Log* out, const engine::Template* spawn) : out(out), spawn(spawn) {}
        void Awake() override {
            out->push_back("spawner.Awake");
            GameObject::Instantiate(*spawn);
        }
    };
    const engine::Template outer("Outer", [&](GameObject& root) {
        root.AddComponent<Spawner>(&log, &inner);
        root.AddChild("After").AddComponent<Probe>(log, "after");
        GameObject::Create("Second").AddComponent<Probe>(log, "second");
    });
    GameObject::Instantiate(outer);
    EXPECT_EQ(Only(log, ".Awake"),
              (Log{"spawner.Awake", "inner.Awake", "plain.Awake", "after.Awake", "second.Awake"}));
    // Nothing is left noted for the next build to awaken again or out of place.
    log.clear();
    GameObject::Instantiate(inner);
    EXPECT_EQ(Only(log, ".Awake"), (Log{"inner.Awake", "plain.Awake"}));
}

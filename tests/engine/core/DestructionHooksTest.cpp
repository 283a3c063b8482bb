#include <gtest/gtest.h>

#include <functional>

#include "CoreTestSupport.h"
#include "engine/core/Handle.h"
#include "engine/core/Scene.h"

using coretest::Probe;
using coretest::StepFrame;
using engine::GameObject;
using Log = std::vector<std::string>;

namespace {

/// Runs code from its own hooks, to exercise what game code may do while things go away.
class Hooks : public engine::Component {
  public:
    std::function<void(Hooks&)> onUpdate, onDisable, onDestroy;

  protected:
    void Update() override {
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
    void OnDisable() override {
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override {
        if (onDestroy) onDestroy(*this);
    }
};

}  // namespace

// These run under the sanitizer build too, where a use after free fails them.
TEST(DestructionHooks, ObjectsMadeByADestructionHookGoWithTheTreeAndAreNeverStarted) {
    Log log;
    engine::Runtime runtime;
    GameObject& dying = GameObject::Create("Dying");
    auto& hooks = dying.AddComponent<Hooks>();
    hooks.onDestroy = [&log](Hooks& self) {
        self.gameObject().AddChild("Late").AddComponent<Probe>(log, "late");
        self.gameObject().AddComponent<Probe>(log, "lateSibling");
    };
    GameObject::Destroy(dying);
    StepFrame(runtime);
    StepFrame(runtime);  // a freed component left in the start list would be touched here
    EXPECT_TRUE(log.empty()) << "never awoken, so no hook of theirs runs";
    EXPECT_EQ(GameObject::Find("Late"), nullptr);
    EXPECT_EQ(runtime.componentCount(), 0u);
}

// What a hook moves into a dying tree is destroyed with it, as what it makes there is.
TEST(DestructionHooks, AnObjectMovedIntoADyingTreeByAHookGoesWithIt) {
    Log log;
    engine::Runtime runtime;
    GameObject& outside = GameObject::Create("Outside");
    outside.AddComponent<Probe>(log, "outside");
    engine::Handle<GameObject> moved = &outside;
    GameObject& dying = GameObject::Create("Dying");
    dying.AddChild("Leaf").AddComponent<Hooks>().onDestroy = [&outside](Hooks& self) {
        outside.SetParent(&self.gameObject());
    };
    StepFrame(runtime);
    log.clear();
    GameObject::Destroy(dying);
    StepFrame(runtime);
    EXPECT_EQ(log, (Log{"outside.Update", "outside.OnDisable", "outside.OnDestroy"}));
    EXPECT_EQ(moved.Get(), nullptr);
    EXPECT_EQ(runtime.componentCount(), 0u);
}

// Destroyed siblings leave their parent together at the end of the flush; the rest keep
// their order, also when a hook destroys more of them or the parent goes in the same frame.
TEST(DestructionHooks, DestroyedSiblingsLeaveTogetherAndTheRestKeepTheirOrder) {
    engine::Runtime runtime;
    GameObject& parent = GameObject::Create("Parent");
    GameObject& doomedParent = GameObject::Create("DoomedParent");
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        parent.AddChild(name);
        doomedParent.AddChild(name);
    }
    GameObject& c = parent.GetChild(2);
    parent.GetChild(1).AddComponent<Hooks>().onDestroy = [&c](Hooks&) {
        GameObject::Destroy(c);  // lands in the next batch of the same flush
    };
    for (size_t i : {1u, 3u, 5u}) GameObject::Destroy(parent.GetChild(i));
    GameObject::Destroy(doomedParent.GetChild(4));
    GameObject::Destroy(doomedParent);
    StepFrame(runtime);

    std::string left;
    for (size_t i = 0; i < parent.childCount(); ++i) {
        left += parent.GetChild(i).name();
        EXPECT_EQ(parent.GetChild(i).parent(), &parent);
    }
    EXPECT_EQ(left, "AE");
    EXPECT_EQ(GameObject::Find("DoomedParent"), nullptr);
    EXPECT_EQ(runtime.scenes().GetActiveScene()->rootCount(), 1u);
}

TEST(DestructionHooks, DeactivatingInsideOnDisableDuringDestructionDisablesOnce) {
    engine::Runtime runtime;
    GameObject& o = GameObject::Create("O");
    int disables = 0;
    o.AddComponent<Hooks>().onDisable = [&](Hooks& self) {
        ++disables;
        self.gameObject().SetActive(false);
    };
    GameObject::Destroy(o);
    StepFrame(runtime);
    EXPECT_EQ(disables, 1);
}

TEST(DestructionHooks, HandlesReadNullOnceTheirComponentIsRetired) {
    engine::Runtime runtime;
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    engine::Handle<Hooks> first = &a.AddComponent<Hooks>();
    bool sawFirst = true;
    b.AddComponent<Hooks>().onDestroy = [&](Hooks&) { sawFirst = static_cast<bool>(first); };
    GameObject::Destroy(a);
    GameObject::Destroy(b);
    StepFrame(runtime);
    EXPECT_FALSE(sawFirst) << "a later OnDestroy must not reach a retired component";
}

// A component that binds nothing until its own OnDestroy still has those bindings ended.
TEST(DestructionHooks, WhatOnDestroyBindsFirstEndsWithTheComponent) {
    engine::Runtime runtime;
    GameObject& o = GameObject::Create("O");
    int invoked = 0, callbacks = 0;
    o.AddComponent<Hooks>().onDestroy = [&](Hooks& self) {
        self.Invoke([&] { ++invoked; }, 0.1);
        self.AddDestroyCallback([&] { ++callbacks; });
    };
    StepFrame(runtime);
    GameObject::Destroy(o);
    StepFrame(runtime);
    EXPECT_EQ(runtime.timers().pendingCount(), 0u) << "the call is cancelled, not left to lapse";
    EXPECT_EQ(callbacks, 1) << "added once destroyed: called at once";
    for (int i = 0; i < 10; ++i) StepFrame(runtime);
    EXPECT_EQ(invoked, 0);
}

TEST(DestructionHooks, UnloadingASceneWhoseHooksQueueMoreSceneWork) {
    engine::Runtime runtime;
    runtime.scenes().Register("Empty", [](engine::Scene&) {});
    runtime.scenes().Register("Busy", [](engine::Scene& scene) {
        scene.CreateObject("Busy").AddComponent<Hooks>().onDestroy = [](Hooks&) {
            for (int i = 0; i < 8; ++i) {
                engine::Runtime::Current().scenes().LoadSceneAsync("Empty",
                                                                   engine::LoadSceneMode::Additive);
            }
            GameObject::Create("MadeWhileUnloading");  // must not land in the dying scene
        };
    });
    runtime.scenes().LoadScene("Busy");
    auto unload = runtime.scenes().UnloadSceneAsync(*runtime.scenes().GetSceneByName("Busy"));
    StepFrame(runtime);
    EXPECT_TRUE(unload->isDone());
    for (int i = 0; i < 40; ++i) StepFrame(runtime);
    EXPECT_NE(GameObject::Find("MadeWhileUnloading"), nullptr);
}

TEST(DestructionHooks, ALoadAskedForDuringAFrameWaitsForTheSceneLoadingStep) {
    Log log;
    engine::Runtime runtime;
    runtime.scenes().Register("Next", [&](engine::Scene& scene) {
        scene.CreateObject("NextRoot").AddComponent<Probe>(log, "next");
    });
    runtime.scenes().Register("First", [&](engine::Scene& scene) {
        auto& hooks = scene.CreateObject("Caller").AddComponent<Hooks>();
        hooks.onUpdate = [&](Hooks& self) {
            EXPECT_EQ(engine::Runtime::Current().scenes().LoadScene("Next"), nullptr);
            log.push_back(self.gameObject().name() + " still here");  // not freed under us
        };
    });
    runtime.scenes().LoadScene("First");
    StepFrame(runtime);
    EXPECT_EQ(log, (Log{"Caller still here", "next.Awake", "next.OnEnable"}));
    EXPECT_EQ(runtime.scenes().GetActiveScene()->name(), "Next");
}

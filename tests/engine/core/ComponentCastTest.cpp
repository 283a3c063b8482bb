#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CoreTestSupport.h"
#include "engine/core/Transform.h"

using engine::Component;
using engine::GameObject;

namespace {

struct Listener {
    virtual ~Listener() = default;
};
struct Base : Component {};
struct Derived : Base {};
struct Other : Component {};
struct Heard : Other, Listener {};  // another base beside Component

// What a lookup must return: the first component a dynamic_cast accepts.
template <class T>
T* FirstCast(const GameObject& o) {
    for (Component* c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
void ExpectLookupsAsDynamicCast(const GameObject& o) {
    EXPECT_EQ(o.GetComponent<T>(), FirstCast<T>(o));
    std::vector<T*> all;
    for (Component* c : o.components()) {
        if (auto* t = dynamic_cast<T*>(c)) all.push_back(t);
    }
    EXPECT_EQ(o.GetComponentsInChildren<T>(true), all);
}

}  // namespace

// Lookups keep, per class, whether it is a T; the kept answers must match a dynamic_cast for
// every class, whichever class was asked about first and in whatever order they sit.
TEST(ComponentCast, LookupsAnswerAsADynamicCastWouldWhateverWasAskedBefore) {
    engine::Runtime runtime;
    const std::vector<std::vector<std::string>> layouts = {{"Derived", "Base", "Heard"},
                                                           {"Base", "Derived", "Other"},
                                                           {"Heard", "Other"},
                                                           {},
                                                           {"Other", "Derived"}};
    std::vector<GameObject*> objects;
    for (const auto& layout : layouts) {
        GameObject& o = GameObject::Create("O");
        for (const std::string& kind : layout) {
            if (kind == "Base") o.AddComponent<Base>();
            if (kind == "Derived") o.AddComponent<Derived>();
            if (kind == "Other") o.AddComponent<Other>();
            if (kind == "Heard") o.AddComponent<Heard>();
        }
        objects.push_back(&o);
    }
    for (int pass = 0; pass < 2; ++pass) {  // the second pass reads only kept answers
        for (size_t i = 0; i < objects.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "object " << i << " pass " << pass);
            const GameObject* o = objects[i];
            ExpectLookupsAsDynamicCast<Derived>(*o);
            ExpectLookupsAsDynamicCast<Base>(*o);
            ExpectLookupsAsDynamicCast<Listener>(*o);
            ExpectLookupsAsDynamicCast<Heard>(*o);
            ExpectLookupsAsDynamicCast<Other>(*o);
            ExpectLookupsAsDynamicCast<engine::Transform>(*o);
            ExpectLookupsAsDynamicCast<Component>(*o);
        }
    }
}

/*
 * Checks the transform helpers against a live object tree: destroying children takes effect when
 * the frame is stepped, and the single-axis setters work in world space whatever the parent's
 * placement. Both tests need the HeadlessApp first, and the destroy test also steps it to let the
 * removal happen.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "game/Utilities/TransformExtensions.h"

using engine::GameObject;
using lockstep::TransformExtensions;

TEST(TransformExtensions, DestroyChildrenIsDeferredAndKeepsTheParent) {
    engine::HeadlessApp app;
    GameObject& parent = GameObject::Create("Parent");
    TransformExtensions::DestroyChildren(parent.transform());  // no children: nothing happens
    // The grandchildren show later that whole subtrees go, not just the direct children.
    for (const char* name : {"A", "B", "C"}) parent.AddChild(name).AddChild("Grandchild");
    TransformExtensions::DestroyChildren(parent.transform());
    GameObject& added = parent.AddChild("Rebuilt");  // rebuilt beside the old ones
    // Three old children plus the new one make 4.
    EXPECT_EQ(parent.childCount(), 4u) << "the old children stay until the end of the frame";
    app.Step();
    ASSERT_EQ(parent.childCount(), 1u);
    // Comparing addresses proves that the survivor is the child added after the call.
    EXPECT_EQ(&parent.GetChild(0), &added);
    EXPECT_EQ(GameObject::Find("Grandchild"), nullptr);
    EXPECT_NE(GameObject::Find("Parent"), nullptr);
}

TEST(TransformExtensions, SettersWorkOnTheWorldPosition) {
    engine::HeadlessApp app;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({5, -7, 2});
    // A quarter turn about y lines the parent's x and z axes up with the world's z and x, so a
    // setter that wrote the local position would miss.
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    GameObject& child = parent.AddChild("Child");
    child.transform().SetPosition({1, 2, 3});
    struct Case {
        void (*set)(engine::Transform&, float);
        int axis;
    };
    const Case cases[] = {{TransformExtensions::SetPosX, 0},
                          {TransformExtensions::SetPosY, 1},
                          {TransformExtensions::SetPosZ, 2}};
    for (const Case& c : cases) {
        child.transform().SetPosition({1, 2, 3});
        c.set(child.transform(), 0.4f);
        glm::vec3 expected{1, 2, 3};
        expected[c.axis] = 0.4f;
        const glm::vec3 actual = child.transform().position();
        // The world position passes through the parent's rotation, so rounding rules out an exact
        // match.
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << "axis " << c.axis;
    }
}

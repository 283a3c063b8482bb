#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "CoreTestSupport.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Transform;

namespace {

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float eps = 1e-4f) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, eps)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

}  // namespace

TEST(TransformMath, EulerAnglesRotateLeftHandedYUp) {
    struct Case {
        glm::vec3 euler;
        glm::vec3 input;
        glm::vec3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},    // turning right about y: forward becomes right
        {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},   // pitching down about x: forward points down
        {{0, 0, 90}, {1, 0, 0}, {0, 1, 0}},    // rolling about z: right points up
        {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},  // z, then x, then y
        {{0, 90, 90}, {1, 0, 0}, {0, 1, 0}},  {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) ExpectNear(Transform::FromEuler(c.euler) * c.input, c.expected);
}

TEST(TransformMath, EulerRoundTrip) {
    const glm::vec3 cases[] = {{0, 0, 0},   {10, 20, 30},   {35.264f, 315, 0},
                               {0, 180, 0}, {300, 45, 200}, {89, 10, 0}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
        // Compare rotations, not numbers: several angle triples name one rotation.
        ExpectNear(Transform::FromEuler(back) * glm::vec3(1, 2, 3),
                   Transform::FromEuler(e) * glm::vec3(1, 2, 3));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    ExpectNear(Transform::ToEuler(Transform::FromEuler({10, 20, 30})), {10, 20, 30});
}

TEST(TransformMath, WorldPoseComposesThroughParents) {
    engine::Runtime runtime;
    GameObject& parent = GameObject::Create("Parent");
    parent.transform().SetPosition({10, 0, 0});
    parent.transform().SetLocalEulerAngles({0, 90, 0});
    parent.transform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.AddChild("Child");
    child.transform().SetLocalPosition({0, 0, 1});
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    child.transform().SetPosition({10, 3, 0});
    ExpectNear(child.transform().localPosition(), {0, 1.5f, 0});

    // Re-parenting keeps the world pose by default, or the local one when asked.
    child.SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 3, 0});
    ExpectNear(child.transform().localScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);
    ExpectNear(child.transform().localPosition(), {10, 3, 0});
    EXPECT_EQ(parent.transform().childCount(), 1u);
    EXPECT_EQ(&parent.transform().GetChild(0), &child.transform());
}

TEST(TransformMath, ParentingCannotMakeACycleAndFollowsActivity) {
    engine::Runtime runtime;
    GameObject& a = GameObject::Create("A");
    GameObject& b = a.AddChild("B");
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    b.SetParent(&off);
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
}

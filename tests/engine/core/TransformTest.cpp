/*
 * Checks rotations, poses and parenting of transforms against vectors worked out by hand or
 * matrices rebuilt from local parts. The first two tests use only the static Euler conversions;
 * the others build small object trees under a live runtime. The last test watches the stored world
 * matrix, its inverse and the version number through a chain of changes, each starting from the
 * pose the one before it left.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <glm/gtc/epsilon.hpp>

#include "CoreTestSupport.h"
#include "engine/core/Transform.h"

using engine::GameObject;
using engine::Transform;

namespace {

// Compares each component with an absolute tolerance, since float trigonometry rarely gives exact
// zeros and ones.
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
    // The cases with two angles pin the order. {0, 90, 90} takes right to up about z, and y then
    // leaves up alone, giving (0, 1, 0); with y first the result would be (0, 0, -1). {90, 0, 90}
    // takes right to up about z, then up to forward about x.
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
    // The 89 stays just short of 90 about x, where the y and z angles turn about the same axis and
    // can no longer be told apart.
    const glm::vec3 cases[] = {{0, 0, 0},   {10, 20, 30},   {35.264f, 315, 0},
                               {0, 180, 0}, {300, 45, 200}, {89, 10, 0}};
    for (glm::vec3 e : cases) {
        const glm::vec3 back = Transform::ToEuler(Transform::FromEuler(e));
        // Compare rotations, not numbers: several angle triples name one rotation.
        ExpectNear(Transform::FromEuler(back) * glm::vec3(1, 2, 3),
                   Transform::FromEuler(e) * glm::vec3(1, 2, 3));
        // Angles come back in [0, 360), so a turn of -45 has to read as 315.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // With x well inside 90 degrees and all angles already in range, the numbers themselves must
    // return as well.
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
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned about y to (2, 0, 0), then moved by the
    // parent's (10, 0, 0).
    ExpectNear(child.transform().position(), {12, 0, 0});
    ExpectNear(child.transform().forward(), {1, 0, 0});
    child.transform().SetPosition({10, 3, 0});
    // The world offset from the parent is (0, 3, 0). The turn about y does not affect it, and
    // undoing the scale of 2 halves it to 1.5.
    ExpectNear(child.transform().localPosition(), {0, 1.5f, 0});

    // Re-parenting keeps the world pose by default, or the local one when asked.
    child.SetParent(nullptr);
    ExpectNear(child.transform().position(), {10, 3, 0});
    // The child takes over the parent's scale of 2 as its own, or it would shrink in the world on
    // leaving.
    ExpectNear(child.transform().localScale(), {2, 2, 2});
    child.transform().SetParent(&parent.transform(), false);
    // With false the same numbers are kept and now read relative to the parent, so the world
    // position changes.
    ExpectNear(child.transform().localPosition(), {10, 3, 0});
    EXPECT_EQ(parent.transform().childCount(), 1u);
    EXPECT_EQ(&parent.transform().GetChild(0), &child.transform());
}

TEST(TransformMath, ParentingCannotMakeACycleAndFollowsActivity) {
    engine::Runtime runtime;
    GameObject& a = GameObject::Create("A");
    GameObject& b = a.AddChild("B");
    // Putting an object under its own descendant is refused and leaves the tree as it was.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    GameObject& off = GameObject::Create("Off");
    off.SetActive(false);
    b.SetParent(&off);
    // activeSelf is the object's own flag and survives the move; activeInHierarchy also depends on
    // the parent.
    EXPECT_TRUE(b.activeSelf());
    EXPECT_FALSE(b.activeInHierarchy());
}

// The world matrix is kept between changes: after each change below (applied one after another,
// every matrix read before the next) it must equal the product of the local matrices up the
// chain, and the world version must have moved for every transform under the change.
TEST(TransformMath, AKeptWorldMatrixFollowsEveryChangeOfItselfAParentOrItsPlace) {
    engine::Runtime runtime;
    GameObject& root = GameObject::Create("Root");
    GameObject& mid = root.AddChild("Mid");
    GameObject& leaf = mid.AddChild("Leaf");
    GameObject& other = GameObject::Create("Other");
    other.transform().SetPosition({0, 5, 0});
    leaf.transform().SetLocalPosition({1, 0, 0});
    Transform& r = root.transform();
    Transform& m = mid.transform();
    Transform& l = leaf.transform();
    struct Case {
        const char* what;
        std::function<void()> change;
        // The changed transform and those below it, whose versions must differ afterwards.
        // Versions of transforms not listed are not checked.
        std::vector<Transform*> moved;
    };
    const std::vector<Case> cases = {
        {"root position",
         [&] {
             r.SetLocalPosition({3, 0, 0});
         },
         {&r, &m, &l}},
        {"root rotation",
         [&] {
             r.SetLocalRotation(Transform::FromEuler({0, 90, 0}));
         },
         {&r, &m, &l}},
        {"root scale",
         [&] {
             r.SetLocalScale({2, 1, 1});
         },
         {&r, &m, &l}},
        {"mid euler angles",
         [&] {
             m.SetLocalEulerAngles({0, 0, 45});
         },
         {&m, &l}},
        {"mid world position",
         [&] {
             m.SetPosition({0, 1, 0});
         },
         {&m, &l}},
        {"leaf world rotation",
         [&] {
             l.SetRotation(Transform::FromEuler({10, 0, 0}));
         },
         {&l}},
        {"two changes unread",
         [&] {
             // The second change reaches mid and leaf while their matrices are already stale from
             // the first, so neither change may be lost for want of a read in between.
             r.SetEulerAngles({0, 30, 0});
             m.SetLocalPosition({0, 0, 2});
         },
         {&r, &m, &l}},
        {"reparent keeping the world pose", [&] { mid.SetParent(&other); }, {&m, &l}},
        {"reparent keeping the local pose", [&] { mid.SetParent(&root, false); }, {&m, &l}},
        {"to the root", [&] { leaf.SetParent(nullptr, false); }, {&l}},
    };
    auto uncached = [](const Transform& t) {
        glm::mat4 world = t.localMatrix();
        // Each parent goes on the left, so a point passes through the innermost local matrix first
        // and the root's last.
        for (const Transform* p = t.parent(); p; p = p->parent()) world = p->localMatrix() * world;
        return world;
    };
    for (const Case& c : cases) {
        // Fills the stored matrices and inverses before the change. One that had never been read
        // would be computed fresh afterwards and hide a missed invalidation. Only this side effect
        // matters, so the result is dropped.
        for (Transform* t : {&r, &m, &l}) (void)t->InverseTransformPoint(glm::vec3(0));
        std::vector<uint64_t> before;
        for (Transform* t : c.moved) before.push_back(t->worldVersion());
        c.change();
        for (size_t i = 0; i < c.moved.size(); ++i) {
            EXPECT_NE(c.moved[i]->worldVersion(), before[i]) << c.what;
        }
        // All three are compared, including those the change should not reach, so a wrongly
        // altered ancestor shows too.
        for (Transform* t : {&r, &m, &l}) {
            const glm::mat4 kept = t->localToWorldMatrix(), fresh = uncached(*t);
            for (int col = 0; col < 4; ++col) {
                EXPECT_TRUE(glm::all(glm::epsilonEqual(kept[col], fresh[col], 1e-5f)))
                    << c.what << ": " << t->gameObject().name() << " column " << col;
            }
            // The kept inverse goes stale with the matrix.
            const glm::vec3 point(1, 2, 3);
            // Inverting adds rounding of its own, so the tolerance here is ten times wider than
            // for the matrix.
            const glm::vec3 back = glm::vec3(glm::inverse(fresh) * glm::vec4(point, 1));
            EXPECT_TRUE(glm::all(glm::epsilonEqual(t->InverseTransformPoint(point), back, 1e-4f)))
                << c.what << ": " << t->gameObject().name() << " inverse";
        }
    }
}

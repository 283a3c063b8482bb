/*
 * Checks the transform helpers against real objects. Each table row prepares an object and returns
 * a one-second tween, and the fixture compares the property half way and at the end, then destroys
 * a second object in mid-tween. Rotation has its own test because a full turn ends where it began,
 * so comparing ends would not show the movement.
 */
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

using TweensTest = TweenFixture;

// Needs an existing child, so the rows that use it add one before they make the tween.
Transform& Child(GameObject& o) {
    return o.GetChild(0).transform();
}

TEST_F(TweensTest, EachHelperDrivesItsPropertyAndEndsWithItsObject) {
    ExpectHelpers({
        {"world x",
         [](GameObject& o) {
             // y and z start at 2 and 3 and must stay there while x goes from 1 through 3 to 5.
             o.transform().SetPosition({1, 2, 3});
             return Tweens::MoveXTo(o.transform(), 5, 1);
         },
         [](GameObject& o) { return Lanes(o.transform().position()); },
         {3, 2, 3, 0},
         {5, 2, 3, 0}},
        {"world y under a moved parent",
         [](GameObject& o) {
             // The child starts at world y 10, so half way to 14 is 12. Treating 14 as a local
             // height would end at 24.
             o.transform().SetPosition({0, 10, 0});
             o.AddChild("child");
             return Tweens::MoveYTo(Child(o), 14, 1);
         },
         [](GameObject& o) { return Lanes(Child(o).position()); },
         {0, 12, 0, 0},
         {0, 14, 0, 0}},
        {"world y relative",
         [](GameObject& o) {
             // The offset is added to the start: 2 - 4 = -2, with 0 half way.
             o.transform().SetPosition({1, 2, 3});
             return Tweens::MoveYBy(o.transform(), -4, 1);
         },
         [](GameObject& o) { return Lanes(o.transform().position()); },
         {1, 0, 3, 0},
         {1, -2, 3, 0}},
        {"local position",
         [](GameObject& o) {
             // The raised parent makes local and world positions differ, so using the wrong space
             // would show.
             o.transform().SetPosition({0, 10, 0});
             o.AddChild("child").transform().SetLocalPosition({1, 1, 1});
             return Tweens::LocalMoveTo(Child(o), {3, 5, 7}, 1);
         },
         [](GameObject& o) { return Lanes(Child(o).localPosition()); },
         {2, 3, 4, 0},
         {3, 5, 7, 0}},
        {"uniform scale",
         [](GameObject& o) { return Tweens::ScaleTo(o.transform(), 3, 1); },
         [](GameObject& o) { return Lanes(o.transform().localScale()); },
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"vector scale",
         [](GameObject& o) { return Tweens::ScaleTo(o.transform(), glm::vec3(2, 3, 0), 1); },
         [](GameObject& o) { return Lanes(o.transform().localScale()); },
         {1.5f, 2, 0.5f, 0},
         {2, 3, 0, 0}},
        {"x scale",
         [](GameObject& o) {
             o.transform().SetLocalScale({2, 1, 1});
             return Tweens::ScaleXTo(o.transform(), 0, 1);
         },
         [](GameObject& o) { return Lanes(o.transform().localScale()); },
         {1, 1, 1, 0},
         {0, 1, 1, 0}},
    });
}

TEST_F(TweensTest, ARelativeRotationTurnsAllTheWayRound) {
    // Turning by (0, 360, 0) from a tilted start: every quarter of the time is a quarter turn
    // about the vertical axis, and the end is where it began.
    Transform& t = GameObject::Create("cube").transform();
    t.SetLocalEulerAngles({20, 30, 0});
    const glm::quat start = t.localRotation();
    // Blending between the start and end orientations would not move at all, as they are the same.
    Tweens::LocalRotateBy(t, {0, 360, 0}, 1).SetEase(Ease::Linear);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        Frames(1, 0.25);
        SCOPED_TRACE(quarter);
        // The turn multiplies from the left, so it acts about the parent's vertical axis and not
        // the cube's tilted one.
        const glm::quat expected = Transform::FromEuler({0, 90.0f * quarter, 0}) * start;
        // A quaternion and its negative are the same rotation, so a dot product of 1 or -1 is a
        // match.
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), expected)), 1.0f, 1e-5f);
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace engine

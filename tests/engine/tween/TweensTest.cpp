#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "TweenFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using TweensTest = TweenFixture;

glm::vec4 V(glm::vec3 v) {
    return {v, 0};
}
glm::vec4 V(glm::vec2 v) {
    return {v, 0, 0};
}
glm::vec4 V(float v) {
    return {v, 0, 0, 0};
}

Transform& Child(GameObject& o) {
    return o.GetChild(0).transform();
}

TEST_F(TweensTest, EachHelperDrivesItsPropertyAndEndsWithItsObject) {
    struct Case {
        const char* name;
        std::function<Tween(GameObject&)> make;  // prepares the object, returns the tween
        std::function<glm::vec4(GameObject&)> read;
        glm::vec4 half;
        glm::vec4 end;
    };
    const Case cases[] = {
        {"world x",
         [](GameObject& o) {
             o.transform().SetPosition({1, 2, 3});
             return Tweens::MoveXTo(o.transform(), 5, 1);
         },
         [](GameObject& o) { return V(o.transform().position()); },
         {3, 2, 3, 0},
         {5, 2, 3, 0}},
        {"world y under a moved parent",
         [](GameObject& o) {
             o.transform().SetPosition({0, 10, 0});
             o.AddChild("child");
             return Tweens::MoveYTo(Child(o), 14, 1);
         },
         [](GameObject& o) { return V(Child(o).position()); },
         {0, 12, 0, 0},
         {0, 14, 0, 0}},
        {"world y relative",
         [](GameObject& o) {
             o.transform().SetPosition({1, 2, 3});
             return Tweens::MoveYBy(o.transform(), -4, 1);
         },
         [](GameObject& o) { return V(o.transform().position()); },
         {1, 0, 3, 0},
         {1, -2, 3, 0}},
        {"local position",
         [](GameObject& o) {
             o.transform().SetPosition({0, 10, 0});
             o.AddChild("child").transform().SetLocalPosition({1, 1, 1});
             return Tweens::LocalMoveTo(Child(o), {3, 5, 7}, 1);
         },
         [](GameObject& o) { return V(Child(o).localPosition()); },
         {2, 3, 4, 0},
         {3, 5, 7, 0}},
        {"anchored x",
         [](GameObject& o) {
             auto& rect = o.AddComponent<RectTransform>();
             rect.SetAnchoredPosition({10, 20});
             return Tweens::AnchorXTo(rect, 30, 1);
         },
         [](GameObject& o) { return V(o.GetComponent<RectTransform>()->anchoredPosition()); },
         {20, 20, 0, 0},
         {30, 20, 0, 0}},
        {"anchored y",
         [](GameObject& o) {
             auto& rect = o.AddComponent<RectTransform>();
             rect.SetAnchoredPosition({10, 20});
             return Tweens::AnchorYTo(rect, -20, 1);
         },
         [](GameObject& o) { return V(o.GetComponent<RectTransform>()->anchoredPosition()); },
         {10, 0, 0, 0},
         {10, -20, 0, 0}},
        {"uniform scale",
         [](GameObject& o) { return Tweens::ScaleTo(o.transform(), 3, 1); },
         [](GameObject& o) { return V(o.transform().localScale()); },
         {2, 2, 2, 0},
         {3, 3, 3, 0}},
        {"vector scale",
         [](GameObject& o) { return Tweens::ScaleTo(o.transform(), glm::vec3(2, 3, 0), 1); },
         [](GameObject& o) { return V(o.transform().localScale()); },
         {1.5f, 2, 0.5f, 0},
         {2, 3, 0, 0}},
        {"x scale",
         [](GameObject& o) {
             o.transform().SetLocalScale({2, 1, 1});
             return Tweens::ScaleXTo(o.transform(), 0, 1);
         },
         [](GameObject& o) { return V(o.transform().localScale()); },
         {1, 1, 1, 0},
         {0, 1, 1, 0}},
        {"material colour",
         [](GameObject& o) {
             return Tweens::ColorTo(o.AddComponent<MeshRenderer>(), Color(0, 0, 0, 0.5f), 1);
         },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {0.5f, 0.5f, 0.5f, 0.75f},
         {0, 0, 0, 0.5f}},
        {"material alpha",
         [](GameObject& o) {
             auto& renderer = o.AddComponent<MeshRenderer>();
             renderer.material().SetColor({1, 0, 0, 1});
             return Tweens::FadeTo(renderer, 0, 1);
         },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0}},
        {"sprite colour",
         [](GameObject& o) {
             return Tweens::ColorTo(o.AddComponent<SpriteRenderer>(), Color(0, 1, 0, 1), 1);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {0.5f, 1, 0.5f, 1},
         {0, 1, 0, 1}},
        {"sprite alpha",
         [](GameObject& o) {
             auto& sprite = o.AddComponent<SpriteRenderer>();
             sprite.SetColor({0, 0, 1, 0});
             return Tweens::FadeTo(sprite, 1, 1);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {0, 0, 1, 0.5f},
         {0, 0, 1, 1}},
        {"image colour",
         [](GameObject& o) {
             return Tweens::ColorTo(o.AddComponent<Image>(), Color(1, 1, 0, 0), 1);
         },
         [](GameObject& o) { return o.GetComponent<Image>()->color(); },
         {1, 1, 0.5f, 0.5f},
         {1, 1, 0, 0}},
        {"image alpha",
         [](GameObject& o) { return Tweens::FadeTo(o.AddComponent<Image>(), 0.2f, 1); },
         [](GameObject& o) { return o.GetComponent<Image>()->color(); },
         {1, 1, 1, 0.6f},
         {1, 1, 1, 0.2f}},
        {"canvas group alpha",
         [](GameObject& o) { return Tweens::FadeTo(o.AddComponent<CanvasGroup>(), 0, 1); },
         [](GameObject& o) { return V(o.GetComponent<CanvasGroup>()->alpha()); },
         {0.5f, 0, 0, 0},
         {0, 0, 0, 0}},
        {"camera size",
         [](GameObject& o) { return Tweens::OrthoSizeTo(o.AddComponent<Camera>(), 9, 1); },
         [](GameObject& o) { return V(o.GetComponent<Camera>()->orthographicSize()); },
         {7, 0, 0, 0},
         {9, 0, 0, 0}},
        {"camera background",
         [](GameObject& o) {
             return Tweens::BackgroundColorTo(o.AddComponent<Camera>(), Color(1, 0.5f, 0, 1), 1);
         },
         [](GameObject& o) { return o.GetComponent<Camera>()->backgroundColor(); },
         {0.5f, 0.25f, 0, 1},
         {1, 0.5f, 0, 1}},
        {"audio volume",
         [](GameObject& o) { return Tweens::VolumeTo(o.AddComponent<AudioSource>(), 0.2f, 1); },
         [](GameObject& o) { return V(o.GetComponent<AudioSource>()->volume()); },
         {0.6f, 0, 0, 0},
         {0.2f, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& object = GameObject::Create("subject");
        c.make(object).SetEase(Ease::Linear);
        Frames(1, 0.5);
        const glm::vec4 half = c.read(object);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(half[i], c.half[i], 1e-5f) << i;
        Frames(1, 0.5);
        const glm::vec4 end = c.read(object);
        for (int i = 0; i < 4; ++i) EXPECT_NEAR(end[i], c.end[i], 1e-5f) << i;

        // The helper targets what it animates: destroying the object ends the tween.
        GameObject& doomed = GameObject::Create("doomed");
        int completions = 0;
        Tween tween = c.make(doomed).OnComplete([&] { ++completions; });
        GameObject::Destroy(doomed);
        Frames(3, 0.5);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 0);
    }
}

TEST_F(TweensTest, ARelativeRotationTurnsAllTheWayRound) {
    // Turning by (0, 360, 0) from a tilted start: every quarter of the time is a quarter turn
    // about the vertical axis, and the end is where it began.
    Transform& t = GameObject::Create("cube").transform();
    t.SetLocalEulerAngles({20, 30, 0});
    const glm::quat start = t.localRotation();
    Tweens::LocalRotateBy(t, {0, 360, 0}, 1).SetEase(Ease::Linear);
    for (int quarter = 1; quarter <= 4; ++quarter) {
        Frames(1, 0.25);
        SCOPED_TRACE(quarter);
        const glm::quat expected = Transform::FromEuler({0, 90.0f * quarter, 0}) * start;
        EXPECT_NEAR(std::abs(glm::dot(t.localRotation(), expected)), 1.0f, 1e-5f);
    }
    EXPECT_EQ(tweens().activeCount(), 0u);
}

}  // namespace
}  // namespace engine

/*
 * Checks the tween helpers for materials, sprites and cameras by handing one table to
 * ExpectHelpers. A row pairs a function that adds a component and starts a tween on it with one
 * that reads the property back from the same object. Two expected values follow, the midpoint of
 * the change and its end, written as four lanes even for a single float.
 */
#include "engine/render/RenderTweens.h"

#include <gtest/gtest.h>

#include "../tween/TweenFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {

using RenderTweensTest = TweenFixture;

TEST_F(RenderTweensTest, EachHelperDrivesItsPropertyAndEndsWithItsObject) {
    ExpectHelpers({
        {"material colour",
         [](GameObject& o) {
             // Starts from the untouched material, so the midpoint also pins a default of opaque
             // white: 1 to 0 gives 0.5, and alpha 1 to 0.5 gives 0.75.
             return RenderTweens::ColorTo(o.AddComponent<MeshRenderer>(), Color(0, 0, 0, 0.5f), 1);
         },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {0.5f, 0.5f, 0.5f, 0.75f},
         {0, 0, 0, 0.5f}},
        {"material alpha",
         [](GameObject& o) {
             auto& renderer = o.AddComponent<MeshRenderer>();
             // With red set first, a fade that touched the other channels would show.
             renderer.material().SetColor({1, 0, 0, 1});
             return RenderTweens::FadeTo(renderer, 0, 1);
         },
         [](GameObject& o) { return o.GetComponent<MeshRenderer>()->material().color(); },
         {1, 0, 0, 0.5f},
         {1, 0, 0, 0}},
        {"sprite colour",
         [](GameObject& o) {
             return RenderTweens::ColorTo(o.AddComponent<SpriteRenderer>(), Color(0, 1, 0, 1), 1);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {0.5f, 1, 0.5f, 1},
         {0, 1, 0, 1}},
        {"sprite alpha",
         [](GameObject& o) {
             auto& sprite = o.AddComponent<SpriteRenderer>();
             // Starts transparent, so this fade rises where the material's falls.
             sprite.SetColor({0, 0, 1, 0});
             return RenderTweens::FadeTo(sprite, 1, 1);
         },
         [](GameObject& o) { return o.GetComponent<SpriteRenderer>()->color(); },
         {0, 0, 1, 0.5f},
         {0, 0, 1, 1}},
        {"camera size",
         [](GameObject& o) { return RenderTweens::OrthoSizeTo(o.AddComponent<Camera>(), 9, 1); },
         [](GameObject& o) { return Lanes(o.GetComponent<Camera>()->orthographicSize()); },
         {7, 0, 0, 0},
         {9, 0, 0, 0}},
        {"camera background",
         [](GameObject& o) {
             // The midpoint {0.5, 0.25, 0, 1} is halfway from opaque black.
             return RenderTweens::BackgroundColorTo(o.AddComponent<Camera>(), Color(1, 0.5f, 0, 1),
                                                    1);
         },
         [](GameObject& o) { return o.GetComponent<Camera>()->backgroundColor(); },
         {0.5f, 0.25f, 0, 1},
         {1, 0.5f, 0, 1}},
    });
}

}  // namespace
}  // namespace engine

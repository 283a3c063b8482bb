/*
 * Checks the camera's mappings between world, viewport and clip space, and how the main camera is
 * chosen. The tests create a HeadlessApp first and then build their cameras with the shared
 * isometric rig. Viewport points run from 0 to 1 across the screen, with the distance from the
 * camera as z.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "RenderTestSupport.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Screen.h"

using engine::Camera;

namespace {

void ExpectNear(glm::vec3 a, glm::vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

}  // namespace

TEST(Camera, IsometricRigLooksAlongTheDiagonalThroughTheRig) {
    engine::HeadlessApp app;
    Camera& camera = render_test::IsometricRig({2, 0.64f, 3});
    ExpectNear(camera.transform().forward(), glm::normalize(glm::vec3(-1, -1, 1)));
    // The rig's position is in the middle of the screen.
    ExpectNear(camera.WorldToViewportPoint({2, 0.64f, 3}), {0.5f, 0.5f, 50});
    // Screen horizontal follows x + z; x - z runs up and down the screen only.
    const glm::vec3 right = camera.WorldToViewportPoint({3, 0.64f, 4});
    EXPECT_GT(right.x, 0.5f);
    EXPECT_NEAR(right.y, 0.5f, 1e-4f);
    // Here x + z stays at 5 and x - z falls from -1 to -3, so the point moves vertically only.
    const glm::vec3 along = camera.WorldToViewportPoint({1, 0.64f, 4});
    EXPECT_NEAR(along.x, 0.5f, 1e-4f);
    EXPECT_NE(along.y, 0.5f);
}

TEST(Camera, OrthographicSizeIsHalfTheViewHeightAtAnyAspect) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{540, 960}, Case{1080, 1920}, Case{1000, 1000}, Case{1920, 1080}}) {
        engine::HeadlessApp app;
        app.runtime().Service<engine::Screen>().SetSize(c.width, c.height);
        Camera& camera = render_test::IsometricRig({0, 0, 0}, 4);
        const float aspect = static_cast<float>(c.width) / static_cast<float>(c.height);
        const glm::vec3 top = camera.ViewportToWorldPoint({0.5f, 1, 50});
        const glm::vec3 corner = camera.ViewportToWorldPoint({1, 1, 50});
        // Depth 50 is the plane through the rig's position, here the origin, so these lengths are
        // half the view's height and width. At 540x960 the aspect is 0.5625 and the half width 4 *
        // 0.5625 = 2.25.
        EXPECT_NEAR(glm::length(top), 4, 1e-3f) << c.width << "x" << c.height;
        EXPECT_NEAR(glm::length(corner - top), 4 * aspect, 1e-3f) << c.width << "x" << c.height;
        // The projection agrees with the viewport mapping.
        const glm::vec4 clip =
            camera.ProjectionMatrix(aspect) * camera.ViewMatrix() * glm::vec4(corner, 1);
        // An orthographic projection leaves w at 1, so clip coordinates can be compared without
        // dividing; the upper right corner is (1, 1).
        EXPECT_NEAR(clip.x, 1, 1e-4f);
        EXPECT_NEAR(clip.y, 1, 1e-4f);
        ExpectNear(camera.WorldToViewportPoint(corner), {1, 1, 50}, 1e-3f);
    }
}

TEST(Camera, DepthRunsFromNearToFarPlane) {
    engine::HeadlessApp app;
    Camera& camera = render_test::IsometricRig({0, 0, 0});
    const glm::mat4 toClip = camera.ProjectionMatrix(1) * camera.ViewMatrix();
    // Gives the clip z of a point in the middle of the view at this distance, from -1 at the near
    // plane to 1 at the far one.
    auto depth = [&](float distance) {
        const glm::vec3 p = camera.ViewportToWorldPoint({0.5f, 0.5f, distance});
        return (toClip * glm::vec4(p, 1)).z;
    };
    EXPECT_NEAR(depth(camera.nearClipPlane()), -1, 1e-4f);
    EXPECT_NEAR(depth(camera.farClipPlane()), 1, 1e-3f);
    EXPECT_LT(depth(40), depth(60));  // nearer is smaller, for the depth test
}

TEST(Camera, MainIsTheFirstEnabledCameraOnAnActiveObject) {
    engine::HeadlessApp app;
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = render_test::IsometricRig();
    Camera& second = render_test::IsometricRig();
    EXPECT_EQ(Camera::main(), &first);
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), &second);
    first.SetEnabled(true);
    // The first camera is enabled again before its parent is switched off, so an inactive ancestor
    // alone must be enough to pass it over.
    first.gameObject().parent()->SetActive(false);
    EXPECT_EQ(Camera::main(), &second);
}

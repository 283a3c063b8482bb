/*
 * Checks that the alpha helpers change a colour's alpha and nothing else, on a sprite, an image
 * and a material, and that the recursive helper reaches the root and its active descendants only.
 * Each test starts its own HeadlessApp before it creates objects, then reads the results back from
 * the components.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/Utilities/ColorExtensions.h"

using engine::Color;
using engine::GameObject;
using lockstep::ColorExtensions;

TEST(ColorExtensions, SetAlphaKeepsRedGreenBlueAndDoesNotClamp) {
    engine::HeadlessApp app;
    GameObject& o = GameObject::Create("O");
    auto& sprite = o.AddComponent<engine::SpriteRenderer>();
    auto& image = o.AddComponent<engine::Image>();
    auto& mesh = o.AddComponent<engine::MeshRenderer>();
    const Color tint{0.2f, 0.4f, 0.6f, 1.0f};
    // 1.5 and -0.25 lie outside 0 to 1, so a helper that clamped them to 1 or 0 would fail the
    // comparison.
    for (float alpha : {0.0f, 0.5f, 1.5f, -0.25f}) {
        // Back to the full tint on each pass, so a channel damaged by one alpha cannot carry into
        // the next.
        sprite.SetColor(tint);
        image.SetColor(tint);
        mesh.material().SetColor(tint);
        ColorExtensions::SetAlpha(sprite, alpha);
        ColorExtensions::SetAlpha(image, alpha);
        ColorExtensions::SetAlpha(mesh.material(), alpha);
        const Color expected{0.2f, 0.4f, 0.6f, alpha};
        EXPECT_EQ(sprite.color(), expected);
        EXPECT_EQ(image.color(), expected);
        EXPECT_EQ(mesh.material().color(), expected);
    }
}

TEST(ColorExtensions, SetAlphasInChildrenSkipsInactiveDescendants) {
    engine::HeadlessApp app;
    GameObject& root = GameObject::Create("Root");
    auto& rootSprite = root.AddComponent<engine::SpriteRenderer>();
    auto& shownImage = root.AddChild("Shown").AddComponent<engine::Image>();
    GameObject& hidden = root.AddChild("Hidden");
    auto& hiddenSprite = hidden.AddComponent<engine::SpriteRenderer>();
    auto& hiddenChildImage = hidden.AddChild("Inner").AddComponent<engine::Image>();
    // Only Hidden is switched off; Inner must be skipped because its parent is inactive.
    hidden.SetActive(false);
    ColorExtensions::SetAlphasInChildren(root, 0.3f);
    EXPECT_FLOAT_EQ(rootSprite.color().a, 0.3f);
    EXPECT_FLOAT_EQ(shownImage.color().a, 0.3f);
    // Nothing here sets a colour first, so 1.0 is the alpha the components start with.
    EXPECT_FLOAT_EQ(hiddenSprite.color().a, 1.0f);
    EXPECT_FLOAT_EQ(hiddenChildImage.color().a, 1.0f);
}

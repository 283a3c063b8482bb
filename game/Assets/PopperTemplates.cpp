#include "game/Assets/PopperTemplates.h"

#include <cmath>
#include <string>
#include <vector>

#include <glm/ext/scalar_constants.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/UI/PopperEffect.h"

namespace lockstep {

namespace {

constexpr const char* SPRITE = "confetti";
constexpr int SPRITE_PIXELS = 32;
// Above the stage's marks and the players' effects.
constexpr int SORTING_ORDER = 10;
// Pull back towards the centre (seconds) and fall (half view heights per second squared).
constexpr double DRAG_TIME = 0.22;
constexpr double GRAVITY = 0.32;
constexpr double KEY_TIMES[] = {0.0, 0.06, 0.14, 0.26, 0.42, 0.62, 0.86, 1.12, 1.36, 1.6};
// With reduced motion: where in its flight a piece stands still, and how long it takes to fade in.
constexpr double STILL_TIME = 0.42;
constexpr double FADE_IN = 0.2;

/// A repeatable spread in [0, 1) for piece i and a salt, so every burst looks the same.
float Spread(int i, int salt) {
    const float x = std::sin(static_cast<float>(i * 37 + salt * 101) * 12.9898f) * 43758.547f;
    return x - std::floor(x);
}

std::string PiecePath(int i) {
    return "Burst/Piece" + std::to_string(i);
}

std::shared_ptr<const engine::AnimationClip> BurstClip() {
    using namespace engine::Property;
    auto clip = std::make_shared<engine::AnimationClip>(PopperTemplates::LENGTH);
    for (int i = 0; i < PopperTemplates::PIECE_COUNT; ++i) {
        // Round the whole circle, a little uneven, more of them upward.
        const float a = 2.0f * glm::pi<float>() * (static_cast<float>(i) + 0.6f * Spread(i, 1)) /
                        static_cast<float>(PopperTemplates::PIECE_COUNT);
        const float reach = 0.38f + 0.42f * Spread(i, 2);
        const glm::vec2 dir(std::cos(a), std::sin(a) * 0.8f + 0.25f);
        const float spin = (Spread(i, 3) < 0.5f ? -1.0f : 1.0f) * (360.0f + 540.0f * Spread(i, 4));
        const float flip = 360.0f + 360.0f * Spread(i, 5);
        const bool strip = i % 3 != 0;  // strips and squares
        const glm::vec3 size = strip ? glm::vec3(0.028f, 0.062f, 1) : glm::vec3(0.042f, 0.042f, 1);
        const std::string path = PiecePath(i);

        const auto at = [&](double t) {
            const float out = reach * static_cast<float>(1.0 - std::exp(-t / DRAG_TIME));
            const float fall = static_cast<float>(GRAVITY * t * t);
            return glm::vec3(dir.x * out, dir.y * out - fall, 0);
        };
        auto position = clip->Track<LocalPosition>(path).FullMotionOnly();
        for (double t : KEY_TIMES) position.Key(t, at(t));
        clip->Track<LocalEulerAngles>(path)
            .FullMotionOnly()
            .Key(0, glm::vec3(0, 0, a * 57.3f))
            .Key(PopperTemplates::LENGTH, glm::vec3(flip, 0, a * 57.3f + spin));
        clip->Track<LocalScale>(path).FullMotionOnly().Key(0, glm::vec3(0, 0, 1)).Key(0.08, size);
        clip->Track<SpriteAlpha>(path).FullMotionOnly().Key(0, 1.0f).Key(1.0, 1.0f).Key(
            PopperTemplates::LENGTH, 0.0f);
        // Still: the pieces fade in scattered where the burst would have carried them, and
        // fade out there.
        clip->Track<LocalPosition>(path).ReducedMotionOnly().Key(0, at(STILL_TIME));
        clip->Track<LocalEulerAngles>(path).ReducedMotionOnly().Key(0, glm::vec3(0, 0, a * 57.3f));
        clip->Track<LocalScale>(path).ReducedMotionOnly().Key(0, size);
        clip->Track<SpriteAlpha>(path)
            .ReducedMotionOnly()
            .Key(0, 0.0f)
            .Key(FADE_IN, 1.0f)
            .Key(1.0, 1.0f)
            .Key(PopperTemplates::LENGTH, 0.0f);
    }
    clip->AddEvent(PopperTemplates::LENGTH, "OnPopperEnd");
    return clip;
}

}  // namespace

void PopperTemplates::RegisterSprites() {
    // A white square with a one-pixel soft edge, one world unit across before scaling.
    std::vector<uint8_t> rgba(SPRITE_PIXELS * SPRITE_PIXELS * 4, 255);
    for (int y = 0; y < SPRITE_PIXELS; ++y) {
        for (int x = 0; x < SPRITE_PIXELS; ++x) {
            const bool edge = x == 0 || y == 0 || x == SPRITE_PIXELS - 1 || y == SPRITE_PIXELS - 1;
            rgba[static_cast<size_t>((y * SPRITE_PIXELS + x) * 4 + 3)] = edge ? 96 : 255;
        }
    }
    engine::SpriteLibrary::Current().Register(std::make_shared<engine::Sprite>(
        SPRITE, SPRITE_PIXELS, SPRITE_PIXELS, std::move(rgba), static_cast<float>(SPRITE_PIXELS)));
}

std::shared_ptr<const engine::AnimatorController> PopperTemplates::Controller() {
    auto graph = std::make_shared<engine::AnimatorController>();
    graph->AddState("Burst", BurstClip());
    return graph;
}

engine::Template PopperTemplates::Popper() {
    // One graph for every copy: an asset, built with the template.
    return engine::Template("Popper", [graph = Controller()](engine::GameObject& root) {
        root.AddComponent<engine::Animator>().SetController(graph);
        auto& effect = root.AddComponent<PopperEffect>();
        // For a scene without players: a festive pair.
        effect.colors = {{1.0f, 0.76f, 0.2f, 1}, {0.95f, 0.36f, 0.42f, 1}};
        engine::GameObject& burst = root.AddChild("Burst");
        effect.burst = &burst.transform();
        for (int i = 0; i < PIECE_COUNT; ++i) {
            engine::GameObject& piece = burst.AddChild("Piece" + std::to_string(i));
            piece.transform().SetLocalScale(glm::vec3(0, 0, 1));  // hidden until the first step
            auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(SPRITE);
            sprite.SetSortingOrder(SORTING_ORDER);
        }
    });
}

}  // namespace lockstep

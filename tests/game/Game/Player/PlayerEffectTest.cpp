/*
 * Runs the player's visual effects frame by frame in a headless app and reads their state back.
 * The sprite effects are checked at chosen frames of their growth and fade, up to the point where
 * they remove themselves. The dead effect is mostly built from DeadEffectWith, whose known forces,
 * masses and offsets let velocities be compared with exact numbers; one test takes it from a real
 * game over instead.
 */
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Random.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Assets/PlayerTemplates.h"
#include "game/Game/GameManager/GameStateHandler.h"
#include "game/Game/Player/Effect/PlayerDeadEffect.h"
#include "game/Game/Player/Effect/PlayerShowEffect.h"
#include "game/Game/Player/Effect/PlayerSwapEffect.h"
#include "tests/game/Game/Player/PlayerTestSupport.h"

using engine::GameObject;
using engine::Rigidbody;
using lockstep::GameStateHandler;
using lockstep::PlayerDeadEffect;
using playertest::ExpectColorEq;
using playertest::ExpectVecNear;
using playertest::PlayerScene;
using playertest::SoundLog;

namespace {

// A dead effect with its own table and pieces, so impulses and falls can be read off exactly.
engine::Template DeadEffectWith(std::vector<glm::vec3> forces, float baseForce, float gravity,
                                std::vector<glm::vec3> pieceOffsets, float mass) {
    // Captures by copy, because the lambda runs at Instantiate, when the arguments of this
    // function are gone.
    return engine::Template("DeadEffect", [=](GameObject& root) {
        auto& effect = root.AddComponent<PlayerDeadEffect>();
        effect.forces = forces;
        effect.baseForce = baseForce;
        effect.gravity = gravity;
        for (const glm::vec3& offset : pieceOffsets) {
            GameObject& piece = root.AddChild("Piece");
            piece.transform().SetLocalPosition(offset);
            auto& body = piece.AddComponent<Rigidbody>();
            body.SetMass(mass);
            // With the engine's gravity off, only the launch impulse and the effect's own pull can
            // change a piece's velocity.
            body.SetUseGravity(false);
            piece.AddComponent<engine::MeshRenderer>();
        }
    });
}

std::vector<Rigidbody*> Bodies(const GameObject& effect) {
    return effect.GetComponentsInChildren<Rigidbody>(true);
}

}  // namespace

TEST(PlayerEffects, SpriteEffectsGrowFadeAndRemoveThemselves) {
    // Growth takes all of frames and the fade overlaps its last fadeFrames: show grows for 36
    // frames and fades from frame 24 on, swap grows for 12 and fades from frame 6 on.
    struct Case {
        const char* name;
        engine::Template (*make)();
        std::function<void(GameObject&, engine::Color)> show;
        int frames;      // of the whole effect at 60 per second
        int fadeFrames;  // of the fade at its end
        float scaleMax;
    };
    const Case cases[] = {
        {"show", lockstep::PlayerTemplates::ShowEffect,
         [](GameObject& o, engine::Color c) {
             o.GetComponent<lockstep::PlayerShowEffect>()->Show(c);
         },
         36, 12, 3.0f},
        {"swap", lockstep::PlayerTemplates::SwapEffect,
         [](GameObject& o, engine::Color c) {
             o.GetComponent<lockstep::PlayerSwapEffect>()->Show(c);
         },
         12, 6, 1.4f},
    };
    // The alpha of 0.25 is there to be ignored: after Show the sprites must have this colour at
    // full opacity.
    const engine::Color tint{0.3f, 0.6f, 0.9f, 0.25f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::HeadlessApp app;
        GameObject& effect = GameObject::Instantiate(c.make());
        EXPECT_EQ(effect.transform().localScale(), glm::vec3(0)) << "nothing until shown";
        c.show(effect, tint);
        const std::vector<engine::SpriteRenderer*> sprites =
            effect.GetComponentsInChildren<engine::SpriteRenderer>();
        ASSERT_FALSE(sprites.empty());
        for (const auto* sprite : sprites) ExpectColorEq(sprite->color(), {0.3f, 0.6f, 0.9f, 1.0f});

        // The effect destroys itself in the last step, which leaves the reference and the sprite
        // pointers dangling. Only the handle may be asked afterwards.
        const engine::Handle<GameObject> handle = &effect;
        int frame = 0;
        // Takes an absolute frame, not a distance, and does nothing if that frame is already
        // reached. For swap, half time and the start of the fade are both frame 6.
        const auto stepTo = [&](int target) {
            for (; frame < target; ++frame) app.Step();
        };
        stepTo(c.frames / 2);
        // At half time the curve gives 1 - 0.5 * 0.5 * 0.5 = 0.875, so show stands at 2.625 and
        // swap at 1.225.
        EXPECT_NEAR(effect.transform().localScale().x, 0.875f * c.scaleMax, 1e-4f)
            << "out-cubic: seven eighths of the growth at half time";
        ExpectVecNear(effect.transform().localScale(),
                      glm::vec3(effect.transform().localScale().x));
        stepTo(c.frames - c.fadeFrames);
        for (const auto* sprite : sprites)
            EXPECT_FLOAT_EQ(sprite->color().a, 1.0f) << "no fade yet";
        // One frame before the end the effect must still exist and be partly faded, which places
        // the removal in the very last frame.
        stepTo(c.frames - 1);
        ASSERT_TRUE(handle);
        for (const auto* sprite : sprites) {
            EXPECT_GT(sprite->color().a, 0.0f);
            EXPECT_LT(sprite->color().a, 1.0f);
        }
        stepTo(c.frames);
        EXPECT_FALSE(handle) << "removed itself at the end of the growth";
    }
}

TEST(PlayerDeadEffect, ImpulsesComeFromTheTableInTurnFromARandomStart) {
    engine::HeadlessApp app;
    SoundLog sounds;
    // Five pieces on a table of three: the table wraps around. Mass 2 and base force 2, so
    // each piece's velocity is its table entry.
    const std::vector<glm::vec3> forces = {{1, 0, 0}, {0, 2, 0}, {0, 0, 3}};
    const engine::Template source =
        DeadEffectWith(forces, 2.0f, 0.0f, std::vector<glm::vec3>(5), 2.0f);
    std::set<size_t> starts;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        // A fixed seed makes each round repeatable, and a different one per round lets the start
        // index vary.
        engine::Random::InitState(seed);
        GameObject& effect = GameObject::Instantiate(source);
        const std::vector<Rigidbody*> bodies = Bodies(effect);
        ASSERT_EQ(bodies.size(), 5u);
        // Finds the start index by looking up which table entry piece 0 was launched with. No step
        // has run yet, so the velocity is still the bare impulse.
        size_t k = 0;
        while (k < forces.size() && bodies[0]->velocity() != forces[k]) ++k;
        ASSERT_LT(k, forces.size()) << "piece 0 got no entry of the table";
        starts.insert(k);
        // With a start of 2, pieces 0 to 4 must carry entries 2, 0, 1, 2 and 0.
        for (size_t i = 0; i < bodies.size(); ++i) {
            ExpectVecNear(bodies[i]->velocity(), forces[(k + i) % forces.size()], 1e-6f);
        }
        // Turned about the vertical only; the impulses above stayed in world axes.
        ExpectVecNear(effect.transform().up(), {0, 1, 0});
        // The rounds share one app, so the effect is removed before the next is made.
        GameObject::Destroy(effect);
        app.Step();
    }
    EXPECT_GT(starts.size(), 1u) << "the start index is drawn at random";
    EXPECT_EQ(sounds.Count("deadEffect", 1.0f), 12);
}

TEST(PlayerDeadEffect, PiecesAreBlackAndFillTheShatteredCube) {
    PlayerScene scene;
    scene.StartPlay();
    scene.Steps(15);  // mid-hop, at full size
    // Read before the game over, while the cube is still the thing being shown.
    const glm::vec3 cube = scene.Model(1).transform().position();
    GameStateHandler::OnGameOver(lockstep::Lane::Second);
    const auto* effect = scene.Player(1).gameObject().GetComponentInChildren<PlayerDeadEffect>();
    ASSERT_NE(effect, nullptr);
    const std::vector<Rigidbody*> bodies = Bodies(effect->gameObject());
    ASSERT_FALSE(bodies.empty());
    glm::vec3 centre(0);
    for (const Rigidbody* body : bodies) {
        ExpectColorEq(body->GetComponent<engine::MeshRenderer>()->material().color(), {0, 0, 0, 1});
        // Adds up the mean position piece by piece.
        centre += body->transform().position() / static_cast<float>(bodies.size());
    }
    ExpectVecNear(centre, cube);  // the pieces start where the cube was
}

TEST(PlayerDeadEffect, PiecesAreRetiredBelowTheWorldFloorInTheFrameTheyPassIt) {
    engine::HeadlessApp app;
    // No launch and no engine gravity: only the extra pull of 10 per frame moves them.
    GameObject& effect = GameObject::Instantiate(
        DeadEffectWith({{0, 0, 0}}, 1.0f, 10.0f, {{0, -990, 0}, {0, 0, 0}}, 1.0f));
    // The first piece starts 10 above the floor of -1000 and its speed grows by 10 a frame, so it
    // passes the floor after roughly a dozen frames. The second falls less than 140 in the 40
    // frames and stays far above it.
    const std::vector<Rigidbody*> bodies = Bodies(effect);
    ASSERT_EQ(bodies.size(), 2u);
    int retiredAt = 0;
    for (int frame = 1; frame <= 40; ++frame) {
        // Velocities are taken before the step, so each frame's change can be checked on its own.
        const float lowVelocity = bodies[0]->velocity().y;
        const float highVelocity = bodies[1]->velocity().y;
        app.Step();
        const bool lowActive = bodies[0]->gameObject().activeSelf();
        EXPECT_EQ(lowActive, bodies[0]->transform().position().y >= -1000.0f) << frame;
        // Keeps the first inactive frame. In that frame the piece still receives its pull of 10,
        // which is why the comparison below is strict.
        if (!lowActive && retiredAt == 0) retiredAt = frame;
        // A retired piece gets no more pull; the other keeps getting it every frame.
        EXPECT_FLOAT_EQ(bodies[0]->velocity().y,
                        lowVelocity - (retiredAt && retiredAt < frame ? 0.0f : 10.0f))
            << frame;
        EXPECT_FLOAT_EQ(bodies[1]->velocity().y, highVelocity - 10.0f) << frame;
        EXPECT_TRUE(bodies[1]->gameObject().activeSelf()) << frame;
    }
    // Shows that the piece was active for a while first, and was not switched off at the start.
    EXPECT_GT(retiredAt, 1);
    const float restingY = bodies[0]->transform().position().y;
    app.Step();
    EXPECT_EQ(bodies[0]->transform().position().y, restingY) << "an inactive body stays put";
}

TEST(PlayerDeadEffect, TheExtraPullIsTheSameOverASecondAtEveryFrameRate) {
    for (const int rate : {30, 60, 75, 144, 165}) {
        engine::HeadlessApp app(1.0 / rate);
        GameObject& effect =
            GameObject::Instantiate(DeadEffectWith({{0, 0, 0}}, 1.0f, 0.3f, {{0, 0, 0}}, 1.0f));
        Rigidbody* body = Bodies(effect).at(0);
        // Runs exactly one second at each rate. At 30 Hz a frame has to add 0.6, and at 144 Hz
        // 0.125, to reach the same 18.
        for (int frame = 0; frame < rate; ++frame) app.Step();
        // 0.3 a frame of 1/60 s: 18 a second, whatever the display's rate.
        EXPECT_NEAR(body->velocity().y, -18.0f, 1e-3f) << rate << " Hz";
    }
}

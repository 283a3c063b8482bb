/*
 * Builds the player cube and its three effects as templates. The player's root holds the logic
 * components, which are joined by pointers, and a model child that holds the visible body. The
 * show and dead effects are handed to the viewer as templates, so they are built apart from the
 * player. Sizes and heights derive from MODEL_SIZE, which keeps the cube, its marks and its
 * shattered pieces in step.
 */
#include "game/Assets/PlayerTemplates.h"

#include <cmath>

#include <glm/ext/scalar_constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Player/Effect/PlayerDeadEffect.h"
#include "game/Game/Player/Effect/PlayerShowEffect.h"
#include "game/Game/Player/Effect/PlayerSwapEffect.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Game/Player/PlayerJumper.h"
#include "game/Game/Player/PlayerMover.h"
#include "game/Game/Player/PlayerViewer.h"

namespace lockstep {

engine::Template PlayerTemplates::Player() {
    return engine::Template("Player", [](engine::GameObject& root) {
        auto& controller = root.AddComponent<PlayerController>();
        auto& viewer = root.AddComponent<PlayerViewer>();
        auto& jumper = root.AddComponent<PlayerJumper>();
        auto& mover = root.AddComponent<PlayerMover>();

        engine::GameObject& model = root.AddChild("Model");
        // The pivot is the cube's centre, half of 0.94 above the root, so the bottom face lies at
        // the root's height.
        model.transform().SetLocalPosition({0.0f, MODEL_HEIGHT, 0.0f});
        // The walk rolls the model; the body inside it carries the size.
        engine::GameObject& body = model.AddChild("Body");
        // Scaled here and not on the model, so the transform the mover gets stays at scale one.
        // The marks are children of the body and shrink with it.
        body.transform().SetLocalScale(glm::vec3(MODEL_SIZE));
        body.AddComponent<engine::MeshRenderer>();
        AddFaceMarks(body);

        controller.viewer = &viewer;
        controller.jumper = &jumper;
        controller.mover = &mover;
        viewer.showEffectTemplate = ShowEffect();
        viewer.deadEffectTemplate = DeadEffect();
        mover.modelTrans = &model.transform();
    });
}

void PlayerTemplates::AddFaceMarks(engine::GameObject& body) {
    // One on every face, not just the top: the walk rolls the cube a quarter turn and snaps
    // it back at each tick, so whichever face rolls up must carry the mark already. Both
    // shapes look the same after a quarter turn, so the snap never shows.
    engine::GameObject& marks = body.AddChild("Marks");
    marks.AddComponent<PlayerMark>();
    // The lift is divided by the body's scale because that scale is applied again afterwards: 0.5
    // + 0.01 / 0.94 is about 0.5106, and times 0.94 that gives 0.48, which is 0.01 beyond the face
    // at 0.47.
    constexpr float out = 0.5f + MARK_LIFT / MODEL_SIZE;  // in the body's unit cube
    // Each rotation turns the mark parallel to the face it is placed on, so a position and its
    // angles must be changed together.
    const struct {
        glm::vec3 position, euler;
    } faces[] = {
        {{0, out, 0}, {90, 0, 0}},   {{0, -out, 0}, {-90, 0, 0}}, {{0, 0, out}, {0, 0, 0}},
        {{0, 0, -out}, {0, 180, 0}}, {{out, 0, 0}, {0, 90, 0}},   {{-out, 0, 0}, {0, -90, 0}},
    };
    for (const auto& face : faces) {
        engine::GameObject& mark = marks.AddChild("Mark");
        mark.transform().SetLocalPosition(face.position);
        mark.transform().SetLocalEulerAngles(face.euler);
        mark.transform().SetLocalScale(glm::vec3(MARK_SIZE));
        mark.AddComponent<engine::SpriteRenderer>().SetSortingOrder(1);
    }
}

engine::Template PlayerTemplates::ShowEffect() {
    return engine::Template("PlayerShowEffect", [](engine::GameObject& root) {
        root.AddComponent<PlayerShowEffect>();
        auto& sprite = root.AddComponent<engine::SpriteRenderer>();
        sprite.SetSprite("ShowEffect");
        sprite.SetSortingOrder(1);
    });
}

engine::Template PlayerTemplates::SwapEffect() {
    return engine::Template("PlayerSwapEffect", [](engine::GameObject& root) {
        root.AddComponent<PlayerSwapEffect>();
        // Each name serves both as the child's name and as its sprite's name. Order 2 puts the
        // rings over the face marks and the show effect, which use 1.
        for (const char* name : {"SwapRingOuter", "SwapRingInner"}) {
            auto& sprite = root.AddChild(name).AddComponent<engine::SpriteRenderer>();
            sprite.SetSprite(name);
            sprite.SetSortingOrder(2);
        }
    });
}

engine::Template PlayerTemplates::DeadEffect() {
    return engine::Template("PlayerDeadEffect", [](engine::GameObject& root) {
        auto& effect = root.AddComponent<PlayerDeadEffect>();
        effect.gravity = 0.3f;
        effect.baseForce = 4.0f;
        // Outward around the compass and upward, every second one steeper.
        for (int i = 0; i < DEAD_FORCE_DIRECTIONS; ++i) {
            // Eight steps of 45 degrees. Entry 0 is (1, 1.5, 0) and entry 1 about (0.71, 1, 0.71):
            // the sideways part has length one throughout, so only the upward part sets the
            // steepness.
            const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) /
                            static_cast<float>(DEAD_FORCE_DIRECTIONS);
            const float up = i % 2 == 0 ? 1.5f : 1.0f;
            effect.forces.emplace_back(std::cos(a), up, std::sin(a));
        }
        // Eight half cubes that fill the shattered cube exactly.
        constexpr float q = MODEL_SIZE / 4;
        for (int i = 0; i < 8; ++i) {
            engine::GameObject& piece = root.AddChild("Piece");
            // The three low bits of i pick the side on x, y and z, which gives each corner once.
            // For i = 5 (binary 101) the corner is (q, -q, q), with q = 0.235.
            const glm::vec3 corner((i & 1) ? q : -q, (i & 2) ? q : -q, (i & 4) ? q : -q);
            // The shift is 0.47 - 1 = -0.53, which undoes the spawn height: the pieces centre on
            // 0.47 above the player's root, where the whole cube was.
            piece.transform().SetLocalPosition(
                corner + glm::vec3(0.0f, MODEL_HEIGHT - DEAD_EFFECT_SPAWN_HEIGHT, 0.0f));
            piece.transform().SetLocalScale(glm::vec3(MODEL_SIZE / 2));
            piece.AddComponent<engine::Rigidbody>();
            piece.AddComponent<engine::MeshRenderer>();
        }
    });
}

}  // namespace lockstep

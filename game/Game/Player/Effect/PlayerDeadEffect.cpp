/*
 * Throws the child rigid bodies apart when the object is enabled, then pulls them down on each
 * update until they are gone or far below. Show launches the pieces and fills transes, the list of
 * those still falling; Fall walks that list and shrinks it.
 */
#include "game/Game/Player/Effect/PlayerDeadEffect.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Sources.h"
#include "game/Common/Audio/AudioManager.h"

namespace lockstep {

void PlayerDeadEffect::OnEnable() {
    Show(engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void PlayerDeadEffect::Show(engine::Color color) {
    if (auto* audio = AudioManager::I()) audio->SEPlay("deadEffect", 1.0f, 128);

    // Only the pieces' arrangement is turned; the impulses stay in world coordinates.
    const float angle = engine::Random::Range(0.0f, 360.0f);
    transform().SetLocalRotation(transform().localRotation() *
                                 engine::Transform::FromEuler({0.0f, angle, 0.0f}));

    const std::vector<engine::Rigidbody*> bodies =
        gameObject().GetComponentsInChildren<engine::Rigidbody>();
    const int n = static_cast<int>(forces.size());
    // Random start in the table: with 5 forces and k = 3, the pieces get entries 3, 4, 0, 1 and so
    // on. An empty table gives no impulse, but the pieces are still tinted and still fall.
    const int k = engine::Random::Range(0, n);
    for (size_t i = 0; i < bodies.size(); ++i) {
        engine::Rigidbody& body = *bodies[i];
        if (n > 0) body.AddForce(forces[(static_cast<size_t>(k) + i) % forces.size()] * baseForce);
        transes.emplace_back(body.transform());
        if (auto* renderer = body.GetComponent<engine::MeshRenderer>()) {
            renderer->material().SetColor(color);
        }
    }

    engine::EveryUpdate().Subscribe([this] { Fall(); }).AddTo(*this);
}

// At 30 frames per second the frame time is twice TUNED_FRAME_TIME, so each call takes 2 * gravity
// from the vertical speed, matching two calls at 60.
void PlayerDeadEffect::Fall() {
    // The pull is tuned per frame of 1/60 s; scaled by the frame time, the pieces fall alike at
    // every frame rate.
    const float pull = gravity * static_cast<float>(engine::Time::deltaTime() / TUNED_FRAME_TIME);
    // The predicate also does the work: it speeds up or deactivates the piece, and returns true
    // when the piece should leave the list.
    const auto retired = [pull](const engine::Handle<engine::Transform>& handle) {
        engine::Transform* piece = handle.Get();
        if (!piece) return true;
        if (auto* body = piece->GetComponent<engine::Rigidbody>()) {
            body->SetVelocity(body->velocity() - glm::vec3(0.0f, pull, 0.0f));
        }
        if (piece->position().y >= FALL_MAX_POS) return false;
        piece->gameObject().SetActive(false);
        return true;
    };
    transes.erase(std::remove_if(transes.begin(), transes.end(), retired), transes.end());
}

}  // namespace lockstep

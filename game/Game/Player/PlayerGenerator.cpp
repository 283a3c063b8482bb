/*
 * Clears the old players from this node and spawns a new one for each given position.
 */
#include "game/Game/Player/PlayerGenerator.h"

#include "engine/core/GameObject.h"
#include "game/Game/Player/PlayerController.h"
#include "game/Utilities/TransformExtensions.h"

namespace lockstep {

std::vector<PlayerController*> PlayerGenerator::GeneratePlayer(
    const std::vector<glm::vec3>& poses) {
    TransformExtensions::DestroyChildren(transform());
    // Sized and nulled up front, so the result has one entry per position even without a template,
    // and an index keeps meaning the same lane.
    std::vector<PlayerController*> players(poses.size(), nullptr);
    if (!playerTemplate) return players;
    for (size_t i = 0; i < poses.size(); ++i) {
        engine::GameObject& player = engine::GameObject::Instantiate(
            playerTemplate, poses[i], glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
        players[i] = player.GetComponent<PlayerController>();
    }
    return players;
}

}  // namespace lockstep

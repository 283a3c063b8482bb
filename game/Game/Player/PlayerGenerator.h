#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace lockstep {

class PlayerController;

/// Owns the node the players live under: replaces the previous stage's players with new ones.
class PlayerGenerator : public engine::Component {
  public:
    /// Setting: the player template.
    engine::Template playerTemplate;

    /// At each initialize: asks for the old players' destruction (they go at the end of the
    /// frame) and spawns one player per position, with the identity rotation, under this
    /// object. Entry i is the new player i's controller, or null if the template has none.
    std::vector<PlayerController*> GeneratePlayer(const std::vector<glm::vec3>& poses);
};

}  // namespace lockstep

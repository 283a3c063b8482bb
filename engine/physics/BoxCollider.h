#pragma once

#include "engine/core/Component.h"

namespace engine {

/// A box-shaped collision volume around its object's mesh. Only the switch matters so far:
/// the inherited enabled flag says whether the box takes part in collisions.
class BoxCollider : public Component {};

}  // namespace engine

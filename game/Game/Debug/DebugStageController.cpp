/*
 * Destroys its own object on waking, which takes the children along.
 */
#include "game/Game/Debug/DebugStageController.h"

#include "engine/core/GameObject.h"

namespace lockstep {

void DebugStageController::Awake() {
    engine::GameObject::Destroy(gameObject());
}

}  // namespace lockstep

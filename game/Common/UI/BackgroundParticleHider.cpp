/*
 * Switches the shared background particles off once, when its scene starts.
 */
#include "game/Common/UI/BackgroundParticleHider.h"

#include "game/Common/UI/BackgroundParticleController.h"

namespace lockstep {

void BackgroundParticleHider::Start() {
    BackgroundParticleController::HideBackground();
}

}  // namespace lockstep

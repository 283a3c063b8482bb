#include "game/VibrationController.h"

namespace lockstep {

void VibrationController::Vibrate(VibStrength /*strength*/) {}

}  // namespace lockstep

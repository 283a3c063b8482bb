/*
 * Turns a strength into a buzz length and passes it to the platform's vibration service, unless
 * the player has switched vibration off.
 */
#include "game/VibrationController.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Vibration.h"
#include "game/Common/Settings/PlayerSettings.h"

namespace lockstep {

void VibrationController::Vibrate(VibStrength strength) {
    if (!PlayerSettings::VibrationOn()) return;
    // A value that is neither Strong nor Medium gets the weak 15 ms.
    const int milliseconds = strength == VibStrength::Strong   ? STRONG_MS
                             : strength == VibStrength::Medium ? MEDIUM_MS
                                                               : WEAK_MS;
    engine::Runtime::Current().Service<engine::Vibration>().Vibrate(milliseconds);
}

}  // namespace lockstep

#pragma once

#include "engine/core/RuntimeService.h"

namespace lockstep {

/// Choices a front end turns on for one run (--reduced-motion and --colour-aid, the page's
/// ?vibrate), set before the first scene. They add to the stored choices and are not saved:
/// only the player's own change in the settings is.
struct SettingOverrides : engine::RuntimeService {
    bool reducedMotion = false;
    bool colourAid = false;
    bool vibration = false;
};

}  // namespace lockstep

#pragma once

#include "engine/core/RuntimeService.h"

namespace lockstep {

/// Display choices a front end turns on for one run (the desktop's --reduced-motion and
/// --colour-aid), set before the first scene. They add to the stored choices and are not saved:
/// only the player's own change in the settings is.
struct SettingOverrides : engine::RuntimeService {
    bool reducedMotion = false;
    bool colourAid = false;
};

}  // namespace lockstep

#pragma once

#include "engine/core/RuntimeService.h"

namespace engine {

/// The player's wish for less motion on screen, which animators follow from their next step:
/// a clip's moving tracks give way to its still ones. Only what is drawn changes; clip lengths,
/// events and transitions stay the same. The game keeps it in step with its own setting.
struct MotionPreference : RuntimeService {
    bool reduced = false;
};

}  // namespace engine

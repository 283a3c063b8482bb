#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/Common/Settings/PlayerSettings.h"
#include "game/Common/Settings/SettingOverrides.h"

namespace motiontest {

/// Gives a bare test scene the player's settings, with reduced motion on or off for the run,
/// as a front end's --reduced-motion does.
inline void UsePlayerSettings(engine::Runtime& runtime, bool reducedMotion) {
    runtime.Service<lockstep::SettingOverrides>().reducedMotion = reducedMotion;
    engine::GameObject::Create("PlayerSettings").AddComponent<lockstep::PlayerSettings>();
}

}  // namespace motiontest

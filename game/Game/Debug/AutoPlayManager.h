#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// The place of an automatic player in the game scene. It stays idle: it subscribes to
/// nothing and changes nothing, so every stage is played by the user's taps alone.
class AutoPlayManager : public engine::Component {};

}  // namespace lockstep

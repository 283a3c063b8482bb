#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace lockstep {

/// On the house advertisement's full-screen backdrop: takes every press on it and does
/// nothing, so no tap reaches the game beneath while the advertisement is up.
// TODO(ui): drop this for Image::SetRaycastTarget(true) on the backdrop once engine/ui has it.
class HouseAdScreen : public engine::Component, public engine::PointerHandler {};

}  // namespace lockstep

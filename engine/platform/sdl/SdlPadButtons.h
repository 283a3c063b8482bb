#pragma once

#include <optional>

#include <SDL.h>

#include "engine/platform/PadInput.h"

namespace engine {

/// The pad buttons the game answers to, as SDL's game controller API numbers them.
class SdlPadButtons {
  public:
    /// SDL's number of the button.
    static SDL_GameControllerButton ToSdl(PadButton button);
    /// The button SDL's number stands for; nothing for those the game leaves alone.
    static std::optional<PadButton> FromSdl(Uint8 button);
};

}  // namespace engine

#pragma once

#include <memory>
#include <string>

#include <SDL.h>

#include "engine/platform/PadInput.h"

namespace engine {

/// A synthetic game controller in SDL's own joystick list, for scripted runs: its buttons go
/// down and up when told, and the game sees them through the same controller events as a real
/// pad's.
class SdlVirtualPad : public PadInput {
  public:
    /// Attaches one; needs SDL's game controller subsystem. Null, with `error` set, when SDL
    /// refuses.
    static std::unique_ptr<SdlVirtualPad> Attach(std::string& error);
    ~SdlVirtualPad() override;
    SdlVirtualPad(const SdlVirtualPad&) = delete;
    SdlVirtualPad& operator=(const SdlVirtualPad&) = delete;

    void SetButton(PadButton button, bool down) override;

  private:
    explicit SdlVirtualPad(SDL_Joystick* joystick) : joystick(joystick) {}

    SDL_Joystick* joystick;
};

}  // namespace engine

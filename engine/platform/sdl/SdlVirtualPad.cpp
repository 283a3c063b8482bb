/*
 * Registers a virtual joystick with SDL, holds it open and writes button states to it, numbered
 * through SdlPadButtons. The open handle is the object's only tie to its device, so the destructor
 * works back from it.
 */
#include "engine/platform/sdl/SdlVirtualPad.h"

#include "engine/platform/sdl/SdlPadButtons.h"

namespace engine {

std::unique_ptr<SdlVirtualPad> SdlVirtualPad::Attach(std::string& error) {
    // A controller's layout: its buttons and axes numbered as SDL's controller enums, which
    // SDL maps one to one.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!joystick) {
        error = std::string("no synthetic pad: ") + SDL_GetError();
        // Attached but not opened: no object will exist to detach it later. SDL's error text is
        // already copied by now.
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    return std::unique_ptr<SdlVirtualPad>(new SdlVirtualPad(joystick));
}

SdlVirtualPad::~SdlVirtualPad() {
    // Read while the handle is still open. Detaching takes a device index, which can shift as
    // joysticks come and go, so the loop looks up the current one by this id.
    const SDL_JoystickID id = SDL_JoystickInstanceID(joystick);
    SDL_JoystickClose(joystick);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == id) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
}

void SdlVirtualPad::SetButton(PadButton button, bool down) {
    SDL_JoystickSetVirtualButton(joystick, SdlPadButtons::ToSdl(button), down ? 1 : 0);
}

}  // namespace engine

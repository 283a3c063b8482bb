#include "engine/platform/sdl/SdlVirtualPad.h"

namespace engine {

namespace {

SDL_GameControllerButton ControllerButton(PadButton button) {
    switch (button) {
        case PadButton::A:
            return SDL_CONTROLLER_BUTTON_A;
        case PadButton::B:
            return SDL_CONTROLLER_BUTTON_B;
        case PadButton::X:
            return SDL_CONTROLLER_BUTTON_X;
        case PadButton::Y:
            return SDL_CONTROLLER_BUTTON_Y;
        case PadButton::Start:
            return SDL_CONTROLLER_BUTTON_START;
        case PadButton::Back:
            return SDL_CONTROLLER_BUTTON_BACK;
        case PadButton::Up:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case PadButton::Down:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case PadButton::Left:
            return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
        case PadButton::Right:
            return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

std::unique_ptr<SdlVirtualPad> SdlVirtualPad::Attach(std::string& error) {
    // A controller's layout: its buttons and axes numbered as SDL's controller enums, which
    // SDL maps one to one.
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (!joystick) {
        error = std::string("no synthetic pad: ") + SDL_GetError();
        if (index >= 0) SDL_JoystickDetachVirtual(index);
        return nullptr;
    }
    return std::unique_ptr<SdlVirtualPad>(new SdlVirtualPad(joystick));
}

SdlVirtualPad::~SdlVirtualPad() {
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
    SDL_JoystickSetVirtualButton(joystick, ControllerButton(button), down ? 1 : 0);
}

}  // namespace engine

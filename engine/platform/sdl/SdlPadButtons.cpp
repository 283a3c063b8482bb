/*
 * Translates between the game's pad buttons and SDL's controller button numbers through one table,
 * searched from the top in either direction, so a row added there serves both lookups.
 */
#include "engine/platform/sdl/SdlPadButtons.h"

namespace engine {

namespace {

constexpr struct {
    PadButton button;
    SDL_GameControllerButton sdl;
} BUTTONS[] = {
    {PadButton::A, SDL_CONTROLLER_BUTTON_A},
    {PadButton::B, SDL_CONTROLLER_BUTTON_B},
    {PadButton::X, SDL_CONTROLLER_BUTTON_X},
    {PadButton::Y, SDL_CONTROLLER_BUTTON_Y},
    {PadButton::Start, SDL_CONTROLLER_BUTTON_START},
    {PadButton::Back, SDL_CONTROLLER_BUTTON_BACK},
    {PadButton::Up, SDL_CONTROLLER_BUTTON_DPAD_UP},
    {PadButton::Down, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    {PadButton::Left, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
    {PadButton::Right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};

}  // namespace

SDL_GameControllerButton SdlPadButtons::ToSdl(PadButton button) {
    for (const auto& entry : BUTTONS) {
        if (entry.button == button) return entry.sdl;
    }
    return SDL_CONTROLLER_BUTTON_INVALID;
}

// Takes the number as a raw byte, so one without a row, such as a shoulder button's, gives nothing
// rather than some default button.
std::optional<PadButton> SdlPadButtons::FromSdl(Uint8 button) {
    for (const auto& entry : BUTTONS) {
        if (entry.sdl == button) return entry.button;
    }
    return std::nullopt;
}

}  // namespace engine

#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Template.h"

namespace engine {
class GameObject;
}

namespace lockstep {

/// The mute button of the title and pause screens: a dark disc with a white speaker that
/// shows sound on (with waves) or off (with a cross), drawn by code.
class MuteButtonTemplates {
  public:
    MuteButtonTemplates() = delete;

    /// The name players, tests and tools press.
    static constexpr const char* MUTE_BUTTON = "MuteButton";
    /// The icons' sprite names.
    static constexpr const char* SOUND_ON_SPRITE = "SoundOn";
    static constexpr const char* SOUND_OFF_SPRITE = "SoundOff";
    /// Width and height in canvas pixels.
    static constexpr float SIZE = 150.0f;

    /// The button as a template (its root is a UI element of SIZE, centred on its anchor).
    static engine::Template MuteButton();
    /// Builds the button below `parent`, its centre `offset` canvas pixels from the point
    /// `anchor` (fractions) of the parent's rectangle.
    static engine::GameObject& AddTo(engine::GameObject& parent, glm::vec2 anchor,
                                     glm::vec2 offset);
    /// Adds the icon `sprite` names (SOUND_ON_SPRITE or SOUND_OFF_SPRITE) to the current
    /// runtime's sprite library unless it holds it already; the button calls it before showing
    /// an icon, so one never shown is never drawn.
    static void RegisterSprite(const std::string& sprite);
};

}  // namespace lockstep

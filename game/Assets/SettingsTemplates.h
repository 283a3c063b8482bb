#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Color.h"

namespace engine {
class GameObject;
}

namespace lockstep {

/// The settings list the title's info window and the pause screen share: one row per setting
/// the device offers, in a column from the top, each row a label, the word ON or OFF and a
/// switch, pressed anywhere on the row.
class SettingsTemplates {
  public:
    SettingsTemplates() = delete;

    /// The names players, tests and tools press.
    static constexpr const char* SETTINGS_LIST = "SettingsList";
    static constexpr const char* SOUND_SWITCH = "SoundSwitch";
    static constexpr const char* MUSIC_SWITCH = "MusicSwitch";
    static constexpr const char* REDUCED_MOTION_SWITCH = "ReducedMotionSwitch";
    static constexpr const char* COLOUR_AID_SWITCH = "ColourAidSwitch";
    static constexpr const char* VIBRATION_SWITCH = "VibrationSwitch";

    /// A row's size in canvas pixels, and the distance from one row's middle to the next.
    static constexpr float ROW_WIDTH = 760;
    static constexpr float ROW_HEIGHT = 104;
    static constexpr float ROW_PITCH = 116;

    /// The colours of the list on its ground.
    struct Look {
        engine::Color ink;       // the labels and the ON/OFF word
        engine::Color trackOn;   // the switch's track when on
        engine::Color trackOff;  // and when off
    };
    /// On the cream of the front end's windows.
    static Look OnCream();
    /// On the pause screen's dark backdrop.
    static Look OnNight();

    /// Builds the list below `parent`, the middle of its top edge `top` canvas pixels from the
    /// point `anchor` (fractions) of the parent's rectangle; ROW_PITCH tall per row.
    static engine::GameObject& AddTo(engine::GameObject& parent, glm::vec2 anchor, glm::vec2 top,
                                     const Look& look);
    /// How tall the list is on this device (vibration is offered only where it can vibrate).
    static float Height();
};

}  // namespace lockstep

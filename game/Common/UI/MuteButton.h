#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Image;
}

namespace lockstep {

/// A button that shows and flips the mute choice: its icon shows sound off whenever nothing is
/// heard (muted, or both sound switches off) and follows MuteController wherever that changes
/// (the M key, another button, the switches). Sits next to an engine Button whose
/// click the scene wires to Toggle; it is not an animated button and never takes the button
/// lock, so it works during the screens' entrances.
class MuteButton : public engine::Component {
  public:
    /// Settings: the icon image and the sprites it shows for sound on and sound off.
    engine::Handle<engine::Image> icon;
    std::string soundOnSprite;
    std::string soundOffSprite;
    /// Called with a sprite's name each time the icon is about to show it, so a sprite is made
    /// only once something shows it; may be empty.
    std::function<void(const std::string& sprite)> prepareSprite;

    /// The click: mutes or unmutes.
    void Toggle();

  protected:
    /// Shows the current choice and follows it from now on (the services wake first).
    void Awake() override;

  private:
    void Show(bool silent);
};

}  // namespace lockstep

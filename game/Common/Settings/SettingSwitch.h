#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerHandler.h"

namespace engine {
class Image;
class RectTransform;
class Text;
template <class T>
class ObservableValue;
}  // namespace engine

namespace lockstep {

/// One row of the settings list: a label and a switch showing its setting's state by the
/// knob's side and the word ON or OFF, not by colour alone. A click flips the setting through
/// the service that keeps it; the row follows the setting wherever else it changes (the mute
/// key, the other screen's list). It takes no button lock, so it can be flipped over and over.
class SettingSwitch : public engine::Component, public engine::PointerHandler {
  public:
    enum class Setting { Effects, Music, ReducedMotion, ColourAid, Vibration };

    /// Scale of the row while pressed, as the animated buttons grow.
    static constexpr float PRESS_SCALE = 1.05f;
    /// Seconds of the knob's slide (a jump with reduced motion).
    static constexpr double KNOB_SLIDE_DURATION = 0.12;
    static constexpr float SE_VOLUME = 0.8f;
    static constexpr int SE_PRIORITY = 128;

    /// Whether the setting is on now; off where its service is missing.
    static bool IsOn(Setting setting);
    /// Sets the setting through its service (which saves it).
    static void Set(Setting setting, bool on);
    /// Whether this device offers the setting: vibration only where it can vibrate.
    static bool Offered(Setting setting);

    /// Settings, from the template: which setting, the knob and its x when on (the negative
    /// when off), the track and its colours, the ON/OFF word.
    Setting setting = Setting::Effects;
    engine::Handle<engine::RectTransform> knob;
    float knobOnX = 0;
    engine::Handle<engine::Image> track;
    engine::Color trackOn;
    engine::Color trackOff;
    engine::Handle<engine::Text> state;

    /// The click: flips the setting and clicks with "infoButton".
    void Flip();
    /// A press grows the row at once, the release gives its size back.
    void OnPointerDown() override;
    void OnPointerUp() override;

  protected:
    /// Shows the setting and follows it from now on (the services wake first).
    void Awake() override;

  private:
    static const engine::ObservableValue<bool>* Value(Setting setting);
    void Show(bool on, bool slide);

    engine::Tween slideTween;
};

}  // namespace lockstep

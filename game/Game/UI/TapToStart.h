#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace lockstep {

/// The tap-to-start prompt: pulses while the stage waits, and turns the first tap into the
/// start of play at the next timing tick.
class TapToStart : public engine::Component {
  public:
    /// Seconds for one half of the pulse.
    static constexpr float FADE_DURATION = 2.0f;
    /// The prompt's colour on light backgrounds; on dark ones it is white.
    static constexpr engine::Color DARK_INK{0.16f, 0.17f, 0.2f, 1};

    /// Dark ink or white, whichever stands out more against `background` (alpha ignored).
    static engine::Color PromptColor(engine::Color background);

  protected:
    void Awake() override;

  private:
    void StopFade();
    void SetAlpha(float alpha);

    engine::Image* image = nullptr;
    engine::Tween fadeTweener;
};

}  // namespace lockstep

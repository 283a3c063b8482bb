#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandler.h"

namespace lockstep {

/// The house advertisement's close button: dim and deaf for its first CLOSE_DELAY seconds,
/// then a release on it closes the advertisement on screen.
class HouseAdCloseButton : public engine::Component, public engine::PointerHandler {
  public:
    static constexpr double CLOSE_DELAY = 1.0;
    /// Alpha of the button before it answers.
    static constexpr float WAITING_ALPHA = 0.3f;

    /// True once the button answers.
    bool answering() const { return isAnswering; }

    void OnPointerUp() override;

  protected:
    void Awake() override;

  private:
    void SetAlpha(float alpha);

    bool isAnswering = false;
};

}  // namespace lockstep

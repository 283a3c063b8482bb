#pragma once

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "engine/ui/PointerHandler.h"

namespace lockstep {

/// Turns presses on the play area into taps: a press only sets a flag, and the next per-frame
/// step publishes one tap, so several presses within a frame count as one.
class InputListener : public engine::Component, public engine::PointerHandler {
  public:
    /// One event per delivered tap, shared by every scene.
    static engine::Observable<> OnTapEvent();
    /// Publishes a tap at once, inside the call, without touching any listener.
    static void DebugTap();

    void OnPointerDown() override { isTap = true; }
    /// The pad's face buttons tap it while nothing covers it.
    FocusRole focusRole() const override { return FocusRole::PlayArea; }

  protected:
    void Awake() override;

  private:
    bool isTap = false;
};

}  // namespace lockstep

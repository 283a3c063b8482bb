#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace engine {
class Animator;
}

namespace lockstep {

/// The retry screen: its animation restarts at each activation, its clips call the sound cues
/// and, last, OnRetryEnd, which reloads the saved stage and removes the screen.
class RetryCanvasController : public engine::Component, public engine::AnimationEventReceiver {
  public:
    static constexpr int SE_PRIORITY = 128;

    /// Animation events: the sound cues (OnHideSE deliberately silent).
    void OnShowSE();
    void OnExpandSE();
    void OnRippleSE();
    void OnHideSE();
    /// Animation event, last: loads the saved stage again; then the canvas goes.
    void OnRetryEnd();

  protected:
    void Awake() override;
    void OnEnable() override;

  private:
    void PlaySE(const char* name, float volume) const;

    engine::Handle<engine::Animator> animator;
};

}  // namespace lockstep

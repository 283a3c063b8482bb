#pragma once

#include "engine/core/Component.h"
#include "engine/core/Template.h"

namespace lockstep {

/// What the back action (Escape, the phone's back key) means in the game scene: while the
/// stage waits for its first tap, the game pauses and the pause screen comes up; at any other
/// moment it does nothing (the on-screen back button is usable only while waiting too).
class BackActionController : public engine::Component {
  public:
    /// Setting: the pause screen, built at the scene's root each time it opens.
    engine::Template pauseCanvasTemplate;

  protected:
    void Awake() override;

  private:
    void OnBack();
};

}  // namespace lockstep

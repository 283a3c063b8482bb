#pragma once

#include "engine/core/Component.h"

namespace lockstep {

/// Makes the back action (Escape, the phone's back key) press and release the animated
/// button beside it, so it takes the way that button takes, with its animation and its lock.
/// While the button is inactive or disabled the back action does nothing here.
class BackActionButton : public engine::Component {
  protected:
    void Awake() override;

  private:
    void OnBack();
};

}  // namespace lockstep

#pragma once

#include "engine/core/RuntimeService.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// The mute toggle (the M key on the desktop), as one event the game gives its meaning to.
class MuteAction : public RuntimeService {
  public:
    /// Called by the input queue at the frame's platform-event step, in input order.
    void Publish() { toggles.OnNext(); }

    /// The current runtime's mute toggles.
    static Observable<> OnMute();

  private:
    Subject<> toggles;
};

}  // namespace engine

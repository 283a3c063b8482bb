#pragma once

#include "engine/core/RuntimeService.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// The back action (Escape on the desktop, the phone's back key on the web), as one event the
/// game gives its meaning to: the engine knows no button it stands for.
class BackAction : public RuntimeService {
  public:
    /// Called by the input queue at the frame's platform-event step, in input order.
    void Publish() { backs.OnNext(); }

    /// The current runtime's back actions.
    static Observable<> OnBack();

  private:
    Subject<> backs;
};

}  // namespace engine

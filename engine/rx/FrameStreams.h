#pragma once

#include <memory>

#include "engine/core/RuntimeService.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"

namespace engine {

/// The event streams one runtime's frame drives: the per-frame stream, published after the
/// components' Updates.
class FrameStreams : public RuntimeService {
  public:
    /// Called by the frame driver at step 3, after every Update: one item to each per-frame
    /// subscriber, in subscription order.
    void Publish() { everyUpdate.OnNext(); }

    /// This runtime's per-frame stream.
    Observable<> EveryUpdate() const { return everyUpdate.AsObservable(); }

    /// Expires when the runtime destroys its services, which it does before its timer queue;
    /// what lets rx timers tell whether their queue still exists.
    std::weak_ptr<const void> Lifetime() const { return lifetime; }

  private:
    Subject<> everyUpdate;
    std::shared_ptr<const bool> lifetime = std::make_shared<const bool>(true);
};

}  // namespace engine

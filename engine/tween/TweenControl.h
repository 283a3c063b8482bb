#pragma once

#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/tween/LoopType.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenManager.h"

namespace engine {

/// What Tween and Sequence handles share: a copyable id into the current runtime's
/// TweenManager. A default-constructed or stale handle is inert: every call does nothing and
/// the queries answer false. The setters return the handle, so calls chain.
template <class Self>
class TweenControl {
  public:
    /// Waits this many seconds (counted from the frame after creation) before starting.
    Self& SetDelay(double seconds) {
        if (TweenManager* m = Manager()) m->SetDelay(tweenId, seconds);
        return self();
    }
    /// Plays `count` cycles in all (-1: forever), restarting or going back and forth.
    Self& SetLoops(int count, LoopType type = LoopType::Restart) {
        if (TweenManager* m = Manager()) m->SetLoops(tweenId, count, type);
        return self();
    }
    /// Runs fn once when it ends by itself or through Complete, never on Kill.
    Self& OnComplete(std::function<void()> fn) {
        if (TweenManager* m = Manager()) m->SetOnComplete(tweenId, std::move(fn));
        return self();
    }
    /// Ends it (killed, no completion) once target, a GameObject or a component, is destroyed.
    Self& SetTarget(const Object& target) {
        if (TweenManager* m = Manager()) m->SetTarget(tweenId, target.GetObjectId());
        return self();
    }

    /// Stops where it stands, without completion. Safe from inside any tween callback.
    void Kill() const {
        if (TweenManager* m = Manager()) m->Kill(tweenId);
    }
    /// Jumps to the end and runs the completion (see TweenManager::Complete).
    void Complete() const {
        if (TweenManager* m = Manager()) m->Complete(tweenId);
    }
    /// True until killed or finished.
    bool IsActive() const {
        const TweenManager* m = Manager();
        return m && m->IsActive(tweenId);
    }
    /// Active, past its delay and not yet at its end.
    bool IsPlaying() const {
        const TweenManager* m = Manager();
        return m && m->IsPlaying(tweenId);
    }
    /// The id in the manager (unset for an empty handle).
    TweenId id() const { return tweenId; }

  protected:
    TweenControl() = default;
    explicit TweenControl(TweenId id) : tweenId(id) {}

    /// The current runtime's manager, or null when no runtime exists.
    static TweenManager* Manager() {
        return Runtime::HasCurrent() ? &Runtime::Current().Service<TweenManager>() : nullptr;
    }

  private:
    Self& self() { return static_cast<Self&>(*this); }

    TweenId tweenId;
};

}  // namespace engine

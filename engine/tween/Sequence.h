#pragma once

#include <functional>

#include "engine/tween/Tween.h"
#include "engine/tween/TweenControl.h"
#include "engine/tween/TweenId.h"

namespace engine {

/// Handle to a timeline of tweens and callbacks that plays as one. Build it in the frame that
/// creates it; a tween added to it is driven by it alone and reads its start value when the
/// sequence reaches it. Additions after the sequence has started, or of a tween that already
/// runs or sits in another sequence, are ignored.
class Sequence : public TweenControl<Sequence> {
  public:
    /// An empty handle ("no sequence").
    Sequence() = default;

    /// Starts a new, empty sequence in the current runtime.
    static Sequence Create();

    /// Places the tween at the current end of the sequence.
    Sequence& Append(Tween tween);
    /// Places the tween where the last appended, joined or inserted tween starts.
    Sequence& Join(Tween tween);
    /// Places the tween at `time` seconds from the start of the sequence.
    Sequence& Insert(double time, Tween tween);
    /// Lengthens the sequence by `seconds` of nothing.
    Sequence& AppendInterval(double seconds);
    /// Calls fn when the sequence reaches its current end.
    Sequence& AppendCallback(std::function<void()> fn);
    /// Calls fn when the sequence reaches `time` seconds.
    Sequence& InsertCallback(double time, std::function<void()> fn);

  private:
    explicit Sequence(TweenId id) : TweenControl(id) {}
};

}  // namespace engine

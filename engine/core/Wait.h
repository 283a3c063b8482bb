#pragma once

#include <functional>

namespace engine {

/// What a routine step asks for before its next step: the next frame, some seconds of game
/// time, a condition checked once per frame, or nothing more (the routine ends).
class Wait {
  public:
    enum class Kind { NextFrame, Seconds, Until, Done };

    /// Resume in the next frame.
    static Wait NextFrame() { return Wait(Kind::NextFrame); }
    /// Resume once this much game time has passed over the following frames.
    static Wait Seconds(double seconds) {
        Wait w(Kind::Seconds);
        w.waitSeconds = seconds;
        return w;
    }
    /// Resume in the first later frame in which the condition holds.
    static Wait Until(std::function<bool()> condition) {
        Wait w(Kind::Until);
        w.condition = std::move(condition);
        return w;
    }
    /// End the routine.
    static Wait Done() { return Wait(Kind::Done); }

    Kind kind() const { return waitKind; }
    double seconds() const { return waitSeconds; }
    bool Holds() const { return condition && condition(); }

  private:
    explicit Wait(Kind k) : waitKind(k) {}
    Kind waitKind;
    double waitSeconds = 0;
    std::function<bool()> condition;
};

}  // namespace engine

#pragma once

#include <cstdint>

namespace engine {

/// The runtime's game time: frames numbered from 1, time the sum of the frames' deltas.
class FrameClock {
  public:
    /// Slack for comparing sums of frame deltas with due times and lengths. Timers, routines,
    /// tweens, sounds and scripted input all use it, so things of one duration started in one
    /// frame end in one frame. It absorbs durations written as single-precision constants
    /// (0.2f is 3e-9 above 0.2; 0.53333336f for 32 frames of 1/60 s) and stays far below a frame.
    static constexpr double TOLERANCE = 1e-5;

    /// Starts frame `frameCount() + 1` lasting `delta` seconds.
    void BeginFrame(double delta) {
        frameDelta = delta;
        elapsed += delta;
        frames += 1;
    }
    double deltaTime() const { return frameDelta; }
    double time() const { return elapsed; }
    uint64_t frameCount() const { return frames; }
    /// When the event being delivered happened: the frame's time unless an EventMoment says
    /// it fell earlier inside the frame.
    double moment() const { return hasMoment ? momentTime : elapsed; }

  private:
    friend class EventMoment;
    double frameDelta = 0;
    double elapsed = 0;
    uint64_t frames = 0;
    bool hasMoment = false;
    double momentTime = 0;
};

}  // namespace engine

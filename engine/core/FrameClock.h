#pragma once

#include <cstdint>

namespace engine {

/// The runtime's game time: frames numbered from 1, time the sum of the frames' deltas.
class FrameClock {
  public:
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

#pragma once

namespace engine {

class Runtime;
class InputQueue;

/// Runs one frame of the runtime in the fixed order every backend shares.
class FrameDriver {
  public:
    FrameDriver(Runtime& runtime, InputQueue& input) : runtime(runtime), input(input) {}

    /// Advances the game by one frame of `delta` seconds (everything but drawing).
    void Step(double delta);
    /// The longest frame a measured clock may step (FramePacer): after a stall (a debugger, a
    /// hidden window) the game never leaps ahead.
    static constexpr double MAX_FRAME_DELTA = 1.0 / 3;

  private:
    Runtime& runtime;
    InputQueue& input;
};

}  // namespace engine

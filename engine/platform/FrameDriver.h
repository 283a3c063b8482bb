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
    /// The same for a frame measured on the wall clock: a stall (a debugger, a hidden window)
    /// counts as at most MAX_FRAME_DELTA, so the game never leaps ahead.
    void StepMeasured(double measured) {
        Step(measured < 0 ? 0 : measured < MAX_FRAME_DELTA ? measured : MAX_FRAME_DELTA);
    }

    static constexpr double MAX_FRAME_DELTA = 1.0 / 3;

  private:
    Runtime& runtime;
    InputQueue& input;
};

}  // namespace engine

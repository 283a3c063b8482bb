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

private:
    Runtime& runtime;
    InputQueue& input;
};

}  // namespace engine

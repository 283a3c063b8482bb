#pragma once

namespace engine {
class InputQueue;
}

namespace lockstep {

/// What the shared start-up asks of a front end's backend (a window, the headless runner, a
/// browser page) for a scripted run.
class FrontEndBackend {
  public:
    virtual ~FrontEndBackend() = default;

    /// The fixed frame time of a scripted run.
    virtual double frameDelta() const = 0;
    /// Where the script's presses go.
    virtual engine::InputQueue& input() = 0;
    /// Before the frame that will end at `frameEnd`: the backend's own events and pacing.
    /// False ends the run before that frame.
    virtual bool BeforeFrame(double frameEnd) = 0;
    /// Runs one frame of frameDelta, and shows it where there is a screen.
    virtual void Step() = 0;
    /// Ends the run as an application quit does (objects destroyed, store saved).
    virtual void Quit() = 0;
};

}  // namespace lockstep

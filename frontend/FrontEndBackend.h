#pragma once

#include <cstddef>
#include <filesystem>

#include "engine/platform/FileContents.h"
#include "engine/platform/InputQueue.h"

namespace engine {
class PadInput;
}  // namespace engine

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
    /// Where the script's pad buttons go, asked only when it has some; null: nowhere.
    virtual engine::PadInput* pad() { return nullptr; }
    /// Before the frame that will end at `frameEnd`: the backend's own events and pacing.
    /// False ends the run before that frame.
    virtual bool BeforeFrame(double frameEnd) = 0;
    /// Runs one frame of frameDelta, and shows it where there is a screen.
    virtual void Step() = 0;
    /// Ends the run as an application quit does (objects destroyed, store saved).
    virtual void Quit() = 0;
    /// A file dropped on the game now, as the platform's own drop brings it: here read within
    /// `maxBytes` and queued on the input; a window sends it through its own events.
    virtual void DropFile(const std::filesystem::path& file, size_t maxBytes) {
        input().Drop({file.filename().string(), engine::FileContents::Read(file, maxBytes)});
    }
};

}  // namespace lockstep

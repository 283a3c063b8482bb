#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/FrameDriver.h"
#include "engine/platform/InputQueue.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/headless/RecordingUrlOpener.h"

namespace engine {

/// The game without a window: frames of a fixed delta, scripted pointer input, and nothing
/// read from the wall clock, so a run with the same script is exactly repeatable.
class HeadlessApp {
  public:
    explicit HeadlessApp(double frameDelta = 1.0 / 60);
    ~HeadlessApp();

    Runtime& runtime() { return ownRuntime; }
    /// Where scripted presses and releases go; delivered at the next frame's first step.
    InputQueue& input() { return inputQueue; }
    double frameDelta() const { return delta; }
    /// The links the game asked to open, which a headless run only records.
    const std::vector<std::string>& openedLinks() const { return links->opened(); }

    /// Opens the preference store file (see DataDirectory for where it lives).
    void OpenPreferences(const std::filesystem::path& file, const Preferences::Names& names);
    /// Runs one frame of the fixed delta.
    void Step();
    /// Runs frames until the game time has reached `time` (within rounding).
    void RunUntil(double time);
    /// Ends the run as an application quit does: every object deactivated and destroyed, then
    /// the store saved. Idempotent.
    void Quit();

  private:
    Runtime ownRuntime;
    InputQueue inputQueue;
    FrameDriver driver{ownRuntime, inputQueue};
    RecordingUrlOpener* links;  // owned by the runtime's Links
    double delta;
    bool quit = false;
};

}  // namespace engine

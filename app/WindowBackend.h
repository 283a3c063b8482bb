#pragma once

#include <filesystem>
#include <ostream>

#include <SDL.h>

#include "engine/platform/sdl/SdlApp.h"
#include "frontend/FrontEndBackend.h"

namespace lockstep {

/// The desktop window as a scripted run's backend: ends when the window is closed or, with a
/// screenshot to take, at its moment (after writing it); keeps pace with the sound, and with
/// the wall clock when the run is watched rather than captured.
class WindowBackend : public FrontEndBackend {
  public:
    /// Empty `screenshot`: none. With LOCKSTEP_REPORT_SOUND set, writes each frame's game
    /// time and sound queue depth to `err` after its mix; with LOCKSTEP_REPORT_HEAP, the
    /// allocator's bytes in use just before the screenshot.
    WindowBackend(engine::SdlApp& app, double delta, std::filesystem::path screenshot, double at,
                  std::ostream& err);

    double frameDelta() const override { return delta; }
    engine::InputQueue& input() override { return app.input(); }
    /// SDL's synthetic pad, so a script's pad buttons take a real pad's way in.
    engine::PadInput* pad() override { return app.virtualPad(); }
    bool BeforeFrame(double frameEnd) override;
    void Step() override;
    void Quit() override { app.Quit(); }
    /// Through the window's event queue, read there within the window's own bound.
    void DropFile(const std::filesystem::path& file, size_t) override { app.PushDropEvent(file); }

    /// 0, or 1 when the screenshot could not be written.
    int status() const { return exitStatus; }

  private:
    engine::SdlApp& app;
    double delta;
    std::filesystem::path screenshot;
    double at;
    std::ostream& err;
    Uint64 start = SDL_GetPerformanceCounter();
    int exitStatus = 0;
    /// Writes each frame's game time and sound queue depth after its mix (latency
    /// measurements); null: nowhere.
    std::ostream* soundReport = nullptr;
    /// Where the allocator's bytes in use go just before the screenshot (memory reports); null:
    /// nowhere.
    std::ostream* heapReport = nullptr;
};

}  // namespace lockstep

/*
 * Drives the window one fixed delta at a time: BeforeFrame decides whether to go on and waits as
 * needed, then Step advances, reports and draws.
 */
#include "WindowBackend.h"

#include <cstdlib>

#include "engine/core/FrameClock.h"
#include "engine/platform/sdl/HeapInUse.h"

namespace lockstep {

WindowBackend::WindowBackend(engine::SdlApp& app, double delta, std::filesystem::path screenshot,
                             double at, std::ostream& err)
    : app(app), delta(delta), screenshot(std::move(screenshot)), at(at), err(err) {
    if (std::getenv("LOCKSTEP_REPORT_SOUND")) soundReport = &err;
    if (std::getenv("LOCKSTEP_REPORT_HEAP")) heapReport = &err;
}

bool WindowBackend::BeforeFrame(double frameEnd) {
    // Tested before polling and stepping, so the picture is taken of the game before it moves past
    // the requested time. The tolerance absorbs rounding in the summed deltas.
    if (!screenshot.empty() && app.runtime().clock().time() + engine::FrameClock::TOLERANCE >= at) {
        if (heapReport) *heapReport << "heap in use " << engine::HeapInUse::Bytes() << " bytes\n";
        exitStatus = app.SaveScreenshot(err) ? 0 : 1;
        return false;
    }
    if (!app.PollEvents()) return false;
    // In step with the sound when there is some; a run to be watched keeps to the clock.
    app.PaceToAudio(delta);
    if (screenshot.empty()) {
        // The frame's start, in seconds since construction. If it is due at 0.50 and now is 0.49,
        // this sleeps about 10 ms; a late frame doesn't sleep.
        const double due = frameEnd - delta;
        const double now = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
        if (due > now) SDL_Delay(static_cast<Uint32>((due - now) * 1000));
    }
    return true;
}

void WindowBackend::Step() {
    app.Step(delta);
    if (soundReport) {
        *soundReport << "sound t=" << app.runtime().clock().time()
                     << " queued=" << app.queuedSoundFrames()
                     << " starved=" << app.starvedSoundFrames() << " late=" << app.lateSoundFrames()
                     << "\n";
    }
    app.RenderAndPresent();
}

}  // namespace lockstep

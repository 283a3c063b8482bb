#include "engine/platform/FramePacer.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/FrameDriver.h"

namespace engine {

FramePacer::FramePacer(double displayPeriod, std::optional<SoundClock> sound)
    : period(displayPeriod), sound(sound) {}

std::optional<double> FramePacer::NextDelta(double now, bool suspended, int64_t queuedFrames) {
    if (suspended) return std::nullopt;
    const double measured = std::max(0.0, now - last);
    last = now;
    double delta = std::abs(measured - period) < SNAP_TOLERANCE ? period : measured;
    if (sound && measured < 2 * period) {
        // A frame slower than the display (a busy machine) lets the device drain its queue:
        // step the game time it played meanwhile, so the game neither slows down nor runs
        // the sound dry.
        const auto rate = static_cast<double>(sound->sampleRate);
        const double drained = static_cast<double>(sound->latencyFrames - queuedFrames) / rate;
        delta =
            drained > period + static_cast<double>(sound->bufferFrames) / rate ? drained : period;
    }
    return std::min(delta, FrameDriver::MAX_FRAME_DELTA);
}

bool FramePacer::MustWaitForSound(int64_t queuedFrames, double delta) const {
    if (!sound) return false;
    const auto frames = static_cast<int64_t>(std::llround(delta * sound->sampleRate));
    return queuedFrames + frames > sound->latencyFrames;
}

double FramePacer::IdleAfter(double spent) const {
    return !sound && spent < period / 2 ? period - spent : 0;
}

}  // namespace engine

#pragma once

#include <cstdint>
#include <optional>

namespace engine {

/// How much game time each interactive frame steps. With sound, the device's clock sets the
/// pace: frames of one display period, so the game's ticks fall on evenly spaced samples, and
/// after a slow frame (the device played more than a period and one of its buffers) the time
/// it played meanwhile. Without sound, the time measured
/// on the wall clock, snapped to the display's period when within its jitter.
class FramePacer {
  public:
    /// The sound device's clock: its sample rate, how far the game's time is kept ahead of
    /// what it has taken right after a frame, and how many frames it takes at a time (what it
    /// played since the last frame is only known to that many).
    struct SoundClock {
        int sampleRate = 48000;
        int64_t latencyFrames = 0;
        int64_t bufferFrames = 0;
    };

    /// A measured frame this close to the display's period is taken as exactly one period.
    static constexpr double SNAP_TOLERANCE = 0.002;

    /// `sound` empty: no device, the wall clock paces.
    FramePacer(double displayPeriod, std::optional<SoundClock> sound);

    double displayPeriod() const { return period; }
    /// From the next frame on, the sound device's clock sets the pace (it opened late).
    void SetSound(SoundClock clock) { sound = clock; }

    /// Where the clock (seconds, any origin) stands before the first frame.
    void Start(double now) { last = now; }
    /// The delta of the frame that begins at `now`, with the game's time `queuedFrames` ahead
    /// of what the sound device has taken (below 0: behind it); nothing while `suspended`
    /// (minimised: the first frame back measures the whole gap). A stall counts as at most
    /// FrameDriver::MAX_FRAME_DELTA.
    std::optional<double> NextDelta(double now, bool suspended, int64_t queuedFrames);
    /// Before a frame of `delta`: its end would be further ahead of what the sound device has
    /// taken than the lead.
    bool MustWaitForSound(int64_t queuedFrames, double delta) const;
    /// After a frame without sound that took `spent`: the seconds to sleep so as not to spin
    /// faster than the display (0 when the swap already waited for it).
    double IdleAfter(double spent) const;

  private:
    double period;
    std::optional<SoundClock> sound;
    double last = 0;
};

}  // namespace engine

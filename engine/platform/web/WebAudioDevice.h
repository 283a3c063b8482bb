#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The browser's sound output: a Web Audio context playing each frame's samples as a buffer
/// scheduled right after the previous one, so the mixer's stream plays without gaps on the
/// context's own sample clock, LATENCY_FRAMES behind the game time it stands for. Browsers
/// let a page start sound only during a gesture: Open belongs in a press's event handler.
class WebAudioDevice : public AudioDevice {
  public:
    /// The depth of the schedule right after a frame's samples arrive (50 ms at 48 kHz): a
    /// 60 Hz frame's samples plus room for a late animation frame.
    static constexpr int LATENCY_FRAMES = 2400;
    /// How far the schedule may run ahead of LATENCY_FRAMES before a frame's samples are
    /// dropped to pull it back.
    static constexpr int MAX_EXTRA_FRAMES = 2400;

    /// Makes (or resumes) the page's audio context. Null when the browser has no Web Audio.
    static std::unique_ptr<WebAudioDevice> Open();

    int sampleRate() const override { return rate; }
    /// Schedules a frame's samples after those before; a schedule that ran dry (start, a
    /// hidden page) starts again LATENCY_FRAMES ahead of the context's clock.
    void Submit(std::span<const float> stereoSamples) override;
    /// Frames scheduled and not yet played.
    int64_t queuedFrames() const;
    /// Called on every press: a context the browser suspended (no gesture yet, a hidden
    /// page) is resumed.
    void Resume();

  private:
    explicit WebAudioDevice(int rate) : rate(rate) {}

    int rate;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <ostream>
#include <span>
#include <vector>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The SDL audio output: 48 kHz stereo float in small buffers, fed by the mixer through a queue
/// kept LATENCY_FRAMES deep, so every sample is heard that fixed time after the game time it
/// stands for.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int RATE = 48000;
    /// What the device takes from the queue at a time (5.3 ms).
    static constexpr int BUFFER_FRAMES = 256;
    /// Depth of the queue right after a frame's samples arrive, and so the delay from a frame's
    /// game time to its sound (33 ms): a 60 Hz frame's 800 frames, which must be queued before
    /// the device needs them, plus 16.7 ms for the device taking BUFFER_FRAMES at a time and
    /// for a late frame (less ran dry under a loaded machine's stalls).
    static constexpr int LATENCY_FRAMES = 1600;
    /// How far the queue may run ahead of LATENCY_FRAMES (a game running faster than the
    /// device) before the oldest new samples are dropped to pull it back.
    static constexpr int MAX_EXTRA_FRAMES = 2400;

    /// Opens the default output device and starts it, from any thread. Null, with a one-line
    /// `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    int sampleRate() const override { return RATE; }
    /// Queues a frame's samples; an empty queue (start, or the device ran dry) is first filled
    /// with silence to the latency, a queue too far ahead loses the oldest of these samples.
    void Submit(std::span<const float> stereoSamples) override;
    /// Frames waiting to be played.
    int64_t queuedFrames() const;

  private:
    explicit SdlAudioDevice(SDL_AudioDeviceID id) : device(id) {}

    SDL_AudioDeviceID device;
    std::vector<float> silence;
};

}  // namespace engine

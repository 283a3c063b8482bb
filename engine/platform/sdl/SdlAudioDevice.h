#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The SDL audio output: 48 kHz stereo float, pulling the mixer's samples from SDL's audio
/// callback a small buffer at a time, so the sound waits only for the frame that makes it and
/// that one buffer.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int RATE = 48000;
    /// What the device takes at a time (5.3 ms).
    static constexpr int BUFFER_FRAMES = 256;
    /// Frames beyond a frame's and a buffer's the mixer keeps ahead of the device, for the
    /// game thread waking late after a buffer was taken (2 ms).
    static constexpr int MARGIN_FRAMES = 96;

    /// Opens the default output device and starts it, from any thread; silent until a mixer
    /// connects. Null, with a one-line `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

    /// The frames the mixer must hold right after a frame of `framePeriod` seconds so the
    /// device never runs dry before the next: the frame's own, one buffer and the margin.
    /// This is the delay from a frame's game time to its sound.
    static int64_t LatencyFrames(double framePeriod);

    int sampleRate() const override { return RATE; }
    bool pulls() const override { return true; }
    /// Swaps the mixer the callback pulls from, between two of its calls.
    void Connect(Mixer* mixer) override;

  private:
    SdlAudioDevice() = default;
    static void SDLCALL Fill(void* self, Uint8* stream, int bytes);

    SDL_AudioDeviceID device = 0;
    Mixer* source = nullptr;  // read and written under SDL's lock of this device
};

}  // namespace engine

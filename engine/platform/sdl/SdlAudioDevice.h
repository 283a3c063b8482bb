#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <SDL.h>

#include "engine/audio/AudioDevice.h"

namespace engine {

/// The SDL audio output: 48 kHz stereo float, pulling the mixer's samples from SDL's audio
/// callback a small buffer at a time, kept just ahead of the game's time (LEAD_FRAMES), so a
/// sound waits only that lead and the buffer it is made into.
class SdlAudioDevice : public AudioDevice {
  public:
    static constexpr int RATE = 48000;
    /// What the device takes at a time (5.3 ms).
    static constexpr int BUFFER_FRAMES = 256;
    /// Frames beyond two buffers the game's time is kept ahead of the device, for the game
    /// thread waking late after a buffer was taken (2 ms).
    static constexpr int MARGIN_FRAMES = 96;
    /// How far the game's time is kept ahead of what the device has taken, right after a
    /// frame: a sound at the frame's time is made this much later, then heard once the buffer
    /// it is made into plays. Two buffers, since the device may take one while the frame runs,
    /// and the margin, so that sound still lands on its own sample (12.7 ms). The device plays
    /// on past the game's time until the next frame; sounds asked for at a tick further back
    /// in a frame than this begin at the first sample not yet made.
    static constexpr int LEAD_FRAMES = 2 * BUFFER_FRAMES + MARGIN_FRAMES;

    /// Opens the default output device and starts it, from any thread; silent until a mixer
    /// connects. Null, with a one-line `error`, when there is none.
    static std::unique_ptr<SdlAudioDevice> Open(std::string& error);
    ~SdlAudioDevice() override;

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

#include "engine/platform/sdl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <string>

namespace engine {

namespace {

constexpr int64_t BYTES_PER_FRAME = 2 * sizeof(float);

// ALSA prints its own complaints when there is no device; the game says so once itself. The
// device is opened beside the running game, whose own messages must not be lost, so ALSA's
// messages are turned off at their source rather than by closing standard error.
void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    // The library SDL loads for ALSA, if there is one; this program does not link it.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(IgnoreAlsaMessage);
    }
}

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::string& error) {
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return nullptr;
    }
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always renders this one format.
    const SDL_AudioDeviceID id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (id == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    SDL_PauseAudioDevice(id, 0);
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(id));
}

SdlAudioDevice::~SdlAudioDevice() {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int64_t SdlAudioDevice::queuedFrames() const {
    return static_cast<int64_t>(SDL_GetQueuedAudioSize(device)) / BYTES_PER_FRAME;
}

void SdlAudioDevice::Submit(std::span<const float> stereoSamples) {
    const auto frames = static_cast<int64_t>(stereoSamples.size() / 2);
    const int64_t queued = queuedFrames();
    if (queued == 0 && frames < LATENCY_FRAMES) {
        silence.assign(static_cast<size_t>(LATENCY_FRAMES - frames) * 2, 0.0f);
        SDL_QueueAudio(device, silence.data(), static_cast<Uint32>(silence.size() * sizeof(float)));
    }
    int64_t skip = 0;
    if (queued + frames > LATENCY_FRAMES + MAX_EXTRA_FRAMES) {
        skip = std::min(frames, queued + frames - LATENCY_FRAMES);
    }
    const std::span<const float> kept = stereoSamples.subspan(static_cast<size_t>(skip) * 2);
    if (!kept.empty()) {
        SDL_QueueAudio(device, kept.data(), static_cast<Uint32>(kept.size() * sizeof(float)));
    }
}

}  // namespace engine

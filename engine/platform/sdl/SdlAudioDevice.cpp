#include "engine/platform/sdl/SdlAudioDevice.h"

#include <dlfcn.h>

#include <cstring>
#include <span>

#include "engine/audio/Mixer.h"

namespace engine {

namespace {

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
    std::unique_ptr<SdlAudioDevice> opened(new SdlAudioDevice());
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BUFFER_FRAMES;
    want.callback = &SdlAudioDevice::Fill;
    want.userdata = opened.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts, so the mixer always renders this one format.
    opened->device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (opened->device == 0) {
        error = std::string("no audio device: ") + SDL_GetError();
        return nullptr;
    }
    SDL_PauseAudioDevice(opened->device, 0);
    return opened;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (device != 0) SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Connect(Mixer* mixer) {
    SDL_LockAudioDevice(device);
    source = mixer;
    SDL_UnlockAudioDevice(device);
}

void SDLCALL SdlAudioDevice::Fill(void* self, Uint8* stream, int bytes) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    if (!device->source) {
        std::memset(stream, 0, static_cast<size_t>(bytes));
        return;
    }
    // SDL hands over a buffer of the float format it was opened with.
    device->source->Pull(std::span<float>(reinterpret_cast<float*>(stream),
                                          static_cast<size_t>(bytes) / sizeof(float)));
}

}  // namespace engine

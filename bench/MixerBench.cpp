#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace {

constexpr int BUFFER = engine::SdlAudioDevice::BUFFER_FRAMES;

/// Pulls the mixer by hand, one device buffer at a time, as the audio callback does.
class BufferPuller : public engine::AudioDevice {
  public:
    int sampleRate() const override { return engine::AudioClip::SAMPLE_RATE; }
    bool pulls() const override { return true; }
    void Connect(engine::Mixer* value) override { mixer = value; }
    void Pull() { mixer->Pull(buffer); }

  private:
    engine::Mixer* mixer = nullptr;
    std::vector<float> buffer = std::vector<float>(2 * BUFFER);
};

// Sixteen looping sources at once, half of them resampled (a pitch other than 1), each
// iteration one device buffer: the game's hand-over of a window that long, then the pull
// that makes its samples. Only those two are timed, not the game's step around them. A
// game frame of 1/60 s covers about three buffers, so the hand-over is counted more often
// than the desktop pays it.
void BM_MixBuffer16(benchmark::State& state) {
    engine::HeadlessApp app(static_cast<double>(BUFFER) / engine::AudioClip::SAMPLE_RATE);
    for (int i = 0; i < 16; ++i) {
        std::vector<float> samples(engine::AudioClip::SAMPLE_RATE / 2);
        for (size_t s = 0; s < samples.size(); ++s) {
            samples[s] = 0.2f * std::sin(0.01f * static_cast<float>((i + 1) * s));
        }
        auto& source = engine::GameObject::Create("Source" + std::to_string(i))
                           .AddComponent<engine::AudioSource>();
        source.SetClip(std::make_shared<engine::AudioClip>("tone", std::move(samples)));
        source.SetLoop(true);
        source.SetPitch(i % 2 ? 1.5f : 1.0f);
        source.Play();
    }
    BufferPuller device;
    engine::Mixer mixer(device);
    // The mixer's lists, one for each window of its ring, grow in its first buffers and are
    // kept from then on.
    for (int i = 0; i < 32; ++i) {
        app.Step();
        mixer.Mix();
        device.Pull();
    }
    uint64_t allocs = 0;
    for (auto _ : state) {
        app.Step();
        const uint64_t before = AllocationCounter::Count();
        const auto start = std::chrono::steady_clock::now();
        mixer.Mix();
        device.Pull();
        const auto end = std::chrono::steady_clock::now();
        allocs += AllocationCounter::Count() - before;
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
    state.counters["allocs_per_buffer"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
    state.counters["buffer_frames"] = BUFFER;
}
BENCHMARK(BM_MixBuffer16)->Unit(benchmark::kMicrosecond)->UseManualTime();

}  // namespace

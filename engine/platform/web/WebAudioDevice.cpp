/*
 * Plays stereo samples through Web Audio by scheduling each submitted block to start exactly where
 * the previous one ends. The end of the queue is kept as a time on the context's clock, which
 * Submit moves forward and queuedFrames measures against the present. Open must have succeeded
 * first, since both read the page's context without checking for it.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <emscripten/emscripten.h>

// JavaScript, which the C++ layout would break.
// clang-format off
// The context and the time its next buffer starts live on the page's Module object.
EM_JS(int, lockstep_audio_open, (), {
    const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Context) return 0;
    if (!Module.lockstepAudio) {
        Module.lockstepAudio = {context : new Context({latencyHint : "interactive"}), next : 0};
    }
    Module.lockstepAudio.context.resume();
    return Module.lockstepAudio.context.sampleRate;
});

EM_JS(void, lockstep_audio_resume, (), {
    if (Module.lockstepAudio) Module.lockstepAudio.context.resume();
});

// Seconds still scheduled, turned into frames: an end 0.5 s ahead at 48000 Hz is 24000. After the
// queue has run dry the difference is negative and counts as 0.
EM_JS(double, lockstep_audio_queued, (), {
    const audio = Module.lockstepAudio;
    return Math.max(0, audio.next - audio.context.currentTime) * audio.context.sampleRate;
});

// A dry queue restarts `latency` frames from now: 480 at 48000 Hz is 10 ms. A block arriving with
// more than `most` frames queued is dropped and the end time stays put, so the delay cannot keep
// growing.
EM_JS(void, lockstep_audio_submit, (const float* samples, int frames, int latency, int most), {
    const audio = Module.lockstepAudio;
    const context = audio.context;
    const rate = context.sampleRate;
    const now = context.currentTime;
    if (audio.next < now) audio.next = now + latency / rate;
    if ((audio.next - now) * rate > most) return;
    const buffer = context.createBuffer(2, frames, rate);
    const left = buffer.getChannelData(0);
    const right = buffer.getChannelData(1);
    const from = samples >> 2;
    for (let i = 0; i < frames; ++i) {
        // Interleaved input: frame i has its left sample at 2i and its right at 2i + 1.
        left[i] = HEAPF32[from + 2 * i];
        right[i] = HEAPF32[from + 2 * i + 1];
    }
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    source.start(audio.next);
    audio.next += frames / rate;
});
// clang-format on

namespace engine {

std::unique_ptr<WebAudioDevice> WebAudioDevice::Open() {
    const int rate = lockstep_audio_open();
    if (rate <= 0) return nullptr;
    return std::unique_ptr<WebAudioDevice>(new WebAudioDevice(rate));
}

void WebAudioDevice::Resume() {
    lockstep_audio_resume();
}

int64_t WebAudioDevice::queuedFrames() const {
    return static_cast<int64_t>(lockstep_audio_queued());
}

void WebAudioDevice::Submit(std::span<const float> stereoSamples) {
    const auto frames = static_cast<int>(stereoSamples.size() / 2);
    // createBuffer throws on a length of zero.
    if (frames == 0) return;
    lockstep_audio_submit(stereoSamples.data(), frames, LATENCY_FRAMES,
                          LATENCY_FRAMES + MAX_EXTRA_FRAMES);
}

}  // namespace engine

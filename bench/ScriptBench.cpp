#include <benchmark/benchmark.h>

#include "engine/platform/InputQueue.h"
#include "engine/platform/ScriptedInput.h"

namespace {

constexpr int TAP_COUNT = 20000;
constexpr double DAY = 86400;
constexpr double FRAME = 1.0 / 60;

// One frame of a scripted run holding 20,000 taps spread over a day of game time: the cost a
// long script adds to every frame of a headless run. Each pass plays the day from its start.
void BM_ScriptedInputFrame(benchmark::State& state) {
    engine::ScriptedInput script;
    engine::InputQueue input;
    double end = DAY;  // forces a fresh script on the first pass
    for (auto _ : state) {
        if (end >= DAY) {
            state.PauseTiming();
            script = engine::ScriptedInput();
            input = engine::InputQueue();
            for (int i = 0; i < TAP_COUNT; ++i) script.AddPress(DAY * i / TAP_COUNT, "Pad");
            end = 0;
            state.ResumeTiming();
        }
        end += FRAME;
        script.QueueDue(input, end);
    }
}
BENCHMARK(BM_ScriptedInputFrame);

}  // namespace

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "bench/AllocationCounter.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int TWEEN_COUNT = 10000;
constexpr double FRAME = 1.0 / 60;

// One frame of 10,000 running float tweens (default ease, endless yoyos of different lengths,
// so none ends and each frame is the steady state).
void BM_TweenUpdate(benchmark::State& state) {
    engine::Runtime runtime;
    engine::TweenManager& manager = runtime.Service<engine::TweenManager>();
    std::vector<float> values(TWEEN_COUNT);
    for (int i = 0; i < TWEEN_COUNT; ++i) {
        float* v = &values[i];
        engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1.0 + i % 7)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // The first frame reads every start value; measure the frames after it.
    runtime.BeginFrame(FRAME);
    manager.Step(FRAME);

    // Counted around each frame alone, so the benchmark loop's own bookkeeping stays out.
    uint64_t allocations = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const uint64_t before = AllocationCounter::Count();
        runtime.BeginFrame(FRAME);
        manager.Step(FRAME);
        allocations += AllocationCounter::Count() - before;
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    const std::chrono::duration<double, std::nano> elapsed =
        std::chrono::steady_clock::now() - start;
    const double frames = static_cast<double>(state.iterations());
    state.counters["ns_per_tween"] = elapsed.count() / (frames * TWEEN_COUNT);
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
}
BENCHMARK(BM_TweenUpdate);

}  // namespace

/*
 * Times one headless app step over 1,000 objects that each work both in Update and on the
 * per-frame stream, and reports the mean allocations per frame.
 */
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/core/GameObject.h"
#include "engine/platform/headless/HeadlessApp.h"
#include "engine/rx/Sources.h"

namespace {

/// The typical game component: some work in Update and some on the per-frame stream.
class Spinner : public engine::Component {
  public:
    float angle = 0;
    int ticks = 0;

  protected:
    void Awake() override {
        // The lambda holds a raw `this`, so the subscription must not outlive the component that
        // AddTo ties it to.
        engine::EveryUpdate().Subscribe([this] { ++ticks; }).AddTo(*this);
    }
    void Update() override { angle += 1.5f; }
};

void BM_FrameStep(benchmark::State& state) {
    engine::HeadlessApp app;
    const int objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine::GameObject::Create("Spinner" + std::to_string(i)).AddComponent<Spinner>();
    }
    app.Step();  // Start everything; later frames are steady
    app.Step();
    // Read after both warm-up steps, so creating the objects and starting them stays out of the
    // average.
    const uint64_t before = AllocationCounter::Count();
    for (auto _ : state) app.Step();
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCounter::Count() - before) / frames;
    state.counters["objects"] = objects;
}
BENCHMARK(BM_FrameStep)->Arg(1000);

}  // namespace

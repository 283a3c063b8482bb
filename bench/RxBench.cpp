#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "AllocationCounter.h"
#include "engine/rx/Subject.h"

namespace {

constexpr int SUBSCRIBERS = 100;

// One item to 100 subscribers: the shape of a tick reaching every stage piece.
void BM_SubjectPublish(benchmark::State& state) {
    engine::Subject<int> subject;
    int64_t sum = 0;
    std::vector<engine::Subscription> subs;
    for (int i = 0; i < SUBSCRIBERS; ++i) {
        subs.push_back(subject.AsObservable().Subscribe([&sum](int v) { sum += v; }));
    }
    subject.OnNext(1);  // warm up

    const uint64_t allocationsBefore = AllocationCounter::Count();
    int item = 0;
    for (auto _ : state) {
        subject.OnNext(++item);
        benchmark::DoNotOptimize(sum);
    }
    const uint64_t allocations = AllocationCounter::Count() - allocationsBefore;

    const auto delivered = static_cast<double>(state.iterations()) * SUBSCRIBERS;
    state.SetItemsProcessed(static_cast<int64_t>(delivered));
    // Time per delivery, printed in seconds with an SI prefix (target: at most 20ns).
    state.counters["ns_per_subscriber"] =
        benchmark::Counter(delivered, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs_per_publish"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SubjectPublish);

}  // namespace

/*
 * Times two readers of the same stage file against each other. The bytes come from disk once,
 * before the loop, so only the parsing is measured, and the reader is a template argument, which
 * gives each registration its own instance of the benchmark.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "AllocationCounter.h"
#include "engine/platform/FileContents.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace {

using lockstep::StageFileLoader;

// Reading the shipped stage list, as every start does before its first frame: the direct
// reader (Parse) beside the whole document it stands in for (ParseDocument).
template <StageFileLoader::Result (*READ)(std::string_view, const std::string&)>
void BM_ShippedStageFile(benchmark::State& state) {
    const engine::FileContents file = engine::FileContents::Read(
        std::filesystem::path(LOCKSTEP_SOURCE_DIR) / StageFileLoader::DEFAULT_FILE,
        StageFileLoader::MAX_FILE_BYTES);
    const std::string name = "stages.json";
    uint64_t allocations = 0;
    for (auto _ : state) {
        // The count closes before the checks below and before `result` is destroyed, so it holds
        // what the read itself allocated.
        const uint64_t before = AllocationCounter::Count();
        const StageFileLoader::Result result = READ(file.bytes, name);
        allocations += AllocationCounter::Count() - before;
        if (!result.ok()) state.SkipWithError(result.error.c_str());
        // Uses the result, so the compiler cannot drop the parse as dead work.
        benchmark::DoNotOptimize(result.stages.GetStageCount());
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(allocations) /
                                                       static_cast<double>(state.iterations()));
}
BENCHMARK_TEMPLATE(BM_ShippedStageFile, StageFileLoader::Parse)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_ShippedStageFile, StageFileLoader::ParseDocument)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

// Any bytes as a stage file: either stages the game can build, within the loader's limits, or
// one short line naming the file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzCheck.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

using lockstep::StageData;
using lockstep::StageFileLoader;
using lockstep::fuzz::Require;

namespace {

// Both ends are allowed, because n steps join n + 1 places: with 5 steps an Idx of 5 passes and 6
// does not. Callers give 0 as the lowest place for check points and 1 for hover check points.
void RequirePlaces(const std::vector<lockstep::FloorGimmickData>& pieces, int lowest, int n) {
    for (const auto& piece : pieces) {
        Require(piece.Idx >= lowest && piece.Idx <= n, "a check point off its lane");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const StageFileLoader::Result result = StageFileLoader::Parse(text, "fuzz.json");
    // The direct reader reads what it takes as the whole document does, and hands on the rest.
    const StageFileLoader::Result document = StageFileLoader::ParseDocument(text, "fuzz.json");
    // Compared before the result is looked at, so refusals must match word for word as well as
    // accepted files.
    Require(result.error == document.error, "a message the document path does not give",
            result.error);
    // The loop below looks up the same ids in both results, which holds only once the counts are
    // equal.
    Require(result.stages.GetStageCount() == document.stages.GetStageCount(),
            "a stage count the document path does not give");
    for (int id = 0; id < result.stages.GetStageCount(); ++id) {
        Require(*result.stages.GetStageData(id) == *document.stages.GetStageData(id),
                "a stage the document path reads otherwise");
    }
    // From here on a file is either refused with one line or held to the limits below.
    if (!result.ok()) {
        lockstep::fuzz::RequireOneMessage(result.error, "fuzz.json: ");
        return 0;
    }
    const int count = result.stages.GetStageCount();
    Require(count >= 1 && static_cast<size_t>(count) <= StageFileLoader::MAX_STAGES,
            "a stage count outside the limit");
    for (int id = 0; id < count; ++id) {
        const StageData& stage = *result.stages.GetStageData(id);
        const size_t steps = stage.FirstDirections.size();
        Require(steps >= 1 && steps <= StageFileLoader::MAX_STEPS, "a lane outside the limit");
        // Equal lengths let the single n below bound the check points of both lanes.
        Require(stage.SecondDirections.size() == steps, "lanes of different lengths");
        Require(stage.Colors.size() >= 2, "fewer than two colours");
        const int n = static_cast<int>(steps);
        RequirePlaces(stage.FirstCheckPoints, 0, n);
        RequirePlaces(stage.SecondCheckPoints, 0, n);
        RequirePlaces(stage.FirstHoverCheckPoints, 1, n);
        RequirePlaces(stage.SecondHoverCheckPoints, 1, n);
    }
    return 0;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/Game/Stage/Data/StageFileLoader.h"
#include "game/Game/UI/TapToStart.h"

namespace {

float Luminance(engine::Color c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

}  // namespace

// A prompt that fades into the stage's background tells the player nothing; 3:1 is the
// least contrast a large mark reads at.
TEST(TapToStart, ThePromptReadsOnEveryShippedBackground) {
    const auto result = lockstep::StageFileLoader::LoadFile(
        std::filesystem::path(LOCKSTEP_SOURCE_DIR) / "assets/stages.json");
    ASSERT_TRUE(result.ok()) << result.error;
    for (int id = 0; id < result.stages.GetStageCount(); ++id) {
        const engine::Color back = result.stages.GetStageData(id)->BackgroundColor;
        const float a = Luminance(back);
        const float b = Luminance(lockstep::TapToStart::PromptColor(back));
        EXPECT_GE((std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f), 3.0f) << "stage " << id;
    }
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/vec3.hpp>

#include "game/Game/Common/PlayerMark.h"
#include "game/Game/Stage/Data/StageFileLoader.h"

namespace {

using lockstep::PlayerMark;

float Luminance(glm::vec3 c) {
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

// The mark must stand out on its colour in greyscale: at least the 3:1 asked of graphics
// that carry meaning.
void ExpectToneStandsOut(engine::Color colour) {
    const engine::Color tone = PlayerMark::ToneOn(colour);
    const float a = Luminance(glm::vec3(colour)), b = Luminance(glm::vec3(tone));
    const float contrast = (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
    EXPECT_GE(contrast, 3.0f) << colour.r << ", " << colour.g << ", " << colour.b;
    EXPECT_EQ(tone.a, colour.a);
}

}  // namespace

TEST(PlayerMark, ItsToneStandsOutInGreyscaleOnEveryShippedColourAndTheExtremes) {
    const auto shipped =
        lockstep::StageFileLoader::LoadFile(LOCKSTEP_SOURCE_DIR "/assets/stages.json");
    ASSERT_TRUE(shipped.ok()) << shipped.error;
    for (int id = 0; id < shipped.stages.GetStageCount(); ++id) {
        for (const engine::Color& colour : shipped.stages.GetStageData(id)->Colors) {
            ExpectToneStandsOut(colour);
        }
    }
    const engine::Color extremes[] = {{0, 0, 0, 1},
                                      {1, 1, 1, 1},
                                      {0.5f, 0.5f, 0.5f, 1},
                                      {0.72f, 0.42f, 0.2f, 1},
                                      {0, 0, 1, 0.5f}};
    for (const engine::Color& colour : extremes) ExpectToneStandsOut(colour);
}

TEST(PlayerMark, ItsToneDependsOnlyOnTheColourWhateverWasAskedBefore) {
    // Two player colours asked in turn, a third in between, and one differing only in alpha:
    // every answer must be the one the colour gave when first asked.
    const engine::Color colours[] = {{0.9f, 0.3f, 0.2f, 1},
                                     {0.2f, 0.4f, 0.9f, 1},
                                     {0.95f, 0.95f, 0.6f, 1},
                                     {0.9f, 0.3f, 0.2f, 0.5f}};
    std::vector<engine::Color> first;
    for (const engine::Color& colour : colours) first.push_back(PlayerMark::ToneOn(colour));
    EXPECT_NE(first[0], first[2]) << "the fixture needs colours with different tones";
    EXPECT_EQ(first[3].a, 0.5f);
    const size_t order[] = {0, 1, 0, 2, 1, 3, 0, 3, 2, 2, 1};
    for (size_t i : order) EXPECT_EQ(PlayerMark::ToneOn(colours[i]), first[i]) << "colour " << i;
}

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessApp.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteLibrary.h"
#include "game/Assets/GameSprites.h"
#include "game/Game/Common/PlayerMark.h"

using lockstep::GameSprites;

namespace {

// The ring drawn the plain way, every pixel on its own: what the generator must give exactly.
std::vector<uint8_t> PlainRing(float outer, float inner) {
    constexpr int SIZE = GameSprites::SIZE;
    std::vector<uint8_t> rgba(SIZE * SIZE * 4);
    const float half = SIZE / 2.0f;
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float d = std::hypot(x + 0.5f - half, y + 0.5f - half);
            const float outside = std::clamp(outer * half - d + 0.5f, 0.0f, 1.0f);
            const float hole = inner > 0 ? std::clamp(d - inner * half + 0.5f, 0.0f, 1.0f) : 1.0f;
            uint8_t* p = &rgba[static_cast<size_t>((y * SIZE + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(std::min(outside, hole) * 255.0f);
        }
    }
    return rgba;
}

const char* const MARKS[] = {"checkPoint",
                             "hoverCheckPoint",
                             "hoverOuter",
                             "goalRing",
                             "goalCore",
                             "ShowEffect",
                             "SwapRingOuter",
                             "SwapRingInner",
                             lockstep::PlayerMark::FIRST_SPRITE,
                             lockstep::PlayerMark::SECOND_SPRITE};

std::map<std::string, const engine::Sprite*> Held() {
    std::map<std::string, const engine::Sprite*> held;
    for (const char* name : MARKS) held[name] = engine::SpriteLibrary::Current().Find(name);
    return held;
}

}  // namespace

// The shipped rings, and edges that fall on or near pixel centres, a ring thinner than a
// pixel, a hole under a pixel across and a disc smaller than the image.
TEST(GameSprites, ARingIsThePlainDrawingPixelForPixel) {
    struct Case {
        float outer, inner;
    };
    const Case cases[] = {{1.0f, 0.0f},       {1.0f, 0.72f},    {1.0f, 0.8f},   {1.0f, 0.85f},
                          {1.0f, 0.86f},      {1.0f, 0.9f},     {0.92f, 0.52f}, {0.5f, 0.49f},
                          {0.25f, 0.0f},      {1.0f, 0.01f},    {0.6f, 0.02f},  {0.5f, 0.5f},
                          {15.5f / 64, 0.0f}, {1.0f, 8.5f / 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "outer " << c.outer << ", inner " << c.inner);
        const std::shared_ptr<const engine::Sprite> ring =
            GameSprites::Ring("ring", c.outer, c.inner, 1.0f);
        ASSERT_EQ(ring->width(), GameSprites::SIZE);
        ASSERT_EQ(ring->height(), GameSprites::SIZE);
        const std::vector<uint8_t> plain = PlainRing(c.outer, c.inner);
        ASSERT_EQ(ring->pixels().size(), plain.size());
        const auto [got, want] =
            std::mismatch(ring->pixels().begin(), ring->pixels().end(), plain.begin());
        EXPECT_TRUE(got == ring->pixels().end()) << "byte " << (got - ring->pixels().begin())
                                                 << " is " << int(*got) << ", not " << int(*want);
    }
}

// A scene entered again finds its marks already there and the library's version unchanged, so
// kept draws stay valid; a new run gets the same images without drawing them again; a mark
// replaced under its name is put back.
TEST(GameSprites, RegisteringAgainKeepsTheSameImagesAndTheLibraryUnchanged) {
    std::map<std::string, const engine::Sprite*> first;
    {
        engine::HeadlessApp app;
        GameSprites::Register();
        first = Held();
        for (const auto& [name, sprite] : first) EXPECT_NE(sprite, nullptr) << name;
        engine::SpriteLibrary& library = engine::SpriteLibrary::Current();
        const uint64_t version = library.version();
        GameSprites::Register();
        EXPECT_EQ(library.version(), version);
        EXPECT_EQ(Held(), first);

        library.Register(
            std::make_shared<engine::Sprite>("goalRing", 1, 1, std::vector<uint8_t>(4, 0)));
        ASSERT_NE(library.Find("goalRing"), first["goalRing"]);
        GameSprites::Register();
        EXPECT_EQ(Held(), first);
        EXPECT_GT(library.version(), version + 1);
    }
    engine::HeadlessApp again;
    GameSprites::Register();
    EXPECT_EQ(Held(), first);
}

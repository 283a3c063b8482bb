#include <gtest/gtest.h>

#include <vector>

#include "engine/render/DrawList.h"

using engine::DrawList;
using engine::DrawVertex;

namespace {

constexpr size_t ITEM_VERTICES = 3;

// One call of a frame's build: triangles of one value (a stamped item's value is its stamp,
// as the same stamp always means the same vertices), or a rewind to `rewindTo` vertices.
struct Step {
    uint64_t stamp = 0;
    float value = 0;
    int rewindTo = -1;
};

Step Stamped(uint64_t stamp) {
    return {stamp, static_cast<float>(stamp)};
}
Step Fresh(float value) {
    return {0, value};
}
Step RewindTo(int vertices) {
    return {0, 0, vertices};
}

// Builds one frame and returns the vertex values it should hold.
std::vector<float> BuildFrame(DrawList& list, const std::vector<Step>& steps) {
    list.Clear();
    std::vector<float> expected;
    for (const Step& step : steps) {
        if (step.rewindTo >= 0) {
            list.Rewind(1, static_cast<size_t>(step.rewindTo));
            expected.resize(static_cast<size_t>(step.rewindTo));
            continue;
        }
        DrawVertex v{};
        v.position.x = step.value;
        const std::vector<DrawVertex> vertices(ITEM_VERTICES, v);
        list.AddTriangles(vertices.data(), vertices.size(), {}, false, true, true, step.stamp);
        expected.insert(expected.end(), ITEM_VERTICES, step.value);
    }
    return expected;
}

std::vector<float> Values(const DrawList& list) {
    std::vector<float> out;
    for (const DrawVertex& v : list.vertices()) out.push_back(v.position.x);
    return out;
}

}  // namespace

// A list keeps the last frame's vertices and copies a stamped item only when it is not already
// in place. Whatever the second frame reuses, it must hold exactly what it was given, and its
// changes must name every vertex a renderer holding the first frame has to replace.
TEST(DrawList, ASecondFrameHoldsWhatItWasGivenAndNamesEveryVertexThatChanged) {
    struct Case {
        const char* what;
        std::vector<Step> first, second;
        size_t changedVertices;  // how many the second frame had to write
    };
    const Case cases[] = {
        {"still", {Stamped(1), Stamped(2)}, {Stamped(1), Stamped(2)}, 0},
        {"one redone",
         {Stamped(1), Stamped(2), Stamped(3)},
         {Stamped(1), Stamped(4), Stamped(3)},
         3},
        {"the first gone: the rest moved",
         {Stamped(1), Stamped(2), Stamped(3)},
         {Stamped(2), Stamped(3)},
         6},
        {"one put in front", {Stamped(1), Stamped(2)}, {Stamped(5), Stamped(1), Stamped(2)}, 9},
        {"grown at the end", {Stamped(1)}, {Stamped(1), Stamped(2)}, 3},
        {"unstamped always written", {Stamped(1), Fresh(7)}, {Stamped(1), Fresh(7)}, 3},
        {"a stamp now where another was", {Stamped(1), Stamped(2)}, {Stamped(2), Stamped(1)}, 6},
        {"overwritten, rewound, then the old item at its old place",
         {Stamped(1), Stamped(2), Stamped(3)},
         {Stamped(1), Stamped(2), Fresh(9), RewindTo(6), Stamped(3)},
         3},
        {"rewound before a kept item",
         {Stamped(1), Stamped(2)},
         {Stamped(1), RewindTo(0), Stamped(1), Stamped(2)},
         3},
    };
    for (const Case& c : cases) {
        DrawList list;
        BuildFrame(list, c.first);
        const std::vector<float> before = Values(list);
        const uint64_t firstFrame = list.frame();
        const std::vector<float> expected = BuildFrame(list, c.second);
        EXPECT_EQ(list.frame(), firstFrame + 1) << c.what;
        const std::vector<float> after = Values(list);
        ASSERT_EQ(after, expected) << c.what;
        std::vector<bool> named(after.size(), false);
        size_t changed = 0;
        for (const DrawList::Range& range : list.changes()) {
            ASSERT_LE(range.first + range.count, after.size()) << c.what;
            for (size_t i = range.first; i < range.first + range.count; ++i) named[i] = true;
            changed += range.count;
        }
        for (size_t i = 0; i < after.size(); ++i) {
            const bool same = i < before.size() && before[i] == after[i];
            EXPECT_TRUE(same || named[i]) << c.what << ": vertex " << i << " changed unnamed";
        }
        EXPECT_EQ(changed, c.changedVertices) << c.what;
    }
}

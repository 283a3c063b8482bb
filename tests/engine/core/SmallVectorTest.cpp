#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SmallVector.h"

using engine::SmallVector;

namespace {

// Elements that own memory, so a lost, doubled or stale element shows (and the sanitizers see
// a leak or a double free).
using List = SmallVector<std::shared_ptr<std::string>, 2>;

std::vector<std::string> Contents(const List& list) {
    std::vector<std::string> out;
    for (const auto& item : list) out.push_back(item ? *item : "(moved-from)");
    return out;
}

}  // namespace

// Inserts at the front, the middle and the end keep the order a std::vector would have, inside
// the inline room and after the list has moved to the heap.
TEST(SmallVector, InsertsKeepTheOrderOfAVectorInlineAndOnTheHeap) {
    struct Case {
        const char* what;
        std::vector<size_t> places;  // each insert's index, in turn
    };
    const Case cases[] = {
        {"appended", {0, 1, 2, 3, 4}},
        {"each in front", {0, 0, 0, 0, 0}},
        {"in the middle", {0, 1, 1, 2, 1}},
        {"in front once full", {0, 1, 0}},
        {"just one", {0}},
    };
    for (const Case& c : cases) {
        List list;
        std::vector<std::string> expected;
        for (size_t k = 0; k < c.places.size(); ++k) {
            const std::string name = "item " + std::to_string(k);
            auto* at = list.insert(list.begin() + c.places[k], std::make_shared<std::string>(name));
            expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(c.places[k]), name);
            EXPECT_EQ(**at, name) << c.what;
            ASSERT_EQ(Contents(list), expected) << c.what << " after insert " << k;
        }
        EXPECT_GE(list.capacity(), list.size()) << c.what;
    }
}

// A moved list hands over all its elements, whether they were inline or on the heap, and the
// one it came from is left empty and usable; clear keeps the room.
TEST(SmallVector, MovesHandEverythingOverAndLeaveTheSourceEmptyAndUsable) {
    for (size_t n : {0u, 1u, 2u, 3u, 7u}) {
        List source;
        std::vector<std::string> expected;
        auto shared = std::make_shared<std::string>("shared");
        for (size_t k = 0; k < n; ++k) {
            source.insert(source.end(), k == 0 ? shared : std::make_shared<std::string>("x"));
            expected.push_back(k == 0 ? "shared" : "x");
        }
        List moved(std::move(source));
        EXPECT_EQ(Contents(moved), expected) << n;
        EXPECT_TRUE(source.empty()) << n;
        source.insert(source.end(), std::make_shared<std::string>("again"));
        EXPECT_EQ(Contents(source), std::vector<std::string>{"again"}) << n;

        List assigned;
        assigned.insert(assigned.end(), std::make_shared<std::string>("old"));
        assigned = std::move(moved);
        EXPECT_EQ(Contents(assigned), expected) << n;
        EXPECT_TRUE(moved.empty()) << n;
        // The list holds the one other owner of `shared` (none once cleared).
        EXPECT_EQ(shared.use_count(), n > 0 ? 2 : 1) << n;
        const size_t room = assigned.capacity();
        assigned.clear();
        EXPECT_TRUE(assigned.empty()) << n;
        EXPECT_EQ(assigned.capacity(), room) << n;
        EXPECT_EQ(shared.use_count(), 1) << n;
    }
}

// Erasing at the front, the middle and the end keeps the others in order and releases exactly
// the erased element, inline and on the heap.
TEST(SmallVector, EraseKeepsTheOthersInOrderAndReleasesOnlyTheErased) {
    struct Case {
        size_t size;
        size_t at;
    };
    const Case cases[] = {{1, 0}, {2, 0}, {2, 1}, {5, 0}, {5, 2}, {5, 4}};
    for (const Case& c : cases) {
        List list;
        std::vector<std::string> expected;
        std::vector<std::shared_ptr<std::string>> owners;
        for (size_t k = 0; k < c.size; ++k) {
            owners.push_back(std::make_shared<std::string>("item " + std::to_string(k)));
            list.push_back(owners.back());
            expected.push_back(*owners.back());
        }
        list.erase(list.begin() + c.at);
        expected.erase(expected.begin() + static_cast<std::ptrdiff_t>(c.at));
        EXPECT_EQ(Contents(list), expected) << c.size << " erase " << c.at;
        for (size_t k = 0; k < c.size; ++k) {
            EXPECT_EQ(owners[k].use_count(), k == c.at ? 1 : 2) << c.size << " erase " << c.at;
        }
    }
}

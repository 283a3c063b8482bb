#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "engine/rx/SmallFunction.h"

using engine::SmallFunction;

namespace {

using Fn = SmallFunction<int(int)>;

// A capture that counts its live copies, with padding to choose where it is kept.
template <size_t PAD>
struct Counted {
    std::shared_ptr<int> live;
    int add;
    std::array<char, PAD> pad{};
    int operator()(int x) const { return x + add; }
};

int Twice(int x) {
    return 2 * x;
}

template <size_t PAD>
void CopiesMovesAndEndsIt() {
    auto token = std::make_shared<int>(0);
    {
        Fn f = Counted<PAD>{token, 5};
        Fn copy = f;
        EXPECT_EQ(f(1), 6);
        EXPECT_EQ(copy(2), 7);
        EXPECT_EQ(token.use_count(), 3);

        Fn moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(moved(3), 8);
        EXPECT_EQ(token.use_count(), 3);

        f = Twice;  // assigned over: its callable ends now
        EXPECT_EQ(f(4), 8);
        EXPECT_EQ(token.use_count(), 2);

        Fn other;
        other.swap(moved);
        EXPECT_FALSE(moved);
        EXPECT_EQ(other(0), 5);
        moved = other;  // copy-assigned
        EXPECT_EQ(token.use_count(), 3);
    }
    EXPECT_EQ(token.use_count(), 1);  // every copy ended exactly once
}

}  // namespace

// Kept inside and kept in a pool block, a callable is copied, moved, swapped and assigned over
// like std::function's, and each copy of its captures ends exactly once.
TEST(SmallFunction, CopiesMovesAndEndsItsCallableWhereverItIsKept) {
    static_assert(sizeof(Counted<8>) <= Fn::INLINE_BYTES);
    static_assert(sizeof(Counted<64>) > Fn::INLINE_BYTES);
    CopiesMovesAndEndsIt<8>();
    CopiesMovesAndEndsIt<64>();
}

TEST(SmallFunction, NothingCallableGivesAnEmptyOne) {
    int (*none)(int) = nullptr;
    EXPECT_FALSE(Fn(none));
    EXPECT_FALSE(Fn(std::function<int(int)>()));
    EXPECT_FALSE(Fn(nullptr));
    EXPECT_TRUE(Fn(std::function<int(int)>(Twice)));
    EXPECT_EQ(Fn(std::function<int(int)>(Twice))(3), 6);
}

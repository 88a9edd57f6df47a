/*
 * Checks that Aleatoire(n) stays in [0, n), spreads 10000 draws evenly and returns 0 for any n of
 * 1 or less, and that AleatoireId stays in [0, 2147483646].
 */
#include "runtime/Aleatoire.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(RandomNumbers, StaysInRangeAndIsUniform) {
    Randomize();
    std::vector<int> compte(10);
    for (int i = 0; i < 10000; ++i) {
        int32_t x = Aleatoire(10);
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 10);
        ++compte[static_cast<size_t>(x)];
    }
    for (int c : compte) {
        EXPECT_GT(c, 800);
        EXPECT_LT(c, 1200);
    }
    EXPECT_EQ(Aleatoire(1), 0);
    EXPECT_EQ(Aleatoire(0), 0);
    EXPECT_EQ(Aleatoire(-5), 0);
}

TEST(RandomNumbers, IdentitiesUse31Bits) {
    bool hautes = false;
    for (int i = 0; i < 10000; ++i) {
        int32_t id = AleatoireId();
        ASSERT_GE(id, 0);
        ASSERT_LE(id, 2147483646);
        // An id above 2^30 - 1 shows that the top of the 31 bits is reached.
        hautes = hautes || id > 1073741823;
    }
    EXPECT_TRUE(hautes);
}

} // namespace

/*
 * Pins the plm number rules: Int floors and clamps at INT32_MAX, RoundHalfEven sends ties to even,
 * IntDiv truncates and gives 0 for a zero divisor, and Mod keeps the dividend's sign.
 */
#include "common/Convert.h"

#include <cstdint>

#include <gtest/gtest.h>

namespace {

TEST(Convert, ThreeConversions) {
    EXPECT_EQ(plm::Int(-1.5), -2);
    EXPECT_EQ(plm::Int(1.99), 1);
    EXPECT_EQ(plm::RoundHalfEven(2.5), 2);
    EXPECT_EQ(plm::RoundHalfEven(3.5), 4);
    EXPECT_EQ(plm::RoundHalfEven(-2.5), -2);
    EXPECT_EQ(plm::IntDiv(-7, 2), -3);
    EXPECT_EQ(plm::Mod(-7, 3), -1);
    EXPECT_EQ(plm::ModPositive(-7, 3), 2);
    EXPECT_EQ(plm::IntDiv(5, 0), 0);
    EXPECT_EQ(plm::Int(1e20), INT32_MAX);
}

}  // namespace

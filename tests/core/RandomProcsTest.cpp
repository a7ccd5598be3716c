/*
 * Checks the random helpers against one fixed seed: reseeding replays the same values,
 * RandomNumber stays in [0, 1), RandomInRange reaches both of its bounds, and RandomChance hits
 * close to its percentage.
 */
#include "core/RandomProcs.h"

#include <algorithm>
#include <vector>

#include "EngineFixture.h"

namespace {

using plmtest::EngineTest;

TEST_F(EngineTest, RandomSequenceRangesWithAFixedSeed) {
    plm::RandomizeSeed(7);
    std::vector<float> first;
    for (int i = 0; i < 5; ++i) first.push_back(plm::RandomNumber());
    // Reseeding with 7 must replay the first five values exactly.
    plm::RandomizeSeed(7);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(plm::RandomNumber(), first[i]);

    int lo = 100, hi = -100;
    for (int i = 0; i < 20000; ++i) {
        float r = plm::RandomNumber();
        ASSERT_GE(r, 0.0f);
        ASSERT_LT(r, 1.0f);
        int v = plm::RandomInRange(-3, 4);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        EXPECT_EQ(plm::RandomInRange(3, 3), 3);
    }
    // Over 20000 draws both ends must appear, so both bounds are inclusive.
    EXPECT_EQ(lo, -3);
    EXPECT_EQ(hi, 4);

    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += plm::RandomChance(25) ? 1 : 0;
    // 25 percent of 10000 is 2500, with 250 allowed either way.
    EXPECT_NEAR(hits, 2500, 250);
    for (int i = 0; i < 100; ++i) {
        EXPECT_FALSE(plm::RandomChance(0));
        EXPECT_TRUE(plm::RandomChance(100));
    }
}

}  // namespace

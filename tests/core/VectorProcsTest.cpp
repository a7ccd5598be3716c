// Vectors and overlap tests.
#include "core/VectorProcs.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorProcs, VectorsAddInterpolateAndNormalise) {
    const plm::Vec2 a{1, 2}, b{5, -6};
    plm::Vec2 sum = plm::Vec2Add(a, b), mid = plm::Vec2Lerp(a, b, 0.25f), unit = plm::Vec2Normalize({3, -4});
    EXPECT_FLOAT_EQ(sum.x, 6);
    EXPECT_FLOAT_EQ(sum.y, -4);
    EXPECT_FLOAT_EQ(mid.x, 2);
    EXPECT_FLOAT_EQ(mid.y, 0);
    EXPECT_FLOAT_EQ(unit.x, 0.6f);
    EXPECT_FLOAT_EQ(unit.y, -0.8f);

    const plm::Vec3 c = plm::Vec3Cross({1, 0, 0}, {0, 1, 0});
    EXPECT_FLOAT_EQ(c.z, 1);
    const plm::Vec3 d = plm::Vec3Subtract({1, 2, 3}, {4, 6, 8});
    const plm::Vec3 e = plm::Vec3Lerp({0, 10, -2}, {4, 20, 2}, 0.5f);
    const plm::Vec3 n = plm::Vec3Normalize({0, 0, -7});
    EXPECT_FLOAT_EQ(d.x, -3); EXPECT_FLOAT_EQ(d.y, -4); EXPECT_FLOAT_EQ(d.z, -5);
    EXPECT_FLOAT_EQ(e.x, 2); EXPECT_FLOAT_EQ(e.y, 15); EXPECT_FLOAT_EQ(e.z, 0);
    EXPECT_FLOAT_EQ(n.z, -1);

    // A zero vector has no direction: it stays zero instead of becoming NaN.
    const plm::Vec2 z2 = plm::Vec2Normalize({0, 0});
    const plm::Vec3 z3 = plm::Vec3Normalize({0, 0, 0});
    EXPECT_EQ(z2.x, 0); EXPECT_EQ(z2.y, 0);
    EXPECT_EQ(z3.x, 0); EXPECT_EQ(z3.y, 0); EXPECT_EQ(z3.z, 0);
}

TEST(Overlap, BoxesCirclesAndDistance) {
    // Whole-pixel boxes: a 10-wide box at 0 covers 0..9, so a box at 9 touches and one at 10 does not.
    EXPECT_TRUE(plm::BoxesOverlap(0, 0, 10, 10, 9, 9, 5, 5));
    EXPECT_FALSE(plm::BoxesOverlap(0, 0, 10, 10, 10, 0, 5, 5));
    EXPECT_FALSE(plm::BoxesOverlap(0, 0, 10, 10, 0, 10, 5, 5));
    EXPECT_TRUE(plm::CirclesOverlap(0, 0, 5, 10, 0, 5));   // touching counts
    EXPECT_FALSE(plm::CirclesOverlap(0, 0, 5, 10.1f, 0, 5));
    EXPECT_TRUE(plm::CircleOverlapsBox(-3, 5, 3, 0, 0, 10, 10));
    EXPECT_FALSE(plm::CircleOverlapsBox(-3.5f, 5, 3, 0, 0, 10, 10));
    EXPECT_TRUE(plm::CircleOverlapsBox(5, 5, 0, 0, 0, 10, 10));  // centre inside
    EXPECT_FLOAT_EQ(plm::PointDistance(0, 0, 3, 4), 5);
}

}  // namespace

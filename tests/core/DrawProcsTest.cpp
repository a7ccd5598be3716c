/*
 * Checks DegreeToRad's lookup into the radian table and the blend pair cached in the engine state.
 * SetBlend stores the pair and ForgetBlend clears it. The fixture builds the angle tables before
 * each test so the lookup has values to read.
 */
#include "core/DrawProcs.h"

#include <cmath>

#include "EngineFixture.h"
#include "core/AngleProcs.h"
#include "core/EngineState.h"

namespace {

class DrawProcsTest : public plmtest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        plm::BuildAngleTables();
    }
};

TEST_F(DrawProcsTest, DegreeToRadWrapsEveryAngleIntoTheTable) {
    const auto& t = plm::State().DegreeToRadTable;
    struct Case {
        float degrees;
        int entry;
    };
    // The entries show how inputs map onto the table. Fractions go down to a whole degree (90.9
    // reads 90, -0.5 reads 359). Negatives wrap up: -90 reads 270 and -1000 reads 80. 360 and 720
    // keep their own entries, 721 reads 1, 1080 reads 0 and NaN reads entry 0.
    for (Case c : {Case{0, 0}, Case{90.9f, 90}, Case{360, 360}, Case{720, 720}, Case{721, 1}, Case{-90, 270},
                   Case{-0.5f, 359}, Case{-1000, 80},
                   Case{1080, 0}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.degrees);
        EXPECT_FLOAT_EQ(plm::DegreeToRad(c.degrees), t[static_cast<size_t>(c.entry)]);
    }
}

TEST_F(DrawProcsTest, SetBlendKeepsTheLastPairAndForgetResetsIt) {
    plm::SetBlend(5, 6);
    EXPECT_EQ(plm::State().BlendSrcCache, 5);
    EXPECT_EQ(plm::State().BlendDestCache, 6);
    // -1 in both fields marks the cache as holding no pair.
    plm::ForgetBlend();
    EXPECT_EQ(plm::State().BlendSrcCache, -1);
    EXPECT_EQ(plm::State().BlendDestCache, -1);
}

}  // namespace

/*
 * Checks that MakeColorARGB rounds each float channel half to even and limits it to 0..255. It
 * then packs the channels as alpha, red, green, blue from the high byte down, so 255, 255, 0, 128
 * gives 0xFFFF0080.
 */
#include "core/ColorProcs.h"

#include <gtest/gtest.h>

namespace {

TEST(ColorProcs, MakeColorARGBRoundsAndLimitsEachChannel) {
    struct Case {
        float a, r, g, b;
        uint32_t want;
    };
    const Case cases[] = {{255, 255, 0, 128, 0xFFFF0080u},
                          {2.5f, 3.5f, 0, 0, 0x02040000u},      // halves to even
                          {127.5f, 128, 0, 64, 0x80800040u},    // 127.5 rounds to even 128
                          {300, -20, 0, 0, 0xFF000000u},        // limited to 0..255
                          {510, 382.5f, -51, 0, 0xFFFF0000u},   // limited, not carried
                          {0, 51, 102, 153, 0x00336699u}};
    for (const Case& c : cases) EXPECT_EQ(plm::MakeColorARGB(c.a, c.r, c.g, c.b), c.want) << std::hex << c.want;
}

}  // namespace

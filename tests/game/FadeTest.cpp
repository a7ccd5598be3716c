// The screen fade, in the headless game.
#include <vector>

#include "FxFixture.h"
#include "game/Fade.h"

namespace {

using plm::platform::Call;
using tessaly::Game;

uint32_t AlphaOf(const Call& c) { return c.color >> 24; }

class FadeTest : public plmtest::FxTest {
protected:
    // Runs the fade at `delta` until it ends: the alpha of each frame's overlay.
    std::vector<uint32_t> RunFade(float delta, int maxFrames = 10000) {
        std::vector<uint32_t> alphas;
        for (int f = 0; f < maxFrames && Game().Fade.FadeOn; ++f) {
            Frame(delta, [] { tessaly::RenderFade(); });
            const std::vector<Call> draws = Draws();
            EXPECT_EQ(draws.size(), 1u);
            if (draws.empty()) break;
            alphas.push_back(AlphaOf(draws.back()));
        }
        return alphas;
    }
};

TEST_F(FadeTest, FadesInAndOutCoverTheScreenForTheirFrames) {
    struct Case {
        float start, step, delta;
        size_t frames;
        uint32_t first, last;
    };
    // In at a game's start: 255 down by 1.6 a frame, the 160th frame drawn at 0.6. Out when
    // leaving a game: 0 up by 2, the 128th frame at 254 nearly opaque.
    for (const Case& c : {Case{255, -0.08f, 20, 160, 255, 0}, Case{0, 0.1f, 20, 128, 0, 254}}) {
        SCOPED_TRACE(c.step);
        tessaly::StartFade(c.start, c.step);
        const std::vector<uint32_t> alphas = RunFade(c.delta);
        ASSERT_EQ(alphas.size(), c.frames);
        EXPECT_EQ(alphas.front(), c.first);
        EXPECT_EQ(alphas.back(), c.last);
        EXPECT_FALSE(Game().Fade.FadeOn);
        Frame(c.delta, [] { tessaly::RenderFade(); });
        EXPECT_TRUE(Draws().empty()) << "a finished fade draws nothing";
    }
}

TEST_F(FadeTest, TheOverlayIsTheBlackTexelStretchedOverTheGameSpace) {
    tessaly::StartFade(128, 0);
    Frame(16, [] { tessaly::RenderFade(); });
    const std::vector<Call> draws = Draws();
    ASSERT_EQ(draws.size(), 1u);
    const Call& d = draws[0];
    ASSERT_TRUE(d.hasRect);
    EXPECT_EQ(d.rect.left, 1);
    EXPECT_EQ(d.rect.top, 1);
    EXPECT_EQ(d.rect.right, 2);
    EXPECT_EQ(d.rect.bottom, 2);
    EXPECT_FLOAT_EQ(d.floats[0], 800);  // scale
    EXPECT_FLOAT_EQ(d.floats[1], 600);
    EXPECT_FLOAT_EQ(d.floats[5], 0);    // at the origin
    EXPECT_FLOAT_EQ(d.floats[6], 0);
    EXPECT_EQ(d.color, 0x80FFFFFFu);
}

TEST_F(FadeTest, AFadeWithStepZeroNeverEndsAndANewFadeReplacesARunningOne) {
    tessaly::StartFade(100, 0);
    EXPECT_EQ(RunFade(50, 500).size(), 500u);
    EXPECT_TRUE(Game().Fade.FadeOn);
    tessaly::StartFade(10, -0.5f);
    EXPECT_FLOAT_EQ(Game().Fade.FadeAlpha, 10);
    EXPECT_EQ(RunFade(20).size(), 2u);  // 10, then 0 below 0
}

}  // namespace

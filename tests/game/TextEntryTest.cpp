// The text entry of the name box, in the headless game.
#include <algorithm>
#include <string>
#include <vector>

#include "FxFixture.h"
#include "common/Convert.h"
#include "game/TextEntry.h"
#include "platform/Input.h"

namespace {

using plm::platform::Call;
using plm::platform::CallKind;
namespace pf = plm::platform;

class TextEntryTest : public plmtest::FxTest {
protected:
    // One frame of the entry with `key` (a scan code, 0 for none) held down; its result.
    bool Type(std::string& text, int key, const tessaly::TextEntryStyle& style, float delta = 20) {
        if (key) input->SetKey(static_cast<uint8_t>(key), true);
        bool entered = false;
        Frame(delta, [&] { entered = tessaly::InputText(text, style); });
        if (key) {
            // The key is let go, and the keyboard read once without it.
            input->SetKey(static_cast<uint8_t>(key), false);
            Frame(delta, [] { tessaly::E().Key()->LettersPressedOnce(); });
        }
        return entered;
    }
    bool Type(std::string& text, int key) { return Type(text, key, style); }

    // The cursor bar of this frame, if one was drawn.
    size_t CursorBars() const { return device->Count(CallKind::DrawPrimitiveUP); }

    tessaly::TextEntryStyle style = [] {
        tessaly::TextEntryStyle s;
        s.X = 400, s.Y = 140, s.MaxLength = 3;
        return s;
    }();
};

TEST_F(TextEntryTest, TypesLettersDeletesAndEndsOnEnter) {
    std::string text;
    EXPECT_FALSE(Type(text, pf::kScanA));
    EXPECT_FALSE(Type(text, 48));  // B
    EXPECT_EQ(text, "AB");
    EXPECT_FALSE(Type(text, pf::kScanBackspace));
    EXPECT_EQ(text, "A");
    EXPECT_FALSE(Type(text, pf::kScanBackspace));
    EXPECT_EQ(text, "");
    EXPECT_FALSE(Type(text, pf::kScanBackspace)) << "an empty text stays empty";
    EXPECT_EQ(text, "");
    for (int key : {46, 30, 20, 44}) Type(text, key);  // C A T Z: Z is past the limit of 3
    EXPECT_EQ(text, "CAT");
    EXPECT_TRUE(Type(text, pf::kScanEnter)) << "Enter still ends the entry at the limit";
    EXPECT_EQ(text, "CAT");
    EXPECT_FALSE(Type(text, 0)) << "true only in the frame of Enter";
    EXPECT_TRUE(Type(text, pf::kScanKeypadEnter));
}

TEST_F(TextEntryTest, ATextLongerThanTheLimitIsCutBeforeTheKeysAreRead) {
    std::string text = "ABCDEF";
    Type(text, pf::kScanBackspace);
    EXPECT_EQ(text, "AB");
    text = "ABCDEF";
    Type(text, pf::kScanA);
    EXPECT_EQ(text, "ABC");
}

TEST_F(TextEntryTest, TextIsCentredOnXWithTheBoxBehindIt) {
    ASSERT_TRUE(tessaly::E().Texture()->Load(2, "title.png", 0, false, 0));
    std::string text = "AB";
    const tessaly::TextEntryStyle box = NameBox();
    Type(text, 0, box);
    const std::vector<Call> draws = Draws();
    ASSERT_EQ(draws.size(), 3u);  // the box, then one draw per letter
    ASSERT_TRUE(draws[0].hasRect);
    EXPECT_EQ(draws[0].rect.left, tessaly::media::kNameBox.x);
    EXPECT_EQ(draws[0].rect.top, tessaly::media::kNameBox.y);
    EXPECT_EQ(draws[0].rect.right, tessaly::media::kNameBox.x + tessaly::media::kNameBox.w);
    EXPECT_FLOAT_EQ(draws[0].floats[5], 244);
    EXPECT_FLOAT_EQ(draws[0].floats[6], 91);
    const float w = tessaly::E().Font()->GetStringWidth(1, "AB", 2, 1, 1);
    EXPECT_FLOAT_EQ(draws[1].floats[5], plm::Int(400 - w / 2));
    EXPECT_FLOAT_EQ(draws[1].floats[6], 140);
}

TEST_F(TextEntryTest, TheCursorShowsOnTheFirstCallAndBlinksEvery500Ms) {
    std::string text = "AB";
    Type(text, 0, style, 20);
    ASSERT_EQ(CursorBars(), 1u) << "shown at once";
    const Call bar = *device->Find(CallKind::DrawPrimitiveUP);
    // A filled bar 2 pixels wide right of the centred text, as high as the font.
    const float w = tessaly::E().Font()->GetStringWidth(1, "AB", 2, 1, 1);
    const float h = tessaly::E().Font()->GetHeight(1, 1, 1);
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (const pf::ScreenVertex& v : bar.vertices) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        top = std::min(top, v.y), bottom = std::max(bottom, v.y);
    }
    EXPECT_FLOAT_EQ(left, plm::Int(400 + w / 2 + 2));
    EXPECT_FLOAT_EQ(right, plm::Int(400 + w / 2 + 4));
    EXPECT_FLOAT_EQ(top, 140);
    EXPECT_FLOAT_EQ(bottom, plm::Int(140 + h));

    // 500 ms on: the timer reloads at 500 and falls below 0 on the 26th frame of 20 ms.
    std::vector<bool> shown;
    for (int f = 0; f < 52; ++f) {
        Type(text, 0, style, 20);
        shown.push_back(CursorBars() == 1);
    }
    for (int f = 0; f < 52; ++f) EXPECT_EQ(shown[static_cast<size_t>(f)], f < 25 || f >= 51) << "frame " << f;
}

}  // namespace

/*
 * Draws and edits a one-line text field once a frame: an optional box from a texture, one key
 * applied to the caller's string, the string centred on X, then a blinking cursor. The blink timer
 * and on/off state live in the shared TextEntry area of the game state, so they carry from frame
 * to frame and are shared by every box that calls this.
 */
#include "TextEntry.h"

#include "GameState.h"
#include "common/Convert.h"
#include "core/PelmarEngine.h"

namespace tessaly {

namespace {

constexpr int32_t kKeyEnter = 28;
constexpr int32_t kKeyBackspace = 14;
constexpr float kCursorBlinkMs = 500;
constexpr float kTextSpacing = 2;

}  // namespace

bool InputText(std::string& Text, const TextEntryStyle& s) {
    plm::PelmarEngine& e = E();
    if (s.BoxTexture > 0)
        e.Texture()->RenderFast(s.BoxTexture, plm::Int(s.BoxSrcX), plm::Int(s.BoxSrcY), s.BoxWidth, s.BoxHeight,
                                s.BoxX, s.BoxY, 255, 0, 1, true, false, plm::BlendSrcAlpha, plm::BlendInvSrcAlpha);
    // A MaxLength of zero or less gives 0, so Text is emptied and nothing can be appended; Enter
    // and Backspace still act.
    const size_t maxLength = static_cast<size_t>(s.MaxLength > 0 ? s.MaxLength : 0);
    if (Text.size() > maxLength) Text.resize(maxLength);

    bool entered = false;
    // Only one key is read a frame; a code of 0 or less, or 256 and up, is neither appended nor
    // acted on.
    const int32_t k = e.Key()->LettersPressedOnce();
    if (k == kKeyEnter) {
        entered = true;
    } else if (k == kKeyBackspace) {
        if (!Text.empty()) Text.pop_back();
    } else if (k > 0 && k < 256 && Text.size() < maxLength) {
        Text.push_back(static_cast<char>(static_cast<unsigned char>(k)));
    }

    plm::Font& font = *e.Font();
    const float w = font.GetStringWidth(s.FontIndex, Text, kTextSpacing, s.Scale, 1);
    const float h = font.GetHeight(s.FontIndex, s.Scale, 1);
    // Centred by starting half the width left of X: text 60 wide at X 400 starts at 370.
    font.Render(s.FontIndex, Text, s.X - w / 2, s.Y, kTextSpacing, 255, s.Scale, 1, 1, static_cast<float>(s.TextRed),
                static_cast<float>(s.TextGreen), static_cast<float>(s.TextBlue), plm::BlendSrcAlpha,
                plm::BlendInvSrcAlpha);

    TextEntryArea& f = Game().TextEntry;
    // The timer counts down by the frame's delta, and the cursor flips each time it drops below
    // zero.
    f.CursorTimer -= e.Delta();
    if (f.CursorTimer < 0) {
        f.CursorShown = !f.CursorShown;
        f.CursorTimer = kCursorBlinkMs;
    }
    if (f.CursorShown) {
        plm::Shape& shape = *e.Shape();
        shape.ShapeStart(plm::BlendSrcAlpha, plm::BlendInvSrcAlpha);
        // A 2-pixel bar 2 pixels past the text's end: with w 60 at X 400 it spans x 402 to 404.
        shape.RenderRectangle(s.X + w / 2 + 2, s.Y, s.X + w / 2 + 4, s.Y + h, 255, static_cast<float>(s.CursorRed),
                              static_cast<float>(s.CursorGreen), static_cast<float>(s.CursorBlue), true, false);
        shape.ShapeEnd();
    }
    return entered;
}

}  // namespace tessaly

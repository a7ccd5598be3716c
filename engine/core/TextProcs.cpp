/*
 * Draws a line of text into a rectangle on the drawing device, optionally with a shadow copy drawn
 * first in its own colour. The engine's alignment style is mapped to the device's text flags, and
 * the float rectangle is rounded half to even into whole pixels.
 */
#include "core/TextProcs.h"

#include "common/Convert.h"
#include "core/EngineState.h"
#include "core/Records.h"

namespace plm {

int32_t TextFormatFlags(int32_t formatStyle) {
    switch (formatStyle) {
    case AlignRight: return platform::TextRight;
    case AlignCenter: return platform::TextCenter;
    // Any style other than right or centre, including unknown values, draws left-aligned.
    default: return platform::TextLeft;
    }
}

void DrawSystemText(float Left, float top, float Width, float Height, const std::string& text, int32_t formatStyle,
                    uint32_t color, const std::string& fontName, int32_t fontSize, bool bold, bool italic,
                    float shadowXOffset, float shadowYOffset, uint32_t shadowColor) {
    platform::GraphicsDevice* d = State().D3DDevice.get();
    // Without a device nothing is drawn and no error is reported.
    if (!d) return;
    platform::FontSpec font;
    font.name = fontName;
    font.size = static_cast<float>(fontSize);
    font.bold = bold;
    font.italic = italic;
    const int32_t flags = TextFormatFlags(formatStyle);
    // Right and bottom come from the unshifted rectangle and are shared by the shadow and the
    // text.
    const int32_t right = RoundHalfEven(static_cast<double>(Left) + Width);
    const int32_t bottom = RoundHalfEven(static_cast<double>(top) + Height);
    if (shadowXOffset != 0 || shadowYOffset != 0) {
        // Only the shadow's left and top move by the offset: Left 10, Width 100 and a shadow X
        // offset of 2 give a shadow rectangle 12..110 and a text rectangle 10..110.
        const platform::Rect shadow{RoundHalfEven(static_cast<double>(Left) + shadowXOffset),
                                    RoundHalfEven(static_cast<double>(top) + shadowYOffset), right, bottom};
        // The shadow is drawn before the text, so the text lies over it.
        d->DrawText(font, text, shadow, flags, shadowColor);
    }
    d->DrawText(font, text, platform::Rect{RoundHalfEven(Left), RoundHalfEven(top), right, bottom}, flags, color);
}

}  // namespace plm

#pragma once
// The one-line text entry of the player-name box: a box, the text centred over it, a blinking
// cursor, and the keys of the frame.
#include <cstdint>
#include <string>

namespace tessaly {

// The text entry's box and colours (the player-name box passes font 1 at (400, 140), a white
// cursor and text, at most 10 characters, and the 312 x 118 box of texture 2).
struct TextEntryStyle {
    int32_t FontIndex = 1;
    float X = 0, Y = 0, Scale = 1;
    int32_t CursorRed = 255, CursorGreen = 255, CursorBlue = 255;
    int32_t TextRed = 255, TextGreen = 255, TextBlue = 255;
    int32_t MaxLength = 10;
    int32_t BoxTexture = 0;  // 0: no box
    float BoxSrcX = 0, BoxSrcY = 0;
    int32_t BoxWidth = 0, BoxHeight = 0;
    float BoxX = 0, BoxY = 0;
};

// Once a frame: draws the box, edits Text with the key pressed this frame (letters appended while
// Text is shorter than MaxLength, Backspace removes the last character), draws Text centred on X
// and a cursor right of it blinking 500 ms on and off. True in the frame Enter is pressed.
bool InputText(std::string& Text, const TextEntryStyle& style);

}  // namespace tessaly

/*
 * Runs one Gui frame: RenderGui draws each visible widget kind in a fixed order, hit-tests it
 * against the pointer, updates its shown image or value and records the latest event in gui.Event,
 * then draws an open message box on top. GuiMouseOver walks the enabled widgets the same way and
 * reports the last one under the pointer. Most widgets act on the caller's clicked flag, while
 * push buttons, slider bars and slider menu bars read the live button-1 state. MouseInRect is the
 * single hit test, and it blocks non-modal callers while a message box is open.
 */
#include "ui/GuiProcs.h"

#include <algorithm>
#include <string>
#include <type_traits>

#include "common/Convert.h"
#include "core/EngineState.h"
#include "ui/GuiDraw.h"

namespace plm {

namespace {

// Passed as red, green and blue wherever a widget has no colour fields of its own.
constexpr float kWhite = 255.0f;

// The three images of a push button and its working fields (a widget's or a message-box button's).
struct PushButton {
    int32_t SrcXDown, SrcYDown, SrcXUp, SrcYUp, SrcXHover, SrcYHover;
    // These three refer into the owning record, so Show, ShowUp and StepPushButton write the shown
    // image and the press state straight back into the widget or message-box fields.
    int32_t& CurrentSrcX;
    int32_t& CurrentSrcY;
    int32_t& State;

    // Comma operator: both coordinates are stored in one statement.
    void Show(int32_t x, int32_t y) const { CurrentSrcX = x, CurrentSrcY = y; }
    void ShowUp() const { Show(SrcXUp, SrcYUp); }
};

// One frame of a push button by the live button-1 state: held over it shows the down image and
// arms it; released over it after being armed completes the click (true), showing the hover
// image; anywhere else it shows the up image (hover when the pointer is over it) and disarms.
bool StepPushButton(const PushButton& b, bool hit, bool enabled) {
    if (IsMouseButtonDown()) {
        if (hit && enabled) {
            b.Show(b.SrcXDown, b.SrcYDown);
            b.State = 1;
        } else {
            b.ShowUp();
            b.State = 0;
        }
        return false;
    }
    if (!hit || !enabled) {
        b.ShowUp();
        b.State = 0;
        return false;
    }
    b.Show(b.SrcXHover, b.SrcYHover);
    // Only a release that follows an armed frame counts, and clearing State makes each press give
    // at most one click.
    if (b.State != 1) return false;
    b.State = 0;
    return true;
}

// Draws a wrapped string line by line (lines separated by Chr(13)), lineStep pixels apart.
void DrawWrappedLines(int32_t font, const std::string& wrapped, float x, float y, float lineStep, float spacing,
                      float alpha, float scale, float red, float green, float blue) {
    size_t start = 0;
    // k counts lines: with lineStep 20 the third line is drawn 40 below y.
    for (int32_t k = 0;; ++k) {
        const size_t end = wrapped.find('\r', start);
        const std::string line = wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start);
        GuiRenderText(font, line, x, y + static_cast<float>(k) * lineStep, spacing, alpha, scale, red, green, blue);
        if (end == std::string::npos) return;
        start = end + 1;
    }
}

// --- Menu strips and bars: Sections equal parts along the strip's length. ---

template <typename Strip>
bool HitStrip(const GuiState& gui, const Strip& m) {
    // The hit area is the source size times Scaled, as the strip is drawn.
    return MouseInRect(gui, m.DrawX, m.DrawY, static_cast<float>(m.SrcWidth) * m.Scaled,
                       static_cast<float>(m.SrcHeight) * m.Scaled);
}

// The section under the pointer, from 0. Only asked of a strip the pointer is over and that has
// sections, so the section size is not 0.
template <typename Strip>
int32_t SectionUnderPointer(const Strip& m) {
    const EngineState& s = State();
    const float offset = m.Horizontal ? s.MouseX - m.DrawX : s.MouseY - m.DrawY;
    return Int(offset / (m.SectionSize * m.Scaled));
}

// Screen rectangle of section `section` (unscaled source sizes, as MouseOver reports it).
template <typename Strip>
PLMGuiMouseOver SectionArea(const Strip& m, int32_t section) {
    PLMGuiMouseOver r;
    // SectionArea divides by Sections, so every caller first returns when Sections is below 1.
    const float along = static_cast<float>(section) * m.SectionSize * m.Scaled;
    const float sections = static_cast<float>(m.Sections);
    if (m.Horizontal) {
        r.eMouseOverXPos = along + m.DrawX;
        r.eMouseOverYpos = m.DrawY;
        r.eMouseOverWidth = static_cast<float>(m.SrcWidth) / sections;
        r.eMouseOverHeight = static_cast<float>(m.SrcHeight);
    } else {
        r.eMouseOverXPos = m.DrawX;
        r.eMouseOverYpos = along + m.DrawY;
        r.eMouseOverWidth = static_cast<float>(m.SrcWidth);
        r.eMouseOverHeight = static_cast<float>(m.SrcHeight) / sections;
    }
    return r;
}

// Draws section `section` of the strip from the image whose first section is at (srcX, srcY).
template <typename Strip>
void DrawSection(const Strip& m, int32_t section, int32_t srcX, int32_t srcY) {
    const PLMGuiMouseOver at = SectionArea(m, section);
    const float s = static_cast<float>(section);
    if (m.Horizontal) {
        // The source piece is offset by whole section widths: SrcWidth 300 over 3 sections gives
        // width 100, and section 2 is read from srcX + 200.
        DrawGuiImage(m.Texture, RoundHalfEven(at.eMouseOverWidth * s + static_cast<float>(srcX)), srcY,
                     RoundHalfEven(at.eMouseOverWidth), m.SrcHeight, at.eMouseOverXPos, at.eMouseOverYpos, m.Alpha,
                     m.Scaled, m.Scaled, true, kWhite, kWhite, kWhite);
    } else {
        DrawGuiImage(m.Texture, srcX, RoundHalfEven(at.eMouseOverHeight * s + static_cast<float>(srcY)), m.SrcWidth,
                     RoundHalfEven(at.eMouseOverHeight), at.eMouseOverXPos, at.eMouseOverYpos, m.Alpha, m.Scaled,
                     m.Scaled, true, kWhite, kWhite, kWhite);
    }
}

// Draws the strip's base image whole at Scaled, anchored at its top-left.
template <typename Strip>
void DrawWholeStrip(const Strip& m) {
    DrawGuiImage(m.Texture, m.SrcX, m.SrcY, m.SrcWidth, m.SrcHeight, m.DrawX, m.DrawY, m.Alpha, m.Scaled, m.Scaled,
                 true, kWhite, kWhite, kWhite);
}

// --- The widget kinds, in drawing order. ---

void RenderFrame(const GuiFrameRecord& f) {
    const float x = f.DrawX, y = f.DrawY;
    const int32_t sx = f.SrcX, sy = f.SrcY, cw = f.CornerWidth, ch = f.CornerHeight;
    const float dw = static_cast<float>(f.DrawWidth), dh = static_cast<float>(f.DrawHeight);
    // Left edges of the three columns and top edges of the three rows on the screen.
    const float midX = x + static_cast<float>(cw), rightX = x + static_cast<float>(cw) * (dw + 1);
    const float midY = y + static_cast<float>(ch), bottomY = y + static_cast<float>(ch) * (dh + 1);
    auto piece = [&](int32_t srcX, int32_t srcY, float at, float top, float xs, float ys) {
        DrawGuiImage(f.Texture, srcX, srcY, cw, ch, at, top, f.Alpha, xs, ys, true, f.Red, f.Green, f.Blue);
    };
    // With CornerWidth 10, DrawWidth 5 and x 0, the centre and the top and bottom edges are
    // stretched to 50 pixels starting at 10, and the right column starts at 60; the frame has no
    // scale of its own, and its alpha and colour apply to all nine pieces.
    piece(sx + cw, sy + ch, midX, midY, dw, dh);
    piece(sx + cw, sy, midX, y, dw, 1);
    piece(sx + cw, sy + 2 * ch, midX, bottomY, dw, 1);
    piece(sx, sy + ch, x, midY, 1, dh);
    piece(sx + 2 * cw, sy + ch, rightX, midY, 1, dh);
    piece(sx, sy, x, y, 1, 1);
    piece(sx + 2 * cw, sy, rightX, y, 1, 1);
    piece(sx, sy + 2 * ch, x, bottomY, 1, 1);
    piece(sx + 2 * cw, sy + 2 * ch, rightX, bottomY, 1, 1);
}

void RenderMenuStrip(GuiState& gui, int32_t i, bool clicked) {
    GuiMenuStripRecord& m = gui.MenuStrips(i);
    DrawWholeStrip(m);
    // The base image is drawn in every case; the hover section and the click need sections, the
    // pointer over the strip and Enabled.
    if (m.Sections < 1 || !HitStrip(gui, m) || !m.Enabled) return;
    const int32_t s = SectionUnderPointer(m);
    DrawSection(m, s, m.SrcXHover, m.SrcYHover);
    // Sections are reported from 1, so the first section raises value 1.
    if (clicked) RaiseEvent(gui, eMenuStrip, i, s + 1);
}

void RenderMenuBar(GuiState& gui, int32_t i, bool clicked) {
    GuiMenuBarRecord& m = gui.MenuBars(i);
    DrawWholeStrip(m);
    if (m.Sections < 1) return;
    const bool live = HitStrip(gui, m) && m.Enabled;
    if (!m.Slider) {
        // The selected section is drawn twice over itself, deepening a translucent image.
        DrawSection(m, m.Value - 1, m.SrcXSelected, m.SrcYSelected);
        DrawSection(m, m.Value - 1, m.SrcXSelected, m.SrcYSelected);
        if (!live) return;
        const int32_t s = SectionUnderPointer(m);
        DrawSection(m, s, m.SrcXHover, m.SrcYHover);
        if (clicked) {
            RaiseEvent(gui, eMenuBar, i, s + 1);
            // The clicked section becomes the selection, drawn from the selected image on later
            // frames.
            m.Value = s + 1;
        }
    } else if (live && IsMouseButtonDown()) {
        const int32_t s = SectionUnderPointer(m);
        DrawSection(m, s, m.SrcXHover, m.SrcYHover);
        RaiseEvent(gui, eMenuBar, i, s + 1);
        m.Value = s + 1;
    } else {
        DrawSection(m, m.Value - 1, m.SrcXSelected, m.SrcYSelected);
    }
}

// The value step under the pointer, from 0: one step a source pixel.
int32_t SliderUnitUnderPointer(const GuiSliderBarRecord& b) {
    const EngineState& s = State();
    return Int((b.Horizontal ? s.MouseX - b.DrawX : s.MouseY - b.DrawY) / b.Scaled);
}

bool HitSlider(const GuiState& gui, const GuiSliderBarRecord& b) {
    return MouseInRect(gui, b.DrawX, b.DrawY, b.Scaled * static_cast<float>(b.SrcWidth),
                       b.Scaled * static_cast<float>(b.SrcHeight));
}

void RenderSliderBar(GuiState& gui, int32_t i) {
    GuiSliderBarRecord& b = gui.SliderBars(i);
    DrawGuiImage(b.Texture, b.SrcX, b.SrcY, b.SrcWidth, b.SrcHeight, b.DrawX, b.DrawY, b.Alpha, b.Scaled, b.Scaled,
                 true, kWhite, kWhite, kWhite);
    // Like a slider menu bar, it raises an event on every frame the button is held over it,
    // setting Value from the pointer's step.
    if (HitSlider(gui, b) && b.Enabled && IsMouseButtonDown()) {
        const int32_t u = SliderUnitUnderPointer(b);
        RaiseEvent(gui, eSliderBar, i, u + 1);
        b.Value = u + 1;
    }
    // The marker is centred, not top-left, at Value's step along the bar and at the middle of its
    // scaled cross size: Step 2, Scaled 2 and Value 11 put it 40 pixels along.
    const float along = b.Step * b.Scaled * static_cast<float>(b.Value - 1);
    const float mx = b.Horizontal ? along + b.DrawX : b.DrawX + b.Scaled * static_cast<float>(b.SrcWidth) / 2;
    const float my = b.Horizontal ? b.Scaled * static_cast<float>(b.SrcHeight) / 2 + b.DrawY : along + b.DrawY;
    DrawGuiImage(b.Texture, b.SrcXMarker, b.SrcYMarker, b.SrcXMarkerWidth, b.SrcYMarkerHeight, mx, my, b.Alpha,
                 b.Scaled, b.Scaled, false, kWhite, kWhite, kWhite);
}

// Hit area of a single-image widget: its source size times Scaled.
template <typename Widget>
bool HitImage(const GuiState& gui, const Widget& w) {
    return MouseInRect(gui, w.DrawX, w.DrawY, static_cast<float>(w.SrcWidth) * w.Scaled,
                       static_cast<float>(w.SrcHeight) * w.Scaled);
}

// Draws the image last chosen into CurrentSrcX and CurrentSrcY, with kWhite channels unless
// colours are given.
template <typename Widget>
void DrawCurrentImage(const Widget& w, float red = kWhite, float green = kWhite, float blue = kWhite) {
    DrawGuiImage(w.Texture, w.CurrentSrcX, w.CurrentSrcY, w.SrcWidth, w.SrcHeight, w.DrawX, w.DrawY, w.Alpha,
                 w.Scaled, w.Scaled, true, red, green, blue);
}

void RenderOptionButton(GuiState& gui, int32_t i, bool clicked) {
    // A click turns this button on and every other in its group off; clicking a button that is
    // already on still raises the event with value 1.
    if (clicked && HitImage(gui, gui.OptionButtons(i)) && gui.OptionButtons(i).Enabled) {
        SetOptionButtonValue(gui, i, true);
        RaiseEvent(gui, eOptionButton, i, 1);
    }
    DrawCurrentImage(gui.OptionButtons(i));
}

void RenderCheckBox(GuiState& gui, int32_t i, bool clicked) {
    GuiCheckBoxRecord& c = gui.CheckBoxes(i);
    if (clicked && HitImage(gui, c) && c.Enabled) {
        // XOR with 1 flips 0 and 1, and SetCheckBoxValue swaps the shown image to match; the event
        // carries Value as read after that call.
        SetCheckBoxValue(gui, i, c.Value ^ 1);
        RaiseEvent(gui, eCheckBox, i, c.Value);
    }
    DrawCurrentImage(c);
}

void RenderButton(GuiState& gui, int32_t i) {
    GuiButtonRecord& b = gui.Buttons(i);
    // Built over b's own fields, so the press state and shown image persist in the record between
    // frames.
    const PushButton push{b.SrcXDown, b.SrcYDown, b.SrcXUp,      b.SrcYUp,     b.SrcXHover,
                          b.SrcYHover, b.CurrentSrcX, b.CurrentSrcY, b.State};
    // A button click leaves eEventValue as the previous event set it.
    if (StepPushButton(push, HitImage(gui, b), b.Enabled)) RaiseEventKeepValue(gui, ebutton, i);
    DrawCurrentImage(b, b.Red, b.Green, b.Blue);
}

// Where an aligned (not wrapped) text starts: centred on, from, or ending at its position. An
// alignment outside the four known ones is taken as left.
PLMXY AlignedPosition(const GuiTextRecord& t) {
    switch (t.Alignment) {
        // With DrawX 200 and TextWidth 80, centred text starts at 160 and right-aligned text at
        // 120.
        case tCenter: return {t.DrawX - t.TextWidth / 2, t.DrawY};
        case tRight: return {t.DrawX - t.TextWidth, t.DrawY};
        default: return {t.DrawX, t.DrawY};
    }
}

void RenderText(GuiState& gui, int32_t i, bool clicked) {
    const GuiTextRecord& t = gui.Texts(i);
    // Wrapped text is re-wrapped on every frame and is never hit-tested, so it raises no event and
    // keeps its normal colours.
    if (t.Alignment == tLeftWordWrap) {
        const std::string wrapped = WrapGuiText(t.FontIndex, t.Text, t.Spacing, t.Scaled, t.WrapWidth);
        const float lineStep = GuiFontHeight(t.FontIndex, t.Scaled) + static_cast<float>(t.WrapLineSpacing);
        DrawWrappedLines(t.FontIndex, wrapped, t.DrawX, t.DrawY, lineStep, t.Spacing, t.Alpha, t.Scaled, t.Red,
                         t.Green, t.Blue);
        return;
    }
    const PLMXY at = AlignedPosition(t);
    // The hit area uses TextWidth and TextHeight as MeasureText last stored them, not the current
    // text.
    const bool over = MouseInRect(gui, at.X, at.Y, t.TextWidth, t.TextHeight) && t.Enabled;
    if (over && clicked) RaiseEvent(gui, eText, i, 0);
    GuiRenderText(t.FontIndex, t.Text, at.X, at.Y, t.Spacing, t.Alpha, t.Scaled, over ? t.RedOver : t.Red,
                  over ? t.GreenOver : t.Green, over ? t.BlueOver : t.Blue);
}

void RenderMessageBox(GuiState& gui) {
    PLMGuiMsgBoxConfig& b = gui.Box;
    // Everything in the box is drawn at scale 1, and the text and buttons at alpha 255; only the
    // background has its own alpha.
    DrawGuiImage(b.BackgroundTexture, b.BackgroundSrcX, b.BackgroundSrcY, b.BackgroundWidth, b.BackgroundHeight,
                 b.BackgroundXpos, b.BackgroundYpos, b.BackgroundAlpha, 1, 1, true, kWhite, kWhite, kWhite);
    const std::string wrapped = WrapGuiText(b.TextFontIndex, b.TextString, b.TextSpacing, 1, b.TextWrapWidth);
    DrawWrappedLines(b.TextFontIndex, wrapped, b.TextXpos, b.TextYpos,
                     GuiFontHeight(b.TextFontIndex, 1) + static_cast<float>(b.TextWrapLineSpacing), b.TextSpacing,
                     255, 1, b.TextRed, b.TextGreen, b.TextBlue);
    const PushButton one{b.Button1SrcXDown, b.Button1SrcYDown, b.Button1SrcXUp, b.Button1SrcYUp, b.Button1SrcXHover,
                         b.Button1SrcYHover, b.Button1SrcX, b.Button1SrcY, b.Button1State};
    const PushButton two{b.Button2SrcXDown, b.Button2SrcYDown, b.Button2SrcXUp, b.Button2SrcYUp, b.Button2SrcXHover,
                         b.Button2SrcYHover, b.Button2SrcX, b.Button2SrcY, b.Button2State};
    auto step = [&](const PushButton& push, int32_t number, int32_t texture, float x, float y, int32_t w, int32_t h) {
        // The modal flag lets the box's own buttons pass the MouseInRect check that blocks every
        // other widget while the box is open.
        const bool hit = MouseInRect(gui, x, y, static_cast<float>(w), static_cast<float>(h), true);
        if (StepPushButton(push, hit, true)) {
            RaiseEvent(gui, eMsgBox, b.id, number);
            // A completed click reports the box's id with button number 1 or 2, closes the box and
            // puts the button back to its up image for the next time the box opens.
            gui.MessageBoxOpen = false;
            push.ShowUp();
        }
        DrawGuiImage(texture, push.CurrentSrcX, push.CurrentSrcY, w, h, x, y, 255, 1, 1, true, kWhite, kWhite,
                     kWhite);
    };
    step(one, 1, b.Button1Texture, b.Button1Xpos, b.Button1Ypos, b.Button1Width, b.Button1Height);
    step(two, 2, b.Button2Texture, b.Button2Xpos, b.Button2Ypos, b.Button2Width, b.Button2Height);
}

// Visits widgets 1..count of a list that pass `keep`, placing each first.
template <typename Widget, typename Keep, typename Visit>
void EachWidget(GuiState& gui, Table<Widget>& list, Keep keep, Visit visit) {
    // Widgets are numbered from 1; those failing keep are neither placed nor visited.
    for (int32_t i = 1; i <= list.size(); ++i) {
        Widget& w = list(i);
        if (!keep(w)) continue;
        PlaceWidget(gui, w);
        visit(i, w);
    }
}

// Rendering filters by Visible and GuiMouseOver by Enabled, so a hidden but enabled widget can
// still be reported under the pointer.
constexpr auto kVisible = [](const auto& w) { return w.Visible; };
constexpr auto kEnabled = [](const auto& w) { return w.Enabled; };

}  // namespace

bool MouseInRect(const GuiState& gui, float x, float y, float w, float h, bool modal) {
    // Checking off makes every hit false; an open message box does the same for every caller not
    // passing modal.
    if (gui.MouseCheckingOff || (gui.MessageBoxOpen && !modal)) return false;
    const EngineState& s = State();
    // Both ends are inclusive through the - 1: x 10 and w 20 cover pointer x 10 to 29.
    return x <= s.MouseX && s.MouseX <= x + w - 1 && y <= s.MouseY && s.MouseY <= y + h - 1;
}

// Button 0 counts as down when its state byte has the 0x80 bit set.
bool IsMouseButtonDown() { return (State().MouseState.Buttons[0] & 0x80) != 0; }

void RaiseEventKeepValue(GuiState& gui, PLMGuiEventType type, int32_t index) {
    gui.Event.eEventRaised = true;
    gui.Event.eEventType = type;
    gui.Event.eEventIndex = index;
    // The whole event is copied to LastEvent, which RenderGui does not clear; a later event in the
    // same frame overwrites both.
    gui.LastEvent = gui.Event;
}

void RaiseEvent(GuiState& gui, PLMGuiEventType type, int32_t index, int32_t value) {
    // The value is set before the shared step so LastEvent copies it too.
    gui.Event.eEventValue = value;
    RaiseEventKeepValue(gui, type, index);
}

void SetCheckBoxValue(GuiState& gui, int32_t index, int32_t value) {
    GuiCheckBoxRecord* c = gui.CheckBoxes.find(index);
    if (!c) return;
    // Any positive value stores 1, and zero or negative stores 0; an index not in the list changes
    // nothing.
    c->Value = value > 0 ? 1 : 0;
    c->CurrentSrcX = c->Value == 1 ? c->SrcXON : c->SrcXOFF;
    c->CurrentSrcY = c->Value == 1 ? c->SrcYON : c->SrcYOFF;
}

void SetOptionButtonValue(GuiState& gui, int32_t index, bool value) {
    GuiOptionButtonRecord* o = gui.OptionButtons.find(index);
    if (!o) return;
    auto show = [](GuiOptionButtonRecord& b, bool on) {
        b.Value = on;
        b.CurrentSrcX = on ? b.SrcXON : b.SrcXOFF;
        b.CurrentSrcY = on ? b.SrcYON : b.SrcYOFF;
    };
    show(*o, value);
    if (!value) return;
    // Turning a button on turns off each other button in its group; turning one off touches only
    // that button, so a group can be left with none on.
    for (int32_t i = 1; i <= gui.OptionButtons.size(); ++i)
        if (i != index && gui.OptionButtons(i).Group == o->Group) show(gui.OptionButtons(i), false);
}

void MeasureText(GuiTextRecord& t) {
    // RenderText and GuiMouseOver align and hit-test from these stored sizes, not from the live
    // text.
    t.TextHeight = GuiFontHeight(t.FontIndex, t.Scaled);
    t.TextWidth = GuiStringWidth(t.FontIndex, t.Text, t.Spacing, t.Scaled);
}

void RenderGui(GuiState& gui, bool clicked) {
    // The raised flag is cleared before the enabled check, so a disabled Gui reports no event for
    // the frame.
    gui.Event.eEventRaised = false;
    if (!gui.GuiEnabled) return;
    // Kinds are drawn in this order, each over the ones before; when several widgets raise events
    // in one pass, the last one stays in Event.
    EachWidget(gui, gui.Frames, kVisible, [](int32_t, GuiFrameRecord& f) { RenderFrame(f); });
    EachWidget(gui, gui.Tiles, kVisible, [](int32_t, GuiTileRecord& t) {
        DrawGuiImage(t.Texture, t.SrcX, t.SrcY, t.SrcWidth, t.SrcHeight, t.DrawX, t.DrawY, t.Alpha, t.Scaled,
                     t.Scaled, true, kWhite, kWhite, kWhite);
    });
    EachWidget(gui, gui.MenuStrips, kVisible, [&](int32_t i, auto&) { RenderMenuStrip(gui, i, clicked); });
    EachWidget(gui, gui.MenuBars, kVisible, [&](int32_t i, auto&) { RenderMenuBar(gui, i, clicked); });
    EachWidget(gui, gui.SliderBars, kVisible, [&](int32_t i, auto&) { RenderSliderBar(gui, i); });
    EachWidget(gui, gui.OptionButtons, kVisible, [&](int32_t i, auto&) { RenderOptionButton(gui, i, clicked); });
    EachWidget(gui, gui.CheckBoxes, kVisible, [&](int32_t i, auto&) { RenderCheckBox(gui, i, clicked); });
    EachWidget(gui, gui.Buttons, kVisible, [&](int32_t i, auto&) { RenderButton(gui, i); });
    EachWidget(gui, gui.Texts, kVisible, [&](int32_t i, auto&) { RenderText(gui, i, clicked); });
    if (gui.MessageBoxOpen) RenderMessageBox(gui);
}

PLMGuiMouseOver GuiMouseOver(GuiState& gui) {
    PLMGuiMouseOver found;
    // A disabled Gui returns the default-constructed result.
    if (!gui.GuiEnabled) return found;
    // Each hit replaces the one before: the last hit in the visiting order is reported.
    auto report = [&](PLMGuiEventType type, int32_t index, int32_t value, float x, float y, float w, float h) {
        found = PLMGuiMouseOver{true, type, index, value, x, y, w, h};
    };
    auto image = [&](PLMGuiEventType type, int32_t i, const auto& w, float width, float height, int32_t value) {
        if (MouseInRect(gui, w.DrawX, w.DrawY, width, height)) report(type, i, value, w.DrawX, w.DrawY, width, height);
    };
    // A strip reports the section under the pointer, a bar its selected value.
    auto strip = [&](PLMGuiEventType type, int32_t i, const auto& m) {
        if (m.Sections < 1 || !HitStrip(gui, m)) return;
        const int32_t s = SectionUnderPointer(m);
        int32_t value = s + 1;
        // A menu bar reports its stored selection, not the section under the pointer, though the
        // area is still that section's.
        if constexpr (std::is_same_v<std::decay_t<decltype(m)>, GuiMenuBarRecord>) value = m.Value;
        const PLMGuiMouseOver at = SectionArea(m, s);
        report(type, i, value, at.eMouseOverXPos, at.eMouseOverYpos, at.eMouseOverWidth, at.eMouseOverHeight);
    };
    auto scaled = [](int32_t size, float scale) { return static_cast<float>(size) * scale; };

    EachWidget(gui, gui.Frames, kEnabled, [&](int32_t i, GuiFrameRecord& f) {
        // The frame's area spans both corner columns plus DrawWidth centre pieces: CornerWidth 10
        // and DrawWidth 5 give 70 pixels.
        image(eFrame, i, f, (static_cast<float>(f.DrawWidth) + 2) * static_cast<float>(f.CornerWidth),
              (static_cast<float>(f.DrawHeight) + 2) * static_cast<float>(f.CornerHeight), 0);
    });
    EachWidget(gui, gui.Tiles, kEnabled, [&](int32_t i, GuiTileRecord& t) {
        image(eTile, i, t, scaled(t.SrcWidth, t.Scaled), scaled(t.SrcHeight, t.Scaled), 0);
    });
    EachWidget(gui, gui.MenuStrips, kEnabled, [&](int32_t i, auto& m) { strip(eMenuStrip, i, m); });
    EachWidget(gui, gui.MenuBars, kEnabled, [&](int32_t i, auto& m) { strip(eMenuBar, i, m); });
    EachWidget(gui, gui.OptionButtons, kEnabled, [&](int32_t i, GuiOptionButtonRecord& o) {
        image(eOptionButton, i, o, scaled(o.SrcWidth, o.Scaled), scaled(o.SrcHeight, o.Scaled), o.Value ? 1 : 0);
    });
    EachWidget(gui, gui.CheckBoxes, kEnabled, [&](int32_t i, GuiCheckBoxRecord& c) {
        image(eCheckBox, i, c, scaled(c.SrcWidth, c.Scaled), scaled(c.SrcHeight, c.Scaled), c.Value);
    });
    EachWidget(gui, gui.Buttons, kEnabled, [&](int32_t i, GuiButtonRecord& b) {
        image(ebutton, i, b, scaled(b.SrcWidth, b.Scaled), scaled(b.SrcHeight, b.Scaled), 0);
    });
    // Sliders are visited after buttons here though drawn before them; texts come last, so a text
    // over any other widget wins.
    EachWidget(gui, gui.SliderBars, kEnabled, [&](int32_t i, GuiSliderBarRecord& b) {
        // A bar of no length has no steps to report.
        if (b.Length < 1 || !HitSlider(gui, b)) return;
        // The reported area starts at the step under the pointer and spans SrcWidth / Length (or
        // SrcHeight / Length) unscaled source pixels; the value is the stored Value, not that
        // step.
        const float u = static_cast<float>(SliderUnitUnderPointer(b)) * b.Scaled;
        const float length = static_cast<float>(b.Length);
        if (b.Horizontal)
            report(eSliderBar, i, b.Value, u + b.DrawX, b.DrawY, static_cast<float>(b.SrcWidth) / length,
                   static_cast<float>(b.SrcHeight));
        else
            report(eSliderBar, i, b.Value, b.DrawX, u + b.DrawY, static_cast<float>(b.SrcWidth),
                   static_cast<float>(b.SrcHeight) / length);
    });
    EachWidget(gui, gui.Texts, kEnabled, [&](int32_t i, GuiTextRecord& t) {
        // Wrapped text is skipped, matching RenderText, which never hit-tests it.
        if (t.Alignment == tLeftWordWrap) return;
        const PLMXY at = AlignedPosition(t);
        if (MouseInRect(gui, at.X, at.Y, t.TextWidth, t.TextHeight))
            report(eText, i, 0, at.X, at.Y, t.TextWidth, t.TextHeight);
    });
    return found;
}

}  // namespace plm

/*
 * Helpers for the animation table. BuildAnimation splits the frame and texture lists with
 * SplitItems, reads each item with LeadingNumber, checks the counts and fills slots 1..Length.
 * ParseAnimationFile reads a count and then whole records through a TextFieldReader, rounding
 * halves to even. TakeAnimationGrid and ShowAnimationFrame copy values from the sprite's current
 * animation in State(). FrameLeft and FrameTop apply the gutter rule through GridOrigin.
 */
#include "sprites/AnimationProcs.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "common/Convert.h"
#include "common/TextFieldReader.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"

namespace plm {

void LogAddError(const std::string& header, const std::string& message) {
    WriteLog(kDashLine);
    WriteLog(header);
    WriteLog(message);
}

double LeadingNumber(std::string_view text) {
    double v = 0;
    // v starts at 0 and the result of ReadNumberPrefix is not checked.
    ReadNumberPrefix(text, v);
    return v;
}

bool NamesMatch(const std::string& a, const std::string& b) {
    // Only A-Z are folded; other bytes must be equal as they stand, and names of different lengths
    // never match.
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

std::vector<std::string> SplitItems(const std::string& text) {
    std::vector<std::string> items;
    if (text.empty()) return items;
    size_t start = 0;
    // Each comma adds one item, so n commas give n + 1 items: "1,,2" gives "1", "" and "2", and
    // "1," gives "1" and "".
    for (;;) {
        const size_t comma = text.find(',', start);
        items.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return items;
}

bool BuildAnimation(const AnimationLogHeaders& headers, int32_t SrcX, int32_t SrcY, int32_t FrameWidth,
                    int32_t FrameHeight, int32_t AnimLength, const std::string& Frame_Parameters,
                    const std::string& Texture_Parameters, bool Reverse, AnimationRecord& out) {
    const std::vector<std::string> frames = SplitItems(Frame_Parameters);
    const std::vector<std::string> textures = SplitItems(Texture_Parameters);
    // Pairs is kept as a fraction: an odd number of frame items never matches a whole length.
    const double pairs = static_cast<double>(frames.size()) / 2.0;
    const double texs = static_cast<double>(textures.size());
    // The mismatch test comes before the limits: AnimLength 0 with two empty lists passes here (0
    // == 0) and fails below with "Frame total < 1".
    if (AnimLength != pairs || AnimLength != texs) {
        LogAddError(headers.Mismatch, "Passed frame total does not match string parameter Length.");
        return false;
    }
    if (pairs < 1 || texs < 1) {
        LogAddError(headers.Limits, "Frame total < 1.");
        return false;
    }
    if (pairs > kMaxAnimationFrames || texs > kMaxAnimationFrames) {
        LogAddError(headers.Limits, "Frame total > 64.");
        return false;
    }
    // The reset leaves the unused slots and slot 0 at 0 and Name empty.
    out = AnimationRecord{};
    out.SrcX = SrcX;
    out.SrcY = SrcY;
    out.FrameWidth = FrameWidth;
    out.FrameHeight = FrameHeight;
    out.Length = AnimLength;
    for (int32_t n = 0; n < AnimLength; ++n) {
        // With Reverse and AnimLength 3, items 0, 1 and 2 go to slots 3, 2 and 1; otherwise item n
        // goes to slot n + 1. Frame items 2n and 2n + 1 are the column and row of item n.
        const int32_t k = Reverse ? AnimLength - n : n + 1;
        const size_t f = static_cast<size_t>(n) * 2;
        // Items round halves to even: "2.5" stores 2 and "3.5" stores 4.
        out.XFrame[static_cast<size_t>(k)] = RoundHalfEven(LeadingNumber(frames[f]));
        out.YFrame[static_cast<size_t>(k)] = RoundHalfEven(LeadingNumber(frames[f + 1]));
        out.Texture[static_cast<size_t>(k)] = RoundHalfEven(LeadingNumber(textures[static_cast<size_t>(n)]));
    }
    // Defined is set only after every check has passed.
    out.Defined = true;
    return true;
}

namespace {

// The next value of an animation file, rounded to a whole number (halves to even).
bool NextWhole(TextFieldReader& in, int32_t& value) {
    double v = 0;
    if (!in.ReadNumber(v)) return false;
    value = RoundHalfEven(v);
    return true;
}

}  // namespace

bool ParseAnimationFile(std::string_view text, float textureOffset, AnimationFileRead& out, ErrorInfo& error) {
    out = AnimationFileRead{};
    TextFieldReader in(text);
    // Copies the reader's error number and text; it always answers false.
    auto readError = [&] {
        error.Number = in.ErrorNumber();
        error.Description = in.ErrorText();
        return false;
    };
    // A count the table cannot hold fails as the runtime's subscript error.
    auto outOfRange = [&](const std::string& what) {
        error.Number = kErrSubscript;
        error.Description = "Subscript out of range: " + what;
        return false;
    };
    int32_t total = 0;
    if (!NextWhole(in, total)) return readError();
    // The count is checked before any record is read, and Total is set only once it is in range.
    if (total < 1 || total > kMaxAnimationTotal)
        return outOfRange("animation count " + std::to_string(total) + " not between 1-" +
                          std::to_string(kMaxAnimationTotal) + ".");
    out.Total = total;
    for (int32_t a = 1; a <= total; ++a) {
        // Each record is built locally and pushed only when it has been read whole, so Records
        // never holds a partial record.
        AnimationRecord r;
        if (!NextWhole(in, r.SrcX) || !NextWhole(in, r.SrcY) || !NextWhole(in, r.FrameWidth) ||
            !NextWhole(in, r.FrameHeight) || !NextWhole(in, r.Length))
            return readError();
        // A record holds 64 frames: a longer one is refused before any of its frames is read.
        if (r.Length < 1 || r.Length > kMaxAnimationFrames)
            return outOfRange("frame total of animation " + std::to_string(a) + " not between 1-64.");
        for (int32_t k = 1; k <= r.Length; ++k) {
            if (!NextWhole(in, r.XFrame[static_cast<size_t>(k)]) || !NextWhole(in, r.YFrame[static_cast<size_t>(k)]))
                return readError();
        }
        for (int32_t k = 1; k <= r.Length; ++k) {
            double t = 0;
            if (!in.ReadNumber(t)) return readError();
            // The offset is added before rounding: a texture of 2.4 with an offset of 0.2 gives
            // 2.6 and stores 3.
            r.Texture[static_cast<size_t>(k)] = RoundHalfEven(t + static_cast<double>(textureOffset));
        }
        r.Defined = true;
        out.Records.push_back(std::move(r));
    }
    return true;
}

namespace {
// (size + 1) * cell + origin, limited to the 32-bit range: values come from files and callers.
int32_t GridOrigin(int32_t size, int32_t cell, int32_t origin) {
    // The sum is done in 64 bits and then clamped: size 65535 and cell 65536 give 4294967296,
    // which becomes 2147483647.
    const int64_t v = (int64_t{size} + 1) * int64_t{cell} + int64_t{origin};
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}
}  // namespace

void TakeAnimationGrid(SpriteRecord& r) {
    const AnimationRecord& a = State().Animations(r.AnimIndex);
    r.SrcX = a.SrcX;
    r.SrcY = a.SrcY;
    r.Width = a.FrameWidth;
    r.Height = a.FrameHeight;
}

void ShowAnimationFrame(SpriteRecord& r, int32_t k) {
    const AnimationRecord& a = State().Animations(r.AnimIndex);
    // FrameSlot keeps k in 1..64: k 0 shows slot 1, and k 70 shows slot 64.
    const size_t i = static_cast<size_t>(FrameSlot(k));
    r.Texture = a.Texture[i];
    r.XFrame = a.XFrame[i];
    r.YFrame = a.YFrame[i];
}

int32_t FrameLeft(const AnimationRecord& a, int32_t k) {
    // FrameWidth 31, XFrame 2 and SrcX 4 give 32 * 2 + 4 = 68.
    return GridOrigin(a.FrameWidth, a.XFrame[static_cast<size_t>(FrameSlot(k))], a.SrcX);
}

int32_t FrameTop(const AnimationRecord& a, int32_t k) {
    return GridOrigin(a.FrameHeight, a.YFrame[static_cast<size_t>(FrameSlot(k))], a.SrcY);
}

}  // namespace plm

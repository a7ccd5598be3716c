/*
 * Keeps the animation table and the animation fields of each sprite's row; the frames themselves
 * advance in the sprite's behaviour step. Add builds one record with BuildAnimation and stores it
 * at a checked index, while FileInit reads a whole file, parses it and copies the records read
 * into the table, even when parsing stops partway. The play members find the row with SpriteRow,
 * return quietly when there is none, and write a mode number (1 Repeat, 2 Collide, 3 Hit, 4 Once,
 * 5 Direction, 6 OnceThenTurnOff, 7 HitAndDirection, 8 RepeatRoboMove) with the index, speed and
 * position. Most of them take the new animation's grid and show frame 1 at once, so the sprite
 * changes image without waiting for the next step.
 */
#include "sprites/SpriteAnimate.h"

#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/Convert.h"
#include "common/FileIO.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "core/Paths.h"
#include "sprites/AnimationProcs.h"
#include "sprites/BehaviourProcs.h"
#include "sprites/SpriteProcs.h"
#include "sprites/SpriteRows.h"

namespace plm {

namespace {

// An animation file larger than this is refused unread (a full table of 64-frame records in
// text is well below it).
constexpr uint64_t kMaxAnimationFileBytes = 64ull << 20;

// The common start of the play-once modes: mode, index, speed, position 1 and frame 1. Neither
// the index nor the speed is checked: an index outside the table reads as a blank record, and
// the frame step holds a position below frame 1 on frame 1.
void StartMode(int32_t sprite, int32_t mode, int32_t anim, float speed) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    r->AnimSpeed = speed;
    r->AnimMode = mode;
    r->AnimIndex = anim;
    r->AnimPosition = 1.0f;
    // Runs after AnimIndex is stored, so the grid comes from the animation being started, not the
    // one that was playing.
    TakeAnimationGrid(*r);
    ShowAnimationFrame(*r, 1);
}

}  // namespace

// ---- The animation table ------------------------------------------------------------------------

bool SpriteAnimate::Add(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t FrameWidth, int32_t FrameHeight,
                        int32_t AnimLength, const std::string& Frame_Parameters,
                        const std::string& Texture_Parameters, bool Reverse) {
    AnimationRecord rec;
    // The frame and texture lists are checked before the index, so a bad list is logged even when
    // the index is also wrong; either failure returns false with the table untouched.
    if (!BuildAnimation({"Error. (Animate.Add)", "Error. (Animate.Add)"}, SrcX, SrcY, FrameWidth, FrameHeight,
                        AnimLength, Frame_Parameters, Texture_Parameters, Reverse, rec))
        return false;
    if (Index < 1 || Index > kMaxAnimationTotal) {
        LogAddError("Error. (Animate.Add)",
                    "Index passed to Animate.Add not between 1-" + std::to_string(kMaxAnimationTotal) + ".");
        return false;
    }
    Table<AnimationRecord>& table = State().Animations;
    // Makes slot Index exist before it is written, keeping every record already in the table; for
    // example, Add with Index 20 on a table of 10 grows it to 20.
    table.grow(Index);
    // The built record replaces the whole slot.
    table(Index) = std::move(rec);
    return true;
}

bool SpriteAnimate::FileInit(const std::string& FileNameOnly, float textureindeXOffset) {
    const std::string path = FilePath(FileNameOnly);
    std::string text;
    AnimationFileRead read;
    ErrorInfo error{"SpriteAnimate.FileInit", 0, ""};
    // A file above kMaxAnimationFileBytes (64 MiB) fails here just as an unreadable one does.
    bool ok = ReadWholeFile(path, text, kMaxAnimationFileBytes);
    if (!ok) {
        std::error_code ec;
        // The error_code form of exists does not throw; a filesystem error makes exists false, so
        // it is reported as file not found.
        const bool exists = std::filesystem::exists(path, ec);
        error.Number = exists ? kErrFileAccess : kErrFileNotFound;
        error.Description = exists ? "Path/File access error: the file is unreadable or too large." : "File not found";
    } else {
        // Parsing runs only on text that was read, and it may fill read partly before it fails,
        // which the copy below still uses.
        ok = ParseAnimationFile(text, textureindeXOffset, read, error);
    }
    // The count read sizes the table, even when a later value fails: records below it are kept,
    // and each record read whole takes its place with its name kept. A record cut short by the
    // error is not written.
    if (read.Total > 0) {
        Table<AnimationRecord>& table = State().Animations;
        // resizeKeeping sets the size to the file's count: for example, with a count of 3, slots 1
        // to 3 stay and later slots are dropped.
        table.resizeKeeping(read.Total);
        int32_t a = 1;
        for (AnimationRecord& rec : read.Records) {
            // Each slot keeps its own name: the file's second record lands in slot 2 under
            // whatever name slot 2 already had.
            rec.Name = std::move(table(a).Name);
            // The table is 1-based, so the a-th record read goes to slot a, starting from 1.
            table(a++) = std::move(rec);
        }
    }
    if (!ok) {
        // The error block says why the file was refused, where the caller sees only false.
        LogError("Animate.FileInit", {"Path=" + State().EnginePath, "Filename=" + FileNameOnly}, error);
        return false;
    }
    return true;
}

// ---- The sprite's current frame -----------------------------------------------------------------

int32_t SpriteAnimate::GetAnim(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->AnimIndex : 0;
}

int32_t SpriteAnimate::GetFrameWidth(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->Width : 0;
}

int32_t SpriteAnimate::GetFrameHeight(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->Height : 0;
}

PLMXY SpriteAnimate::GetFrameIndex(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    // A missing row gives a default PLMXY, as the other getters give 0.
    if (!r) return PLMXY{};
    return PLMXY{static_cast<float>(r->XFrame), static_cast<float>(r->YFrame)};
}

void SpriteAnimate::SetFrameIndex(int32_t sprite, int32_t XFrame, int32_t YFrame) {
    // Only the column and row change; the texture, grid origin and frame size stay as they were.
    if (SpriteRecord* r = SpriteRow(sprite)) {
        r->XFrame = XFrame;
        r->YFrame = YFrame;
    }
}

void SpriteAnimate::SetFrame(int32_t sprite, int32_t Texture, int32_t SrcX, int32_t SrcY, int32_t Width,
                             int32_t Height, int32_t XFrame, int32_t YFrame) {
    // StoreFrame writes the whole frame at once; a sprite number outside the table changes
    // nothing.
    if (SpriteRecord* r = SpriteRow(sprite)) StoreFrame(*r, Texture, SrcX, SrcY, Width, Height, XFrame, YFrame);
}

// ---- Playing ------------------------------------------------------------------------------------

void SpriteAnimate::Repeat(int32_t sprite, int32_t AnimIndex, float AnimSpeed, bool JustUpdateAnimIndex) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    // The position and speed run on, so the next step shows the new animation at the current
    // position: at position 5.3 it shows frame 5, and if the new animation is shorter the step's
    // end test sends it back to frame 1.
    if (JustUpdateAnimIndex) {
        r->AnimMode = 1;
        r->AnimIndex = AnimIndex;
        TakeAnimationGrid(*r);
        return;
    }
    StartMode(sprite, 1, AnimIndex, AnimSpeed);
}

void SpriteAnimate::Collide(int32_t sprite, int32_t AnimIndex, float AnimSpeed) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    StartMode(sprite, 2, AnimIndex, AnimSpeed);
    // Cleared after StartMode, so the sprite's collision stays off for the whole play-once and the
    // turn-off that ends it.
    r->CollideEnabled = false;
}

void SpriteAnimate::Hit(int32_t sprite, int32_t AnimIndex, float AnimSpeed, int32_t NewAnimIndex,
                        float NewAnimSpeed) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    StartMode(sprite, 3, AnimIndex, AnimSpeed);
    // Read when mode 3 reaches its last frame: the step then loads this index and speed, takes the
    // grid and switches to mode 1.
    r->HitNextAnim = NewAnimIndex;
    r->HitNextSpeed = NewAnimSpeed;
}

void SpriteAnimate::Once(int32_t sprite, int32_t AnimIndex, float AnimSpeed) { StartMode(sprite, 4, AnimIndex, AnimSpeed); }

void SpriteAnimate::OnceThenTurnOff(int32_t sprite, int32_t AnimIndex, float AnimSpeed) {
    StartMode(sprite, 6, AnimIndex, AnimSpeed);
}

void SpriteAnimate::HitAndDirection(int32_t sprite, int32_t AnimIndex, float AnimSpeed) {
    // At its end the step switches to mode 5 and sets LastDirectionCode to -1, so the next step
    // picks the DirAnim entry of the current direction code.
    StartMode(sprite, 7, AnimIndex, AnimSpeed);
}

bool SpriteAnimate::Direction(int32_t sprite, float StartDirection, const std::string& Anim_Parameters) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return false;
    const std::vector<std::string> items = SplitItems(Anim_Parameters);
    // Everything is parsed and checked before the first write, so a wrong count or start direction
    // leaves the sprite as it was.
    if (items.size() != 18) return false;
    // Rounded half to even: 2.5 gives 2 and 3.5 gives 4, while 8.6 gives 9 and is refused.
    const int32_t code = RoundHalfEven(StartDirection);
    if (code < 0 || code > 8) return false;  // would read past the nine direction slots
    std::array<int32_t, 9> anims{}, speeds{};
    for (size_t i = 0; i < 9; ++i) {
        anims[i] = RoundHalfEven(LeadingNumber(items[2 * i]));
        // Speeds are rounded to whole numbers here; for example "1.5" gives 2, stored later as the
        // float 2.
        speeds[i] = RoundHalfEven(LeadingNumber(items[2 * i + 1]));
    }
    r->DirAnim = anims;
    r->DirSpeed = speeds;
    r->AnimMode = 5;
    r->DirectionCode = code;
    // Set equal to DirectionCode, so the first step's turn check sees no turn and keeps the
    // animation chosen here.
    r->LastDirectionCode = code;
    r->AnimIndex = anims[static_cast<size_t>(code)];
    r->AnimSpeed = static_cast<float>(speeds[static_cast<size_t>(code)]);
    r->AnimPosition = 1.0f;
    TakeAnimationGrid(*r);
    ShowAnimationFrame(*r, 1);
    return true;
}

void SpriteAnimate::RepeatRoboMove(int32_t sprite, int32_t AnimIndex, float RoboSpeed, float XDir, float YDir,
                                   float XMin, float YMin, float XMax, float YMax, bool JustUpdateMoveDir,
                                   bool JustUpdateRoboSpeed, float Length) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    // Three cases: the move direction alone (which also clears EngineType), the interval alone, or
    // a full start. When both flags are set, only the interval changes.
    if (JustUpdateMoveDir && !JustUpdateRoboSpeed) {
        r->EngineType = 0;
        r->XDir = XDir;
        r->YDir = YDir;
        return;
    }
    if (JustUpdateRoboSpeed) {
        r->RoboInterval = RoboSpeed;
        return;
    }
    r->RoboInterval = RoboSpeed;
    // The step subtracts the elapsed time from RoboTimer and moves once it drops below 0, so the
    // first move comes about RoboSpeed ms after this call.
    r->RoboTimer = RoboSpeed;
    r->XDir = XDir;
    r->YDir = YDir;
    r->XMin = XMin;
    r->XMax = XMax;
    r->YMin = YMin;
    r->YMax = YMax;
    // The animation moves the sprite itself.
    r->EngineType = 0;
    r->DirectionCode = DirectionCodeFromMove(XDir, YDir);
    // When Length ms have run out, the step sets the mode to 0 and leaves the sprite on.
    r->MoveTimer = Length;
    r->AnimMode = 8;
    r->AnimIndex = AnimIndex;
    TakeAnimationGrid(*r);
    r->AnimPosition = 1.0f;
    // Mode 8 moves on one frame per robo step and never reads AnimSpeed.
    r->AnimSpeed = 0;
    ShowAnimationFrame(*r, 1);
}

void SpriteAnimate::Off(int32_t sprite) {
    // The sprite stays on, showing the frame it was on.
    if (SpriteRecord* r = SpriteRow(sprite)) r->AnimMode = 0;
}

void SpriteAnimate::Pause(int32_t sprite) {
    if (SpriteRecord* r = SpriteRow(sprite)) {
        // The mode is saved before it is cleared; Continue copies it back.
        r->PausedAnimMode = r->AnimMode;
        r->AnimMode = 0;
    }
}

void SpriteAnimate::Continue(int32_t sprite) {
    // The position is untouched, so the animation resumes on the frame where it was paused.
    if (SpriteRecord* r = SpriteRow(sprite)) r->AnimMode = r->PausedAnimMode;
}

float SpriteAnimate::Position(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->AnimPosition : 0;
}

void SpriteAnimate::Position(int32_t sprite, float value) {
    // Not checked; the step holds any position below 1 on frame 1 and sends a position past the
    // last frame back to 1, or ends the play-once.
    if (SpriteRecord* r = SpriteRow(sprite)) r->AnimPosition = value;
}

float SpriteAnimate::Speed(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->AnimSpeed : 0;
}

void SpriteAnimate::Speed(int32_t sprite, float value) {
    SpriteRecord* r = SpriteRow(sprite);
    if (r) r->AnimSpeed = value;
}

bool SpriteAnimate::IsAnimating(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    // A paused sprite reads false, because Pause sets the mode to 0.
    return r && r->On != 0 && r->AnimMode != 0;
}

}  // namespace plm

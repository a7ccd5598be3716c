/*
 * Implements the clickable special gems: row, column, cross and diagonal line gems, bombs, colour
 * bombs and the shuffle gem. Each Click function empties the mark list, marks the cells its rule
 * covers, then either, in probe mode, draws the match preview and drops the marks, or plays the
 * effect: explosions, shake, sounds and a forced ClearMarkedCells that pops, scores and refills
 * through the scoring code. Line gems give each swept cell an explosion delayed 20 ms more than
 * the last, so the blast travels along the line. The shuffle gem swaps occupied cells with random
 * targets and starts a fall without scoring.
 */
#include "SpecialGems.h"

#include <array>

#include "Board.h"
#include "Cursor.h"
#include "Falling.h"
#include "GameState.h"
#include "Levels.h"
#include "MediaLayout.h"
#include "Scoring.h"
#include "common/Convert.h"
#include "core/PelmarEngine.h"

namespace tessaly {

namespace {

constexpr int32_t kExplosionGroup = 1;
constexpr int32_t kLineStyle = 94;
constexpr int32_t kBlastStyle = 22, kBlastAfterStyle = 46, kColourFlashStyle = 14;
constexpr float kLineStep = 20;           // ms between the explosions sweeping along a line
constexpr float kBlastAfterDelay = 300;   // ms
constexpr float kBombShake = 800, kColourBombShake = 400;  // ms
constexpr Tint kNoTint{-1, -1, -1};
constexpr std::array<Tint, 6> kColourTints{{{9, 54, 255}, {255, 54, 210}, {63, 255, 100}, {91, 146, 255},
                                            {255, 246, 82}, {91, 45, 255}}};

// Integer pixel centre of a cell, half a cell in from its edge.
float CellCentre(int32_t cell) { return static_cast<float>(kCellSize * cell + kCellSize / 2); }

void Explode(int32_t style, int32_t x, int32_t y, float size, float delay, Tint tint = kNoTint) {
    E().SpritePFX()->Explosion(style, CellCentre(x), CellCentre(y), size, 1.0f, delay, kExplosionGroup, tint.Red,
                               tint.Green, tint.Blue, 5, 2);
}

// One cell of a line gem's sweep: marked when `holds` says it holds a gem, exploding either way
// (after `delay`) unless probing.
void LineCell(int32_t x, int32_t y, bool holds, float kind, float delay, bool probe) {
    // Only occupied cells are marked, but every cell on the line explodes.
    if (holds) MarkCell(static_cast<float>(x), static_cast<float>(y), plm::RoundHalfEven(kind));
    if (!probe) Explode(kLineStyle, x, y, 0.5f, delay);
}

void MarkColumn(int32_t x, float kind, bool probe) {
    // Delays count from row 2, so the sweep runs top to bottom.
    for (int32_t y = kPlayTop; y <= kPlayBottom; ++y)
        LineCell(x, y, CellValue(x, y) > 0, kind, (y - 2) * kLineStep, probe);
}

void MarkRow(int32_t y, float kind, bool probe) {
    for (int32_t x = kBoardLeft; x <= kBoardRight; ++x)
        LineCell(x, y, CellValue(x, y) > 0, kind, (x - 4) * kLineStep, probe);
}

// The diagonal through (x, y) stepping by (1, dy) from one playfield edge to the other.
void MarkDiagonal(int32_t x, int32_t y, int32_t dy, float kind, bool probe) {
    // The walk back goes up-left for dy = 1 and down-left for dy = -1, stopping at the left column
    // or that edge.
    const int32_t endRow = dy > 0 ? kPlayTop : kPlayBottom;  // the edge the walk back stops at
    while (x > kBoardLeft && y != endRow) {
        x -= 1;
        y -= dy;
    }
    // Then steps forward until leaving the playfield; occupancy here is tested by kind, not by raw
    // value.
    for (int32_t i = 0; InPlayfield(x + i, y + i * dy); ++i)
        LineCell(x + i, y + i * dy, CellKind(x + i, y + i * dy) >= 1, kind, i * kLineStep, probe);
}

// The end every rule shares: in probe mode the preview, and otherwise nothing (false) when no
// cell was marked.
bool EndOfMarking(bool probe) {
    BoardArea& board = Game().Board;
    // Only outside probe mode does the caller go on to the effect.
    if (!probe) return true;
    DrawMatchPreview();
    board.MarkedCount = 0;
    return false;
}

// The line gems' end: their sound, then the common clear of whatever they marked.
void FinishLine(float X, float Y, bool probe) {
    // The line sound plays even when nothing was marked; the clear and match sound need at least
    // one mark.
    if (!EndOfMarking(probe)) return;
    PlayBoardSound(kLineGemSample);
    if (Game().Board.MarkedCount < 1) return;
    ClearMarkedCells(X, Y, true);
    PlayBoardSound(Game().Session.MatchSample);
}

// The bombs' end: the clear of what they marked, the bomb sound and the match sound.
void FinishBomb(float X, float Y) {
    if (Game().Board.MarkedCount < 1) return;
    ClearMarkedCells(X, Y, true);
    PlayBoardSound(kBombSample);
    PlayBoardSound(Game().Session.MatchSample);
}

struct Cell {
    int32_t x, y;
};
Cell ToCell(float X, float Y) { return {plm::RoundHalfEven(X), plm::RoundHalfEven(Y)}; }

}  // namespace

// Colours 1 to 6 take their table tint; any other value gets no tint.
Tint ColourTint(int32_t colour) {
    return colour >= 1 && colour <= 6 ? kColourTints[static_cast<size_t>(colour - 1)] : kNoTint;
}

void ClickRowGem(float X, float Y, float Kind, bool Probe) {
    Game().Board.MarkedCount = 0;
    MarkRow(ToCell(X, Y).y, Kind, Probe);
    FinishLine(X, Y, Probe);
}

void ClickColumnGem(float X, float Y, float Kind, bool Probe) {
    Game().Board.MarkedCount = 0;
    MarkColumn(ToCell(X, Y).x, Kind, Probe);
    FinishLine(X, Y, Probe);
}

void ClickCrossGem(float X, float Y, float Kind, bool Probe) {
    const Cell c = ToCell(X, Y);
    Game().Board.MarkedCount = 0;
    MarkColumn(c.x, Kind, Probe);
    MarkRow(c.y, Kind, Probe);
    FinishLine(X, Y, Probe);
}

void ClickDiagonalGem(float X, float Y, float Kind, bool Probe) {
    const Cell c = ToCell(X, Y);
    Game().Board.MarkedCount = 0;
    MarkDiagonal(c.x, c.y, 1, Kind, Probe);   // falling: down-right
    MarkDiagonal(c.x, c.y, -1, Kind, Probe);  // rising: up-right
    FinishLine(X, Y, Probe);
}

void ClickBomb(float X, float Y, float Kind, bool Probe) {
    const Cell c = ToCell(X, Y);
    const int32_t kind = plm::RoundHalfEven(Kind);
    Game().Board.MarkedCount = 0;
    // Marked before the mask cells so it comes first in the list.
    MarkCell(X, Y, kind);  // the bomb is always entry 1
    for (int32_t r = 1; r <= 9; ++r)
        for (int32_t col = 1; col <= 7; ++col) {
            const std::array<int16_t, 2> d = DiamondMask(col, r);
            // An offset of 100 on either axis marks an unused mask entry.
            if (d[0] == 100 || d[1] == 100) continue;
            const int32_t x = c.x + d[0], y = c.y + d[1];
            // Only in-playfield occupied cells at the masked offsets from the bomb are marked.
            if (InPlayfield(x, y) && CellValue(x, y) > 0)
                MarkCell(static_cast<float>(x), static_cast<float>(y), kind);
        }
    if (!EndOfMarking(Probe)) return;
    Game().Fx.ShakeTimer = kBombShake;
    Explode(kBlastStyle, c.x, c.y, 2.0f, 0);
    Explode(kBlastAfterStyle, c.x, c.y, 2.0f, kBlastAfterDelay);
    FinishBomb(X, Y);
}

void ClickColorBomb(float X, float Y, float Colour, bool Probe) {
    const Cell c = ToCell(X, Y);
    const int32_t colour = plm::RoundHalfEven(Colour);
    Game().Board.MarkedCount = 0;
    MarkCell(X, Y, colour);
    // Every cell of the given colour kind on the playfield is marked, along with the clicked gem.
    for (int32_t y = kPlayTop; y <= kPlayBottom; ++y)
        for (int32_t x = kBoardLeft; x <= kBoardRight; ++x)
            if (CellKind(x, y) == colour) MarkCell(static_cast<float>(x), static_cast<float>(y), colour);
    if (!EndOfMarking(Probe)) return;
    Game().Fx.ShakeTimer = kColourBombShake;
    Explode(kColourFlashStyle, c.x, c.y, 1.5f, 0, ColourTint(colour));
    Explode(kBlastStyle, c.x, c.y, 1.0f, 0, ColourTint(colour));
    FinishBomb(X, Y);
}

void ClickShuffleGem(float X, float Y, float Kind, bool Probe) {
    const Cell c = ToCell(X, Y);
    BoardArea& board = Game().Board;
    board.MarkedCount = 0;
    MarkCell(X, Y, plm::RoundHalfEven(Kind));
    if (!EndOfMarking(Probe)) return;
    // The shuffle gem's own mark is dropped so it is emptied without a burst or score.
    board.MarkedCount = 0;
    EmptyCell(c.x, c.y);  // no explosion, no score
    plm::PelmarEngine& e = E();
    e.Lib()->RandomizeSeed(0);
    bool moved = false;
    for (int32_t y = kPlayTop; y <= kPlayBottom; ++y)
        for (int32_t x = kBoardLeft; x <= kBoardRight; ++x) {
            // Only occupied cells are swapped away; the target may be empty or occupied.
            if (CellValue(x, y) < 1) continue;
            const int32_t tx = e.Lib()->GetNumber(kBoardLeft, kBoardRight);
            const int32_t ty = e.Lib()->GetNumber(kPlayTop, kPlayBottom);
            // A target under a falling gem is skipped, keeping that cell's gem in place.
            if (IsFallingGemOverCell(static_cast<float>(kCellSize * tx), static_cast<float>(kCellSize * ty))) continue;
            e.Map()->Swap(static_cast<float>(x), static_cast<float>(y), static_cast<float>(tx),
                          static_cast<float>(ty), kBoardLayer);
            moved = true;
        }
    if (moved) {
        PopMarkedCells(true);
        board.MarkedCount = 0;
        // After a shuffle the gems fall to settle into gaps left by the swaps.
        StartFall(static_cast<float>(kPlayBottom), false);
    }
    // The shuffle sound plays whether or not any cell moved.
    PlayBoardSound(kShuffleSample);
}

}  // namespace tessaly

/*
 * Helpers over layer kBoardLayer of the engine map. Reads round the map's float value to an
 * integer tile value and turn it into a gem kind, writes empty or mark one cell, and the score and
 * sound helpers work on Game().
 */
#include "Board.h"

#include "GameState.h"
#include "Levels.h"
#include "common/Convert.h"
#include "core/PelmarEngine.h"

namespace tessaly {

int32_t CellValue(int32_t x, int32_t y) {
    return plm::RoundHalfEven(E().Map()->Value(static_cast<float>(x), static_cast<float>(y), kBoardLayer));
}

int32_t CellKind(int32_t x, int32_t y) { return TileKind(CellValue(x, y)); }

void EmptyCell(int32_t x, int32_t y) {
    plm::Map& map = *E().Map();
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    map.Value(fx, fy, kBoardLayer, 0);
    map.ID1(fx, fy, kBoardLayer, 0);
    map.FxOff(fx, fy, kBoardLayer);
}

void MarkCell(float X, float Y, int32_t Kind) {
    plm::Map& map = *E().Map();
    if (map.ID1(X, Y, kBoardLayer) == 1) return;
    BoardArea& b = Game().Board;
    // Indices start at 1, so the next slot is MarkedCount + 1. When the list has no such slot,
    // neither the count nor the cell's ID1 flag changes, so the cell can still be marked later.
    if (!b.MarkedCells.contains(b.MarkedCount + 1)) return;
    b.MarkedCount += 1;
    b.MarkedCells(b.MarkedCount) = MarkedCell{X, Y, static_cast<float>(Kind)};
    map.ID1(X, Y, kBoardLayer, 1);
}

void AddScore(float Points) {
    int32_t& score = Game().Session.Score;
    // Example: Score 10 plus 2.5 is 12.5, which is stored as 12.
    score = plm::RoundHalfEven(static_cast<double>(score) + Points);
}

void PlayBoardSound(int32_t sample) { E().Sample()->Play(sample, Game().Settings.SoundVolume, 50); }

}  // namespace tessaly

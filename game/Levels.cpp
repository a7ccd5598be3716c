/*
 * Builds and serves the per-level tables kept in Game().Levels: which gem kind each tile value
 * shows, how many rows each level starts with and how fast rows come, each level's colour range
 * and list of special kinds, the grid of gem kinds for every level, the diamond blast shape and
 * the shuffled sparkle cells. Level rows come either from the level file (LoadGameData) or from
 * the random builders, which must run FillRules first so the colour and special lists they draw
 * from are set. The accessors take 1-based numbers and return 0 for anything outside the tables.
 */
#include "Levels.h"

#include <utility>
#include <vector>

#include "GameState.h"
#include "common/FileIO.h"
#include "common/TextFieldReader.h"
#include "core/PelmarEngine.h"

namespace tessaly {

namespace {

// Each gem kind owns this many consecutive tile values, one per animation frame.
constexpr int32_t kFramesPerKind = 31;
// Offset stored for diamond-mask cells outside the shape, far outside any board, so a blast there
// reaches no cell.
constexpr int32_t kNoBlast = 100;

// Rows dropped in at the start of a level: up to (and with) level `last`, `rows` rows.
struct PrefillStep {
    // Steps are tried in order and the first whose `last` is at least the level wins, so `last`
    // must rise from entry to entry.
    int32_t last, rows;
};
constexpr std::array<PrefillStep, 14> kPrefill{{{2, 2}, {5, 3}, {8, 4}, {12, 5}, {15, 6}, {18, 7}, {21, 8},
                                                 {24, 9}, {27, 10}, {30, 11}, {33, 12}, {36, 13}, {39, 14},
                                                 {40, 15}}};

// The random generator's rules from level `first` on: the highest colour drawn and the special
// kinds in list order, one letter a kind ("A" = 7 ... "M" = 19).
struct LevelRule {
    // `highest` is the top of the colour range drawn from 1 upward.
    int32_t first, highest;
    // Each letter becomes a kind by subtracting 58 from its character code: 'A' (65) gives 7 and
    // 'H' (72) gives 14.
    const char* specials;
};
constexpr std::array<LevelRule, 11> kRulesModes234{{{1, 2, ""},
                                                     {2, 2, "A"},
                                                     {3, 3, "AB"},
                                                     {5, 3, "ABC"},
                                                     {7, 3, "ABCD"},
                                                     {10, 4, "ABCDEH"},
                                                     {15, 4, "ABCDEHI"},
                                                     {20, 5, "ABCDEFHIJ"},
                                                     {25, 5, "ABCDEFHIJK"},
                                                     {30, 6, "ABCDEFGHIJKL"},
                                                     {35, 6, "ABCDEFGHIJKLM"}}};
constexpr std::array<LevelRule, 11> kRulesMode5{{{1, 2, ""},
                                                 {2, 2, "A"},
                                                 {3, 2, "AB"},
                                                 {5, 2, "ABC"},
                                                 {7, 2, "ABCD"},
                                                 {10, 3, "ABCDEH"},
                                                 {15, 3, "ABCDEHI"},
                                                 {20, 4, "ABCDEFHIJ"},
                                                 {25, 4, "ABCDEHIJK"},
                                                 {30, 5, "ABCDEFHIJKL"},
                                                 {35, 5, "ABCDEFHIJKL"}}};

constexpr std::array<const char*, 9> kDiamondRows{{"0001000", "0011100", "0111110", "1111111", "1111111",
                                                    "1111111", "0111110", "0011100", "0001000"}};

// Every level argument in this file is 1-based.
bool IsLevel(int32_t level) { return level >= 1 && level <= kLevels; }

// Flattens 1-based (level, row, column) into LevelRows, level by level, then row by row; level 2,
// row 1, column 1 lands at kRows * kColumns, just after all of level 1. Callers check the range
// first.
size_t LevelRowIndex(int32_t level, int32_t row, int32_t column) {
    return static_cast<size_t>(((level - 1) * LevelsArea::kRows + row - 1) * LevelsArea::kColumns + column - 1);
}

bool IsSlot(int32_t level, int32_t row, int32_t column) {
    return IsLevel(level) && row >= 1 && row <= LevelsArea::kRows && column >= 1 && column <= LevelsArea::kColumns;
}

// A level takes the last rule whose `first` it has reached, so the table must be sorted by
// `first`. Level 12 takes {10, 4, "ABCDEH"}: colours 1..4, specials 7, 8, 9, 10, 11, 14, and
// SpecialEvery 9 - 11 / 5 = 7.
void FillRules(const std::array<LevelRule, 11>& rules) {
    LevelsArea& t = Game().Levels;
    for (int32_t level = 1; level <= kLevels; ++level) {
        const LevelRule* rule = &rules[0];
        for (const LevelRule& r : rules)
            if (level >= r.first) rule = &r;
        t.LevelColours[level - 1] = {1, static_cast<int16_t>(rule->highest)};
        std::array<int16_t, 14>& list = t.LevelSpecials[level - 1];
        list.fill(0);
        int16_t count = 0;
        // Entry 0 holds the count and the kinds fill entries 1..count; the longest list has 13
        // letters, which just fits the 14 entries.
        for (const char* c = rule->specials; *c; ++c) list[++count] = static_cast<int16_t>(*c - 58);
        list[0] = count;
        // One special every 9 rows on levels 1..5, one fewer every five levels after that; level
        // 40 gets 2.
        t.SpecialEvery[level - 1] = static_cast<int16_t>(9 - (level - 1) / 5);
    }
}

}  // namespace

// Values in ((k - 1) * 31 + 1) .. (k * 31) map to kind k; kind 2 covers 32..62 and starts at 32.
// Value 0 and any value past the last kind keep kind 0.
void InitTileTables() {
    LevelsArea& t = Game().Levels;
    t.TileKind.fill(0);
    t.KindFirstValue.fill(0);
    for (int32_t k = 1; k <= kKinds; ++k) {
        for (int32_t v = (k - 1) * kFramesPerKind + 1; v <= k * kFramesPerKind; ++v) t.TileKind[v] = k;
        t.KindFirstValue[k] = (k - 1) * kFramesPerKind + 1;
    }
    t.WallTile = 627;
    t.CheckerTile = 590;
    // Row time starts at 1000 on level 1 and drops by 24 each level: 976 on level 2 and 784 on
    // level 10.
    float ticks = 1000;
    for (int32_t level = 1; level <= kLevels; ++level) {
        // Level 3 passes {2, 2}, stops at {5, 3} and starts with 3 rows. A level past 40 matches
        // no step, so its entry is left as it was.
        for (const PrefillStep& p : kPrefill)
            if (level <= p.last) {
                t.PrefillRows[level - 1] = static_cast<int16_t>(p.rows);
                break;
            }
        t.RowTicks[level - 1] = ticks;
        ticks -= 24;
    }
}

void InitDiamondMask() {
    // Rebuilds the tile tables first, so the mask can be built without calling InitTileTables
    // separately.
    InitTileTables();
    auto& mask = Game().Levels.DiamondMask;
    for (int32_t r = 1; r <= 9; ++r)
        for (int32_t c = 1; c <= 7; ++c) {
            const bool hit = kDiamondRows[r - 1][c - 1] == '1';
            // A hit stores its offset from the shape's centre, column 4 and row 5; the top point
            // (row 1, column 4) becomes (0, -4). Stored by [column][row].
            mask[c - 1][r - 1] = {static_cast<int16_t>(hit ? c - 4 : kNoBlast), static_cast<int16_t>(hit ? r - 5 : kNoBlast)};
        }
}

void ShuffleSparkleCells() {
    LevelsArea& t = Game().Levels;
    int32_t k = 0;
    // Lists the 16 x 12 cells from column 6 to 17 and row 2 to 17 into the 1-based SparkleCells,
    // then mixes them with 1200 swaps of random pairs.
    for (int32_t y = 2; y <= 17; ++y)
        for (int32_t x = 6; x <= 17; ++x) t.SparkleCells(++k) = {x, y};
    plm::Lib& lib = *E().Lib();
    const int32_t n = t.SparkleCells.size();
    for (int32_t i = 0; i < 1200; ++i) {
        const int32_t a = lib.GetNumber(1, n);
        const int32_t b = lib.GetNumber(1, n);
        std::swap(t.SparkleCells(a), t.SparkleCells(b));
    }
    // Reset so the cells are used again from the start of the new order.
    t.SparkleIndex = 0;
}

bool ParseGameData(std::string_view text) {
    // Read whole into a scratch copy: a bad file leaves the rows of the last game as they were.
    std::vector<int16_t> rows(Game().Levels.LevelRows.size());
    plm::TextFieldReader reader(text);
    for (int16_t& kind : rows) {
        int32_t value = 0;
        // Exactly LevelRows.size() whole numbers are read; each must lie in 0 .. kLevelFileKinds -
        // 1. Any text after the last one is not read.
        if (!reader.ReadWhole(value) || value < 0 || value >= kLevelFileKinds) return false;
        kind = static_cast<int16_t>(value);
    }
    Game().Levels.LevelRows = std::move(rows);
    return true;
}

bool LoadGameData() {
    // 120,000 kinds of at most two digits and their separators; far more is not a level file.
    constexpr uint64_t kMaxBytes = 16 * 1024 * 1024;
    std::string text;
    // Fails when the file cannot be read or its numbers do not parse; in either case LevelRows
    // keeps its old contents.
    return plm::ReadWholeFile(E().Path() + kLevelFileName, text, kMaxBytes) && ParseGameData(text);
}

void BuildLevelRows(bool mode5) {
    // Sets the colour range, special list and spacing for every level before they are read below.
    FillRules(mode5 ? kRulesMode5 : kRulesModes234);
    LevelsArea& t = Game().Levels;
    plm::Lib& lib = *E().Lib();
    // The special-gem row counter and the alternation run on across levels.
    int32_t n = 0;
    bool inOrder = false;
    for (int32_t level = 1; level <= kLevels; ++level) {
        const LevelColourRange colours = t.LevelColours[level - 1];
        const auto& specials = t.LevelSpecials[level - 1];
        const int32_t count = specials[0];
        int32_t cursor = 0;
        for (int32_t row = 1; row <= LevelsArea::kRows; ++row) {
            for (int32_t column = 1; column <= LevelsArea::kColumns; ++column)
                t.LevelRows[LevelRowIndex(level, row, column)] = static_cast<int16_t>(lib.GetNumber(colours.Lowest, colours.Highest));
            // The counter is not reset between levels, so spacing carries across levels. When the
            // counter reaches SpecialEvery it resets, but a level with no specials places nothing
            // and leaves the alternation unchanged.
            if (++n < t.SpecialEvery[level - 1]) continue;
            n = 0;
            if (count <= 0) continue;
            // Specials alternate between the level's list in order and a random one of it.
            inOrder = !inOrder;
            int32_t pick;
            if (inOrder) {
                // The in-order position starts again on each level and wraps after the last
                // special; with 3 specials, in-order picks go 1, 2, 3, 1.
                if (++cursor > count) cursor = 1;
                pick = cursor;
            } else {
                pick = lib.GetNumber(1, count);
            }
            // The special replaces the colour drawn for one random column of the row just filled.
            const int32_t column = lib.GetNumber(1, LevelsArea::kColumns);
            t.LevelRows[LevelRowIndex(level, row, column)] = specials[pick];
        }
    }
}

void BuildLevelSpecials() {
    // Both builders seed with 0 before building and differ only in the rule table.
    E().Lib()->RandomizeSeed(0);
    BuildLevelRows(false);
}

void BuildLevelSpecialsMode5() {
    E().Lib()->RandomizeSeed(0);
    BuildLevelRows(true);
}

int32_t TileKind(int32_t value) {
    const auto& table = Game().Levels.TileKind;
    // Out-of-range values are kind 0, the same as empty.
    return value >= 0 && value < static_cast<int32_t>(table.size()) ? table[value] : 0;
}

int32_t KindFirstValue(int32_t kind) {
    const auto& table = Game().Levels.KindFirstValue;
    return kind >= 0 && kind < static_cast<int32_t>(table.size()) ? table[kind] : 0;
}

// These accessors return 0 for a level outside 1..kLevels.
int32_t PrefillRows(int32_t level) { return IsLevel(level) ? Game().Levels.PrefillRows[level - 1] : 0; }
float RowTicks(int32_t level) { return IsLevel(level) ? Game().Levels.RowTicks[level - 1] : 0; }
int32_t SpecialEvery(int32_t level) { return IsLevel(level) ? Game().Levels.SpecialEvery[level - 1] : 0; }
int32_t LevelColourHighest(int32_t level) { return IsLevel(level) ? Game().Levels.LevelColours[level - 1].Highest : 0; }
int32_t LevelSpecialCount(int32_t level) { return IsLevel(level) ? Game().Levels.LevelSpecials[level - 1][0] : 0; }

int32_t LevelSpecial(int32_t level, int32_t i) {
    // Index 0 holds the count, so valid indices are 1..count.
    if (!IsLevel(level) || i < 1 || i > LevelSpecialCount(level)) return 0;
    return Game().Levels.LevelSpecials[level - 1][i];
}

int32_t LevelRows(int32_t level, int32_t row, int32_t column) {
    return IsSlot(level, row, column) ? Game().Levels.LevelRows[LevelRowIndex(level, row, column)] : 0;
}

// Writes outside the grid are ignored. The kind is narrowed to 16 bits.
void LevelRows(int32_t level, int32_t row, int32_t column, int32_t kind) {
    if (IsSlot(level, row, column)) Game().Levels.LevelRows[LevelRowIndex(level, row, column)] = static_cast<int16_t>(kind);
}

std::array<int16_t, 2> DiamondMask(int32_t column, int32_t row) {
    // Outside the 7 x 9 shape it answers the same as a miss inside it.
    if (column < 1 || column > 7 || row < 1 || row > 9) return {kNoBlast, kNoBlast};
    return Game().Levels.DiamondMask[column - 1][row - 1];
}

}  // namespace tessaly

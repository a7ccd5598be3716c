// Fuzzes the level file reader. The reader fills the level rows field by field, as many as the
// table holds; here the table holds 1..64 kinds (the first byte chooses) instead of 120 000, so
// every input is cheap, files that end before the table is full are read too, and the fuzzer
// explores the fields rather than a fixed tail. The rest of the input is the file. An accepted
// file holds only kinds 0..21 and keeps the table's size; a refused one leaves the rows as they
// were.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "game/GameState.h"
#include "game/Levels.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    std::vector<int16_t>& rows = tessaly::Game().Levels.LevelRows;
    const size_t fields = 1 + data[0] % 64;
    rows.assign(fields, 7);
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const bool accepted = tessaly::ParseGameData(text);
    if (rows.size() != fields) std::abort();
    for (int16_t kind : rows)
        if (accepted ? kind < 0 || kind > 21 : kind != 7) std::abort();
    return 0;
}

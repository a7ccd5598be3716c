// Fuzzes SpriteEngine.SplineLoad with arbitrary spline files, then has a sprite follow what was
// read. The first byte chooses the speed (high four bits) and the mirror, flip, repeat and
// leave-on options (low four). A refused file must leave the spline as it was; an accepted one
// holds 1..kMaxPathPoints finite points.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "core/AngleProcs.h"
#include "core/EngineState.h"
#include "sprites/Sprite.h"
#include "sprites/SpriteEngine.h"
#include "sprites/SpritePaths.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plmfuzz::FuzzFolder folder;
    static const bool tables = (plm::BuildAngleTables(), true);
    if (size < 1 || !tables) return 0;
    plm::EngineState& st = plm::State();
    st.LogState = false;
    st.Delta = 10;
    // The spline an earlier input left, so a refused file has something to keep.
    plm::SpritePath* kept = plm::PathForWriting(true, 2, "fuzz");
    kept->Points = {{1, 2}, {3, 4}};

    folder.Put("p.spl", std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    plm::SpriteEngine engine;
    if (!engine.SplineLoad(2, "p.spl")) {
        const auto& p = st.Splines(2).Points;
        if (p.size() != 2 || p[0].X != 1 || p[1].Y != 4) std::abort();
        folder.CheckAndClear();
        return 0;
    }
    const auto& points = st.Splines(2).Points;
    if (points.empty() || points.size() > plm::kMaxPathPoints) std::abort();
    for (const plm::PLMXY& p : points)
        if (!std::isfinite(p.X) || !std::isfinite(p.Y)) std::abort();

    plm::Sprite sprite;
    sprite.Init(1);
    sprite.Activate(1, 0, 0, 1, 0, 0, 0, 0, 16, 16, false, true);
    const uint8_t o = data[0];
    engine.Spline(1, 2, 0.01f + static_cast<float>(o >> 4) * 0.2f, 100, -50, o & 4, o & 8, o & 1, o & 2);
    for (int frame = 0; frame < 40; ++frame) sprite.Render();
    folder.CheckAndClear();
    return 0;
}

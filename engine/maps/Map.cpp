/*
 * Keeps one engine-wide tile map in the shared engine state and serves it through Map's members:
 * set-up and sizes, per-cell properties, tile puts, numbered buffers, per-cell effect settings,
 * camera and draw area, drawing, and lookups. A position reaches a cell by one of three routes:
 * map pixels divided by the tile size, screen pixels shifted by the camera and the draw origin, or
 * a sprite's position plus an offset. The OnMap and InWindow tests and the draw members check
 * MapInitialised, which only a successful Init sets. Pixel lookups and the fast movement test
 * record the column and row they read in the engine state's Rx and Ry, which NotOkToMoveX and
 * NotOkToMoveY return.
 */
#include "maps/Map.h"

#include <new>
#include <utility>

#include "common/Convert.h"
#include "core/ColorProcs.h"
#include "core/DrawProcs.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "maps/MapProcs.h"
#include "sprites/SpriteRecord.h"

namespace plm {

namespace {

// More tile numbers than this are refused by Init rather than left to exhaust memory.
constexpr int64_t kMaxTileSources = int64_t{1} << 22;

// Every member reads and writes this single MapState inside the engine state, so one map exists at
// a time and Init replaces it whole.
MapState& M() { return State().Map; }

// Why Init cannot build the map from these arguments, or "" when it can.
std::string InitRefusal(int64_t tileW, int64_t tileH, int64_t width, int64_t height, int64_t across, int64_t down,
                        int64_t sheets, int64_t buffers, int64_t layers) {
    // Checked in this order, so the first failing rule names the refusal; the sizes come in as
    // 64-bit so that the products below cannot overflow.
    if (tileW < 1 || tileH < 1) return "Tile size below 1.";
    if (width < 0 || height < 0) return "Map size below 0.";
    if (across < 0 || down < 0 || sheets < 0) return "Tile sheet size below 0.";
    if (layers < 1) return "Fewer than one layer.";
    // The pixel size must fit 32 bits because it is stored in int32 fields: 70000 columns of
    // 32-pixel tiles give 2240000 pixels and pass, while 70000000 columns of 32 do not.
    if (width * tileW > INT32_MAX || height * tileH > INT32_MAX || !MapGridsFit(width, height, buffers, layers))
        return "Map too large.";
    // Tiles per sheet must fit 32 bits even for a map without sheets.
    const int64_t perSheet = across * down;
    // Dividing the limit by the sheet count avoids one more product: with 64 by 64 tiles per sheet
    // (4096), 1024 sheets pass since 4194304 / 1024 is 4096, while 1025 sheets give a quotient of
    // 4092 and are refused.
    if (perSheet > INT32_MAX || (sheets > 0 && perSheet > kMaxTileSources / sheets)) return "Too many tiles.";
    // The empty string lets Init go ahead.
    return "";
}

// Numbers tiles from 1, sheet by sheet, then row by row, then across each row: with 4 across, 3
// down and 2 sheets, tile 6 is sheet 1, row 2, column 2, and tile 13 starts sheet 2. Expects
// MapTileSource already sized to TileSourceCount.
void FillTileSources(MapState& m) {
    int32_t n = 1;
    for (int32_t t = 1; t <= m.MapTextureCount; ++t)
        for (int32_t r = 1; r <= m.SourceTilesDown; ++r)
            for (int32_t c = 1; c <= m.SourceTilesAcross; ++c, ++n) {
                // Tiles sit at a stride of the tile size plus one pixel: with 32-pixel tiles, row
                // 2 column 2 starts at 33,33 and column 3 at x 66.
                MapTileSourceEntry& e = m.MapTileSource(n);
                // Held to 32 bits: tiles that far out lie in no texture and draw nothing.
                e.SrcX = ClampToInt32((int64_t{m.MapTileWidth} + 1) * (c - 1));
                e.SrcY = ClampToInt32((int64_t{m.MapTileHeight} + 1) * (r - 1));
                e.Texture = t;
            }
}

// Every cell of the layer's map proper (columns 0..MapWidth-1, rows 0..MapHeight-1).
template <typename F>
void ForEachMapCell(int32_t layer, F&& f) {
    MapState& m = M();
    // If cell 0,0 of the layer is missing, nothing is visited; otherwise every cell of the map
    // proper is taken to exist and is dereferenced unchecked. The callback gets the cell with its
    // zero-based column and row.
    if (m.FindCell(layer, 0, 0) == nullptr) return;
    for (int32_t row = 0; row < m.MapHeight; ++row)
        for (int32_t column = 0; column < m.MapWidth; ++column) f(*m.FindCell(layer, column, row), column, row);
}

// A field of the cell a member addresses: its value, or the type's zero outside the grid.
template <typename T>
T CellField(float XPos, float Ypos, int32_t Layer, T MapCell::*field) {
    // CellAt turns the member's position into a cell; a null result gives the zero of T, so a
    // position off the grid reads 0, false or 0.0.
    const MapCell* c = CellAt(XPos, Ypos, Layer);
    return c ? c->*field : T{};
}
template <typename T>
void SetCellField(float XPos, float Ypos, int32_t Layer, T MapCell::*field, T value) {
    // Writes nothing when the position lies outside the grid.
    if (MapCell* c = CellAt(XPos, Ypos, Layer)) c->*field = value;
}

// Null for a sprite number not in the sprite table; each sprite-based member checks this first.
const SpriteRecord* SpriteRow(int32_t sprite) { return State().SpriteTable.find(sprite); }

// The world pixel of a sprite's position plus an offset, whole: Int(offset + position).
bool SpritePoint(int32_t sprite, float XOffset, float YOffset, int32_t& x, int32_t& y) {
    const SpriteRecord* r = SpriteRow(sprite);
    // An unknown sprite leaves x and y as the caller set them.
    if (!r) return false;
    x = Int(XOffset + r->X);
    y = Int(YOffset + r->Y);
    return true;
}

// Integer test against the pixel bounds: on 10 columns of 32 pixels, x may run from 0 to 319.
// False before Init.
bool OnMap(int64_t x, int64_t y) {
    const MapState& m = M();
    return m.MapInitialised && x >= 0 && x <= int64_t{m.MapPixelWidth} - 1 && y >= 0 &&
           y <= int64_t{m.MapPixelHeight} - 1;
}
// Compared in double, so 319.5 on a 320-pixel map lies off it while 319.0 lies on it.
bool OnMap(float x, float y) {
    const MapState& m = M();
    return m.MapInitialised && x >= 0 && static_cast<double>(x) <= static_cast<double>(m.MapPixelWidth) - 1 && y >= 0 &&
           static_cast<double>(y) <= static_cast<double>(m.MapPixelHeight) - 1;
}

// Whether the screen pixel lies in the draw window, of `extra` tiles more each way than its size.
bool InWindow(double x, double y, int32_t extra) {
    const MapState& m = M();
    if (!m.MapInitialised) return false;
    // With the draw area at screen x 0, 20 tiles across of 32 pixels and extra 1, the right edge
    // is 0 + 21 * 32 - 1 = 671.
    const double right =
        static_cast<double>(m.MapScreenX) + (static_cast<double>(m.MapTilesAcrossToDraw) + extra) * m.MapTileWidth - 1;
    const double bottom =
        static_cast<double>(m.MapScreenY) + (static_cast<double>(m.MapTilesDownToDraw) + extra) * m.MapTileHeight - 1;
    return x >= m.MapScreenX && x <= right && y >= m.MapScreenY && y <= bottom;
}

// The column and row under a screen pixel, through the camera.
void ScreenToCell(float x, float y, int32_t& column, int32_t& row) {
    const MapState& m = M();
    // Adds the camera and removes the draw origin before dividing: camera at 100, screen pixel 50
    // and origin 10 give map pixel 140, column 4 for 32-pixel tiles. The sum may be negative when
    // the camera looks beyond the map.
    column = FloorDiv(int64_t{Int(m.MapX)} + Int(x) - m.MapScreenX, m.MapTileWidth);
    row = FloorDiv(int64_t{Int(m.MapY)} + Int(y) - m.MapScreenY, m.MapTileHeight);
}

// The reading of a cell, or -1 when it lies outside the grid.
float ReadCell(int32_t layer, int32_t column, int32_t row) {
    // -1 tells an off-grid cell apart from the 0 that Value returns for the same case.
    const MapCell* c = M().FindCell(layer, column, row);
    return c ? CellReading(*c) : -1.0f;
}

// Off the map the result is x -1 and y 0, not -1 for both. Scale 1 gives column and row; the tile
// sizes give the pixel of the cell's top-left corner.
PLMXY CellOrOff(bool inside, int32_t column, int32_t row, int32_t scaleX, int32_t scaleY) {
    if (!inside) return PLMXY{-1, 0};
    // Multiplied in 64 bits before the float conversion, so a large column times a tile width
    // cannot overflow int32.
    return PLMXY{static_cast<float>(int64_t{column} * scaleX), static_cast<float>(int64_t{row} * scaleY)};
}

// The cell under the pointer, the pointer rounded to a whole pixel first; false off the drawn window.
bool MouseCell(int32_t& column, int32_t& row) {
    const EngineState& st = State();
    // Rounded before the window test, so a pointer at 671.5 becomes 672 and lies outside a window
    // whose right edge is 671.
    const float mx = static_cast<float>(RoundHalfEven(st.MouseX)), my = static_cast<float>(RoundHalfEven(st.MouseY));
    // The window with one extra tile each way, the same test GetAtScreenXY uses.
    if (!InWindow(mx, my, 1)) return false;
    ScreenToCell(mx, my, column, row);
    return true;
}

// The cell (column and row) under the sprite's point, when it lies on the map.
bool SpriteCell(int32_t sprite, float XOffset, float YOffset, int32_t& column, int32_t& row) {
    int32_t x = 0, y = 0;
    // OnMap has ruled out negative pixels, so the plain integer division below gives the column
    // and row: x 70 with 32-pixel tiles is column 2.
    if (!SpritePoint(sprite, XOffset, YOffset, x, y) || !OnMap(int64_t{x}, int64_t{y})) return false;
    column = x / M().MapTileWidth;
    row = y / M().MapTileHeight;
    return true;
}

// A put that, when RotateTileToSprite is above -1, also starts turning the tile to face that sprite.
void PutTileFacing(MapCell& c, float TileValue, float TileAlpha, float TileRotate, float RotateTileToSprite) {
    // The tile number is rounded first, so 2.5 puts tile 2.
    PutTile(c, RoundHalfEven(TileValue), TileAlpha, TileRotate);
    // Style 9 with the sprite number held in RotateLength is the marking SetRotateToSprite also
    // makes; -1 or lower starts nothing.
    if (RotateTileToSprite > -1) {
        c.RotateStyle = 9;
        c.RotateLength = RotateTileToSprite;
        c.IsRotating = true;
    }
}

// The box test: the four corners, and on a box larger than a tile also the middles of its sides,
// each read by `read`; False at the first point whose tile lies outside min..max.
template <typename Read>
bool BoxPasses(float x, float y, float w, float h, int32_t min, int32_t max, Read&& read) {
    auto passes = [&](float px, float py) {
        const double t = read(px, py);
        // A reading passes strictly between min-1 and max+1: with min 1 and max 5, readings 1
        // through 5 pass, while 0 and the -1 read off the map fail.
        return static_cast<double>(min) - 1 < t && t < static_cast<double>(max) + 1;
    };
    // Corners in order top-left, top-right, bottom-left, bottom-right; evaluation stops at the
    // first failing point, so any Rx and Ry the reader records come from points up to that one.
    if (!passes(x, y) || !passes(x + w - 1, y) || !passes(x, y + h - 1) || !passes(x + w - 1, y + h - 1)) return false;
    const MapState& m = M();
    // A box no larger than a tile in either direction is settled by its corners alone.
    if (w <= static_cast<float>(m.MapTileWidth) && h <= static_cast<float>(m.MapTileHeight)) return true;
    // Larger boxes also read the middle of the top, right, bottom and left sides: a box 48 wide
    // over 32-pixel tiles also reads x + 24 on top and bottom.
    return passes(x + w / 2, y) && passes(x + w - 1, y + h / 2) && passes(x + w / 2, y + h - 1) && passes(x, y + h / 2);
}

}  // namespace

// ---- Set-up and sizes ------------------------------------------------------------------------

void Map::Init(int32_t tilewidth, int32_t tileheight, int32_t MapWidth, int32_t MapHeight, int32_t MapTexturesWidth,
               int32_t MapTexturesHeight, int32_t SourceTilesAcross, int32_t SourceTilesDown,
               int32_t HowManyMapTextures, int32_t HowManyBufferIndexes, int32_t HowManyLayers) {
    // Fewer than one buffer index is raised to one, so a buffer grid exists after any successful
    // Init.
    const int32_t buffers = HowManyBufferIndexes < 1 ? 1 : HowManyBufferIndexes;
    // Not const: a failed allocation below also sets it.
    std::string refusal = InitRefusal(tilewidth, tileheight, MapWidth, MapHeight, SourceTilesAcross, SourceTilesDown,
                                      HowManyMapTextures, buffers, HowManyLayers);
    // The new map is built aside and only then takes the old one's place: a refused or failed
    // Init leaves the previous map as it was.
    MapState n;
    const EngineState& st = State();
    if (refusal.empty()) {
        n.MapBlendSrc = 5;
        n.MapBlendDest = 6;
        n.MapTileWidth = tilewidth;
        n.MapTileHeight = tileheight;
        n.MapWidth = MapWidth;
        n.MapHeight = MapHeight;
        n.MapTexturesWidth = MapTexturesWidth;
        n.MapTexturesHeight = MapTexturesHeight;
        n.SourceTilesAcross = SourceTilesAcross;
        n.SourceTilesDown = SourceTilesDown;
        n.MapTextureCount = HowManyMapTextures;
        // The draw window is sized from the screen, rounded: 800 pixels of 32-pixel tiles give 25
        // tiles, 1024 of 48 give 21. SetDrawArea can replace these after Init.
        n.MapTilesAcrossToDraw = RoundHalfEven(static_cast<double>(st.ScreenWidth) / tilewidth);
        n.MapTilesDownToDraw = RoundHalfEven(static_cast<double>(st.ScreenHeight) / tileheight);
        n.TilesPerTexture = SourceTilesAcross * SourceTilesDown;
        n.MapPixelWidth = MapWidth * tilewidth;
        n.MapPixelHeight = MapHeight * tileheight;
        n.MapBufferIndexes = buffers;
        n.MapLayers = HowManyLayers;
        // Matches the numbers FillTileSources hands out: 2 sheets of 4 by 3 give 24.
        n.TileSourceCount = HowManyMapTextures * n.TilesPerTexture;
        try {
            // Each layer and each buffer holds one column and one row more than the map, (MapWidth
            // + 1) * (MapHeight + 1) entries, with the products taken in size_t.
            const size_t grid = (static_cast<size_t>(MapWidth) + 1) * (static_cast<size_t>(MapHeight) + 1);
            n.MapCells.resize(grid * static_cast<size_t>(HowManyLayers));
            n.MapBuffers.resize(grid * static_cast<size_t>(buffers));
            n.MapTileSource.resize(n.TileSourceCount);
        } catch (const std::bad_alloc&) {
            // Only an allocation failure is caught; n is then dropped and the old map stays.
            refusal = "Not enough memory for the map.";
        }
    }
    if (!refusal.empty()) {
        // The log carries tile size, map size and layer count with the refusal text.
        LogError("Map.Init",
                 {"Tiles=" + std::to_string(tilewidth) + "x" + std::to_string(tileheight),
                  "Map=" + std::to_string(MapWidth) + "x" + std::to_string(MapHeight),
                  "Layers=" + std::to_string(HowManyLayers)},
                 ErrorInfo{"plm232", 5, refusal});
        return;
    }
    n.MapInitialised = true;
    // Only the map proper is primed with full alpha and scale 1; the extra column and row keep
    // MapCell's defaults.
    for (int32_t layer = 1; layer <= n.MapLayers; ++layer)
        for (int32_t row = 0; row < n.MapHeight; ++row)
            for (int32_t column = 0; column < n.MapWidth; ++column) {
                MapCell& c = *n.FindCell(layer, column, row);
                c.Alpha = 255;
                c.Scaled = 1.0f;
            }
    n.MapX = n.MapY = 0;
    n.CameraSprite = -1;
    // Needs the resize above, which sized MapTileSource to TileSourceCount.
    FillTileSources(n);
    // This single move is the only point where the old map is replaced.
    State().Map = std::move(n);
}

// Each getter reads the current map's stored value; before any Init they return MapState's
// defaults.
int32_t Map::GetWidth() const { return M().MapWidth; }
int32_t Map::GetHeight() const { return M().MapHeight; }
int32_t Map::GetPixelWidth() const { return M().MapPixelWidth; }
int32_t Map::GetPixelHeight() const { return M().MapPixelHeight; }
int32_t Map::GetHowManyLayers() const { return M().MapLayers; }
int32_t Map::GetHowManyIndexes() const { return M().MapBufferIndexes; }
int32_t Map::GetHowManyTextures() const { return M().MapTextureCount; }
int32_t Map::GetSourceTextureWidth() const { return M().MapTexturesWidth; }
int32_t Map::GetSourceTextureHeight() const { return M().MapTexturesHeight; }
int32_t Map::GetSourceTileWidth() const { return M().MapTileWidth; }
int32_t Map::GetSourceTileHeight() const { return M().MapTileHeight; }
int32_t Map::GetSourceTilesAcross() const { return M().SourceTilesAcross; }
int32_t Map::GetSourceTilesDown() const { return M().SourceTilesDown; }

// ---- Cell properties -------------------------------------------------------------------------

float Map::Value(float XPos, float Ypos, int32_t Layer) const {
    const MapCell* c = CellAt(XPos, Ypos, Layer);
    // Unlike ReadCell, a position outside the grid reads 0 here.
    return c ? CellReading(*c) : 0.0f;
}
void Map::Value(float XPos, float Ypos, int32_t Layer, float value) {
    // Stored rounded: 2.5 becomes 2 and 3.5 becomes 4; a position off the grid is ignored.
    if (MapCell* c = CellAt(XPos, Ypos, Layer)) c->Value = RoundHalfEven(value);
}
// The same result as Value.
float Map::GetAtXY(float XPos, float Ypos, int32_t Layer) const { return Value(XPos, Ypos, Layer); }

float Map::Alpha(float XPos, float Ypos, int32_t Layer) const { return CellField(XPos, Ypos, Layer, &MapCell::Alpha); }
void Map::Alpha(float XPos, float Ypos, int32_t Layer, float value) {
    SetCellField(XPos, Ypos, Layer, &MapCell::Alpha, value);
}
float Map::Rotate(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::Rotate);
}
void Map::Rotate(float XPos, float Ypos, int32_t Layer, float value) {
    SetCellField(XPos, Ypos, Layer, &MapCell::Rotate, value);
}
float Map::Scaled(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::Scaled);
}
void Map::Scaled(float XPos, float Ypos, int32_t Layer, float value) {
    SetCellField(XPos, Ypos, Layer, &MapCell::Scaled, value);
}
int32_t Map::ID1(float XPos, float Ypos, int32_t Layer) const { return CellField(XPos, Ypos, Layer, &MapCell::ID1); }
void Map::ID1(float XPos, float Ypos, int32_t Layer, int32_t value) {
    SetCellField(XPos, Ypos, Layer, &MapCell::ID1, value);
}
int32_t Map::ID2(float XPos, float Ypos, int32_t Layer) const { return CellField(XPos, Ypos, Layer, &MapCell::ID2); }
void Map::ID2(float XPos, float Ypos, int32_t Layer, int32_t value) {
    SetCellField(XPos, Ypos, Layer, &MapCell::ID2, value);
}

// ---- Puts, swaps and tile rectangles ----------------------------------------------------------

void Map::PutAtXY(float XPos, float Ypos, float TileValue, float TileAlpha, float TileRotate, int32_t Layer) {
    // The tile number is rounded as in every put; a position off the grid changes nothing.
    if (MapCell* c = CellAt(XPos, Ypos, Layer)) PutTile(*c, RoundHalfEven(TileValue), TileAlpha, TileRotate);
}

void Map::PutAtPixelXY(float XPos, float Ypos, float TileValue, float TileAlpha, float TileRotate, int32_t Layer) {
    // OnMap first keeps the pixel within the map, so the divisions give a column and row in range:
    // pixel 70,40 with 32-pixel tiles is column 2, row 1.
    if (!OnMap(XPos, Ypos)) return;
    const MapState& m = M();
    if (MapCell* c = M().FindCell(Layer, Int(XPos) / m.MapTileWidth, Int(Ypos) / m.MapTileHeight))
        PutTile(*c, RoundHalfEven(TileValue), TileAlpha, TileRotate);
}

bool Map::PutAtScreenXY(float XPos, float Ypos, float TileValue, float TileAlpha, float TileRotate,
                        float RotateTileToSprite, int32_t Layer) {
    // The window without its extra tile; the cell must also lie in the grid, since a camera set
    // through X and Y may look beyond the map.
    if (!InWindow(XPos, Ypos, 0)) return false;
    int32_t column = 0, row = 0;
    ScreenToCell(XPos, Ypos, column, row);
    MapCell* c = M().FindCell(Layer, column, row);
    if (!c) return false;
    PutTileFacing(*c, TileValue, TileAlpha, TileRotate, RotateTileToSprite);
    // True only when a cell was put.
    return true;
}

bool Map::PutAtMouse(float TileValue, float TileAlpha, float TileRotate, float RotateTileToSprite, int32_t Layer) {
    const EngineState& st = State();
    // The pointer goes in unrounded, unlike MouseCell, so the window test sees its fractional
    // position.
    return PutAtScreenXY(st.MouseX, st.MouseY, TileValue, TileAlpha, TileRotate, RotateTileToSprite, Layer);
}

void Map::PutAtSprite(int32_t sprite, float TileValue, float XOffset, float YOffset, float TileAlpha, float TileRotate,
                      float RotateTileToSprite, int32_t Layer) {
    int32_t column = 0, row = 0;
    // Nothing is put for an unknown sprite or a point off the map.
    if (!SpriteCell(sprite, XOffset, YOffset, column, row)) return;
    if (MapCell* c = M().FindCell(Layer, column, row))
        PutTileFacing(*c, TileValue, TileAlpha, TileRotate, RotateTileToSprite);
}

void Map::Swap(float Xpos1, float Ypos1, float Xpos2, float Ypos2, int32_t Layer) {
    MapCell* a = CellAt(Xpos1, Ypos1, Layer);
    MapCell* b = CellAt(Xpos2, Ypos2, Layer);
    // Exchanges whole cells, effects and flags included; the same cell given twice, or either
    // position off the grid, changes nothing.
    if (a && b && a != b) std::swap(*a, *b);
}

PLMMapTileRect Map::GetTileRect(float TileValue) const {
    const MapState& m = M();
    // Rounded before the lookup, so 5.5 looks up tile 6; find returns null past the numbered
    // tiles.
    const MapTileSourceEntry* e = TileValue < 1 ? nullptr : m.MapTileSource.find(RoundHalfEven(TileValue));
    // A number outside the sheets names no tile, as one below 1 does.
    if (!e) return PLMMapTileRect{-1, -1, -1, -1, -1};
    // Width and height are the map's tile size, which every tile on the sheets shares.
    return PLMMapTileRect{e->Texture, e->SrcX, e->SrcY, m.MapTileWidth, m.MapTileHeight};
}

// ---- Buffers ---------------------------------------------------------------------------------

bool Map::MapToBuffer(int32_t Index, int32_t Layer) {
    MapState& m = M();
    // The buffer index and the layer are each checked through their first entry, so a bad one
    // returns false and copies nothing.
    if (!m.FindBufferEntry(Index, 0, 0) || !m.FindCell(Layer, 0, 0)) return false;
    // Copies only the map proper; the buffer's extra column and row keep their values.
    ForEachMapCell(Layer, [&](MapCell& c, int32_t column, int32_t row) {
        *m.FindBufferEntry(Index, column, row) = c.Value;  // the raw number, also while removal is pending
    });
    return true;
}

bool Map::BufferToMap(int32_t Index, int32_t Layer) {
    MapState& m = M();
    if (!m.FindBufferEntry(Index, 0, 0) || !m.FindCell(Layer, 0, 0)) return false;
    ForEachMapCell(Layer, [&](MapCell& c, int32_t column, int32_t row) {
        // Each stored number is put back with full alpha and no rotation, then both IDs are
        // cleared, so a round trip through a buffer keeps tile numbers only.
        PutTile(c, *m.FindBufferEntry(Index, column, row), 255, 0);
        c.ID1 = c.ID2 = 0;
    });
    return true;
}

float Map::buffer(int32_t Index, float XPos, float Ypos) const {
    // Buffer positions are columns and rows, not pixels, and are rounded: 2.5 reads column 2. Off
    // the buffer grid this reads 0, and the setter writes nothing.
    const int32_t* e = M().FindBufferEntry(Index, RoundHalfEven(XPos), RoundHalfEven(Ypos));
    return e ? static_cast<float>(*e) : 0.0f;
}
void Map::buffer(int32_t Index, float XPos, float Ypos, float value) {
    if (int32_t* e = M().FindBufferEntry(Index, RoundHalfEven(XPos), RoundHalfEven(Ypos))) *e = RoundHalfEven(value);
}
float Map::GetBuffer(int32_t Index, float XPos, float Ypos) const { return buffer(Index, XPos, Ypos); }

// ---- Cell effects: the setters (the draw members run them) -------------------------------------

namespace {

// A style given exactly as one of the removing styles; 2.5 is stored as 2 but marks nothing.
bool EndsByRemoving(float style) { return style == 2.0f || style == 5.0f || style == 8.0f; }

// Where a scale, alpha or rotation effect keeps its parameters in the cell.
struct EffectFields {
    // Pointers to members let one StartEffect body serve scale, alpha and rotation through the
    // three tables below.
    float MapCell::*Dir;
    float MapCell::*Min;
    float MapCell::*Max;
    float MapCell::*Length;
    int32_t MapCell::*Style;
    bool MapCell::*Running;
};
// The upper limit each effect gets comes from its setter: 1.0 for scale, 255 for alpha, 719 for
// rotation.
constexpr EffectFields kScale{&MapCell::ScaleDir,    &MapCell::ScaleMin,   &MapCell::ScaleMax,
                              &MapCell::ScaleLength, &MapCell::ScaleStyle, &MapCell::IsScaling};
constexpr EffectFields kAlpha{&MapCell::AlphaDir,    &MapCell::AlphaMin,   &MapCell::AlphaMax,
                              &MapCell::AlphaLength, &MapCell::AlphaStyle, &MapCell::IsAlphaFading};
constexpr EffectFields kRotation{&MapCell::RotateDir,    &MapCell::RotateMin,   &MapCell::RotateMax,
                                 &MapCell::RotateLength, &MapCell::RotateStyle, &MapCell::IsRotating};

// Stores an effect's parameters and switches it on; its limits are min raised to 0 and max lowered
// to top. An ending style given exactly (2, 5 or 8) marks the cell's removal as pending.
void StartEffect(MapCell& c, const EffectFields& f, float dir, float min, float max, float top, float length,
                 float style) {
    c.*f.Dir = dir;
    // Only min is raised and only max is lowered; a min above max is stored as given. Alpha with
    // min -10 and max 300 becomes 0 to 255.
    c.*f.Min = min < 0 ? 0.0f : min;
    c.*f.Max = max > top ? top : max;
    c.*f.Length = length;
    // Stored rounded, while the removal test below looks at the value as given.
    c.*f.Style = RoundHalfEven(style);
    // A non-removing style leaves an earlier pending removal set.
    if (EndsByRemoving(style)) c.RemovePending = true;
    // Switched on last, after every parameter is in place.
    c.*f.Running = true;
}

}  // namespace

void Map::SetScaling(float XPos, float Ypos, float StartingScale, float StartingDir, float min, float max, float length,
                     float Style, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    // The starting scale is stored as given, even above the 1.0 that limits the effect's max.
    c->Scaled = StartingScale;
    StartEffect(*c, kScale, StartingDir, min, max, 1.0f, length, Style);
}

void Map::SetAlphaFading(float XPos, float Ypos, float StartingAlpha, float StartingDir, float min, float max,
                         float length, float Style, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    c->Alpha = StartingAlpha;
    StartEffect(*c, kAlpha, StartingDir, min, max, 255.0f, length, Style);
}

void Map::SetRotating(float XPos, float Ypos, float StartingRotate, float StartingDir, float min, float max,
                      float length, float Style, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    // A starting rotation of -1 or below keeps the cell's current rotation.
    if (StartingRotate > -1) c->Rotate = StartingRotate;
    StartEffect(*c, kRotation, StartingDir, min, max, 719.0f, length, Style);
}

void Map::SetRotateToSprite(float XPos, float Ypos, int32_t sprite, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    // The sprite number goes into RotateLength as a float; no limits or direction are set and no
    // removal is marked.
    c->RotateLength = static_cast<float>(sprite);
    c->RotateStyle = 9;
    c->IsRotating = true;
}

void Map::SetAnimating(float XPos, float Ypos, float StartingDir, float StartValue, float EndValue, float length,
                       float Style, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    // AnimValue starts at the start value; start and end are neither clamped nor ordered.
    c->AnimValue = StartValue;
    c->AnimDir = StartingDir;
    c->AnimStart = StartValue;
    c->AnimEnd = EndValue;
    c->AnimLength = length;
    c->AnimStyle = RoundHalfEven(Style);
    if (EndsByRemoving(Style)) c->RemovePending = true;
    c->IsAnimating = true;
}

void Map::SetShaking(float XPos, float Ypos, float Velocity, float SpeedMS, float length, int32_t Layer) {
    MapCell* c = CellAt(XPos, Ypos, Layer);
    if (!c) return;
    c->ShakeVelocity = Velocity;
    c->ShakeSpeedMS = SpeedMS;
    // The timer restarts at 0 on each call, also on a cell already shaking.
    c->ShakeTimer = 0;
    c->ShakeLength = length;
    c->IsShaking = true;
}

void Map::FxOff(float XPos, float Ypos, int32_t Layer) {
    // Re-puts the cell's own tile number through PutTile with alpha 255 and rotation 0, as
    // BufferToMap does for each cell.
    if (MapCell* c = CellAt(XPos, Ypos, Layer)) PutTile(*c, c->Value, 255, 0);
}

void Map::FxOffAll(int32_t Layer) {
    // Only the map proper of the layer; nothing happens for a layer ForEachMapCell refuses.
    ForEachMapCell(Layer, [](MapCell& c, int32_t, int32_t) { PutTile(c, c.Value, 255, 0); });
}

// These three set the value on each cell and start no effect.
void Map::SetScaleOnAll(float ScaleValue, int32_t Layer) {
    ForEachMapCell(Layer, [=](MapCell& c, int32_t, int32_t) { c.Scaled = ScaleValue; });
}
void Map::SetRotateOnAll(float Rotate, int32_t Layer) {
    ForEachMapCell(Layer, [=](MapCell& c, int32_t, int32_t) { c.Rotate = Rotate; });
}
void Map::SetAlphaOnAll(float TileAlpha, int32_t Layer) {
    ForEachMapCell(Layer, [=](MapCell& c, int32_t, int32_t) { c.Alpha = TileAlpha; });
}

// Each of these reads false for a position off the grid.
bool Map::IsScaling(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::IsScaling);
}
bool Map::IsAlphaFading(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::IsAlphaFading);
}
bool Map::IsRotating(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::IsRotating);
}
bool Map::IsAnimating(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::IsAnimating);
}
bool Map::IsShaking(float XPos, float Ypos, int32_t Layer) const {
    return CellField(XPos, Ypos, Layer, &MapCell::IsShaking);
}

// ---- Camera and draw area ---------------------------------------------------------------------

float Map::X() const { return M().MapX; }
// Written directly, without PlaceCamera, so the camera may be set beyond the map.
void Map::X(float value) { M().MapX = value; }
float Map::Y() const { return M().MapY; }
void Map::Y(float value) { M().MapY = value; }
// Unlike the X and Y setters, this goes through PlaceCamera and returns its rectangle.
PLMRect Map::SetXY(float XPos, float Ypos) { return PlaceCamera(XPos, Ypos); }

PLMRect Map::MoveBy(float XDir, float YDir, bool WithDelta) {
    // With WithDelta the step is scaled by the frame delta: XDir 2 at delta 0.5 moves 1; without
    // it the step is used as given.
    const float d = WithDelta ? State().Delta : 1.0f;
    return MoveCamera(WithDelta ? XDir * d : XDir, WithDelta ? YDir * d : YDir);
}

// Init computes the tile counts anew and replaces the whole state, so a draw area set before Init
// is lost.
void Map::SetDrawArea(int32_t ScreenX, int32_t ScreenY, int32_t TilesAcrossToDraw, int32_t TilesDownToDraw) {
    MapState& m = M();
    m.MapScreenX = ScreenX;
    m.MapScreenY = ScreenY;
    m.MapTilesAcrossToDraw = TilesAcrossToDraw;
    m.MapTilesDownToDraw = TilesDownToDraw;
}

int32_t Map::ScreenX() const { return M().MapScreenX; }
void Map::ScreenX(int32_t value) { M().MapScreenX = value; }
int32_t Map::ScreenY() const { return M().MapScreenY; }
void Map::ScreenY(int32_t value) { M().MapScreenY = value; }
void Map::SetCameraOnSprite(int32_t sprite) { M().CameraSprite = sprite; }
// The argument is ignored.
void Map::UpdateCamera(int32_t) { FollowCameraSprite(); }

// Only stored; the render members hand them to SetBlend before each draw.
void Map::SetRenderState(int32_t SourceMode, int32_t DestinationMode) {
    M().MapBlendSrc = SourceMode;
    M().MapBlendDest = DestinationMode;
}

// ---- Drawing ---------------------------------------------------------------------------------

void Map::Render(int32_t Layer) {
    const MapState& m = M();
    // Before Init nothing is drawn.
    if (!m.MapInitialised) return;
    SetBlend(m.MapBlendSrc, m.MapBlendDest);
    // The camera follows its sprite first, so the draw below starts from the followed position.
    FollowCameraSprite();
    // Passes true where RenderAll passes false, and runs no effects of its own beforehand.
    DrawLayerWindow(Layer, true, Int(m.MapX), Int(m.MapY));
}

void Map::RenderAll(int32_t Layer) {
    const MapState& m = M();
    if (!m.MapInitialised) return;
    // Every cell's effects, each cell placed as the camera stands now, so that a tile turned to
    // face a sprite does so from its own place.
    const DrawOrigin o = OriginAt(Int(m.MapX), Int(m.MapY), true);
    // Only cells with a non-zero tile run effects; the offsets passed are relative to the first
    // drawn tile, so cells left of or above the window get negative ones.
    ForEachMapCell(Layer, [&](MapCell& c, int32_t column, int32_t row) {
        if (c.Value != 0) RunCellEffects(c, o, column - o.StartTileX, row - o.StartTileY);
    });
    // Blend and camera follow come after the effects, so effects are placed by the camera as it
    // stood before following.
    SetBlend(m.MapBlendSrc, m.MapBlendDest);
    FollowCameraSprite();
    DrawLayerWindow(Layer, false, Int(m.MapX), Int(m.MapY));
}

void Map::RenderFast(int32_t Layer) {
    const MapState& m = M();
    if (!m.MapInitialised) return;
    SetBlend(m.MapBlendSrc, m.MapBlendDest);
    FollowCameraSprite();
    // The flat draw from the camera, from the layer's cells, with no tint.
    DrawFlatWindow(Int(m.MapX), Int(m.MapY), false, Layer, false, 0);
}

void Map::RenderFastFrom(float XPos, float Ypos, float MapAlpha, float MapRGB, int32_t Layer) {
    const MapState& m = M();
    if (!m.MapInitialised) return;
    // No camera follow here: the draw starts from the given position as it is.
    SetBlend(m.MapBlendSrc, m.MapBlendDest);
    // The one MapRGB goes to red, green and blue alike, so the tint is a grey level.
    DrawFlatWindow(Int(XPos), Int(Ypos), false, Layer, true, MakeColorARGB(MapAlpha, MapRGB, MapRGB, MapRGB));
}

void Map::RenderFastFromBuffer(int32_t Index, float XPos, float Ypos, float MapAlpha, float MapRGB) {
    const MapState& m = M();
    if (!m.MapInitialised) return;
    SetBlend(m.MapBlendSrc, m.MapBlendDest);
    // The true selects buffer Index as the source in place of a layer.
    DrawFlatWindow(Int(XPos), Int(Ypos), true, Index, true, MakeColorARGB(MapAlpha, MapRGB, MapRGB, MapRGB));
}

// ---- Lookups ---------------------------------------------------------------------------------

int32_t Map::GetGridTile(float XPos, float Ypos) const {
    // Off the map there is no grid number: -1.
    if (!OnMap(XPos, Ypos)) return -1;
    const MapState& m = M();
    // Zero-based and row by row: on a map 10 tiles wide with 32-pixel tiles, pixel 70,40 is row 1,
    // column 2, grid number 12.
    return Int(Ypos) / m.MapTileHeight * m.MapWidth + Int(XPos) / m.MapTileWidth;
}

int32_t Map::GetGridTileAtSprite(int32_t sprite, float XOffset, float YOffset) const {
    int32_t column = 0, row = 0;
    if (!SpriteCell(sprite, XOffset, YOffset, column, row)) return -1;
    // The same numbering as GetGridTile; -1 for an unknown sprite or a point off the map.
    return row * M().MapWidth + column;
}

float Map::GetAtPixelXY(float XPos, float Ypos, int32_t Layer) const {
    if (!OnMap(XPos, Ypos)) return -1.0f;
    const MapState& m = M();
    const int32_t column = Int(XPos) / m.MapTileWidth, row = Int(Ypos) / m.MapTileHeight;
    // A const member that still writes the engine state: the column and row go to Rx and Ry, but
    // only when the pixel lies on the map.
    EngineState& st = State();
    st.Rx = static_cast<float>(column);
    st.Ry = static_cast<float>(row);
    return ReadCell(Layer, column, row);
}

float Map::GetAtScreenXY(float XPos, float Ypos, int32_t Layer) const {
    // One extra tile each way; ReadCell gives -1 for cells the camera puts beyond the grid.
    if (!InWindow(XPos, Ypos, 1)) return -1.0f;
    int32_t column = 0, row = 0;
    ScreenToCell(XPos, Ypos, column, row);
    return ReadCell(Layer, column, row);
}

float Map::GetAtMouse(int32_t Layer) const {
    const EngineState& st = State();
    // The pointer goes in unrounded, as in PutAtMouse.
    return GetAtScreenXY(st.MouseX, st.MouseY, Layer);
}

// -1 for an unknown sprite or a point off the map, else the cell's reading, -1 beyond the layer.
float Map::GetAtSprite(int32_t sprite, float XOffset, float YOffset, int32_t Layer) const {
    int32_t column = 0, row = 0;
    if (!SpriteCell(sprite, XOffset, YOffset, column, row)) return -1.0f;
    return ReadCell(Layer, column, row);
}

PLMXY Map::GetMouseToXY() const {
    int32_t column = 0, row = 0;
    const bool inside = MouseCell(column, row);
    // A pointer outside the window gives x -1, y 0.
    return CellOrOff(inside, column, row, 1, 1);
}

PLMXY Map::GetMouseToXYPixel() const {
    int32_t column = 0, row = 0;
    const bool inside = MouseCell(column, row);
    // The top-left map pixel of the cell under the pointer.
    return CellOrOff(inside, column, row, M().MapTileWidth, M().MapTileHeight);
}

PLMXY Map::GetSpriteToXY(int32_t sprite, float XOffset, float YOffset) const {
    int32_t column = 0, row = 0;
    const bool inside = SpriteCell(sprite, XOffset, YOffset, column, row);
    return CellOrOff(inside, column, row, 1, 1);
}

PLMXY Map::GetSpriteToXYPixel(int32_t sprite, float XOffset, float YOffset) const {
    int32_t column = 0, row = 0;
    const bool inside = SpriteCell(sprite, XOffset, YOffset, column, row);
    return CellOrOff(inside, column, row, M().MapTileWidth, M().MapTileHeight);
}

float Map::GetSpriteToXPixel(int32_t sprite, float XOffset) const {
    const SpriteRecord* r = SpriteRow(sprite);
    const MapState& m = M();
    if (!r || !m.MapInitialised) return -1.0f;
    const int32_t x = Int(XOffset + r->X);
    // Only the x axis is tested; the pixel is snapped to the left edge of its tile: x 70 with
    // 32-pixel tiles gives 64.
    if (x < 0 || x > m.MapPixelWidth - 1) return -1.0f;
    return static_cast<float>(x / m.MapTileWidth * m.MapTileWidth);
}

// The y counterpart: y 40 with 32-pixel tiles gives 32.
float Map::GetSpriteToYPixel(int32_t sprite, float YOffset) const {
    const SpriteRecord* r = SpriteRow(sprite);
    const MapState& m = M();
    if (!r || !m.MapInitialised) return -1.0f;
    const int32_t y = Int(YOffset + r->Y);
    if (y < 0 || y > m.MapPixelHeight - 1) return -1.0f;
    return static_cast<float>(y / m.MapTileHeight * m.MapTileHeight);
}

PLMMapTileCheck Map::GetSpriteTile(int32_t sprite, bool EightWay, int32_t Layer) const {
    PLMMapTileCheck out;
    const SpriteRecord* r = SpriteRow(sprite);
    // An unknown sprite gives -1 for the five directions and 0 for the diagonals.
    if (!r) return PLMMapTileCheck{-1, -1, -1, -1, -1, 0, 0, 0, 0};
    const PLMArea b = r->OkToMove;
    // The middle of the OkToMove box relative to the sprite position: offset 4 and width 24 give
    // 16. The box is used at its stored size, without the scales OkToMoveSprite applies.
    const float mx = b.Width / 2 + b.XOffset, my = b.Height / 2 + b.YOffset;
    // Each probe's reading is rounded; the -1 read off the map stays -1.
    auto at = [&](float ox, float oy) { return RoundHalfEven(GetAtSprite(sprite, ox, oy, Layer)); };
    // Side probes sit one pixel outside the box: with offset 4 and width 24, left reads x 3 and
    // right x 28.
    out.Left = at(b.XOffset - 1, my);
    out.Right = at(b.XOffset + b.Width, my);
    out.Up = at(mx, b.YOffset - 1);
    out.Down = at(mx, b.YOffset + b.Height);
    out.Middle = at(mx, my);
    // Without EightWay the diagonals keep PLMMapTileCheck's defaults.
    if (EightWay) {
        out.UpLeft = at(b.XOffset - 1, b.YOffset - 1);
        out.UpRight = at(b.XOffset + b.Width, b.YOffset - 1);
        out.DownRight = at(b.XOffset + b.Width, b.YOffset + b.Height);
        out.DownLeft = at(b.XOffset - 1, b.YOffset + b.Height);
    }
    return out;
}

// ---- Movement tests --------------------------------------------------------------------------

void Map::SetOkToMoveSprite(int32_t sprite, float OffsetX, float OffsetY, float Width, float Height) {
    // An unknown sprite is ignored.
    if (SpriteRecord* r = State().SpriteTable.find(sprite)) r->OkToMove = PLMArea{OffsetX, OffsetY, Width, Height};
}

PLMArea Map::GetOkToMoveSprite(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    // An unknown sprite gives a default-constructed area.
    return r ? r->OkToMove : PLMArea{};
}

bool Map::OkToMove(float XPos, float Ypos, float Width, float Height, int32_t TileMinValue, int32_t TileMaxValue,
                   int32_t Layer) const {
    // A point off the map reads -1 and fails unless TileMinValue is -1 or lower.
    return BoxPasses(XPos, Ypos, Width, Height, TileMinValue, TileMaxValue,
                     [&](float px, float py) { return GetAtPixelXY(px, py, Layer); });
}

bool Map::OkToMoveSprite(int32_t sprite, float XDir, float YDir, int32_t TileMinValue, int32_t TileMaxValue,
                         int32_t Layer) const {
    const SpriteRecord* r = SpriteRow(sprite);
    if (!r) return false;
    const PLMArea& b = r->OkToMove;
    // The box moves with the intended step and scales with both sprite scales: width 16 with
    // XScaled 2 and Scaled 1.5 is 48 wide, more than a 32-pixel tile, so the side middles are read
    // too.
    return BoxPasses(XDir + r->X + b.XOffset, YDir + r->Y + b.YOffset, b.Width * r->XScaled * r->Scaled,
                     b.Height * r->YScaled * r->Scaled, TileMinValue, TileMaxValue,
                     [&](float px, float py) { return GetAtPixelXY(px, py, Layer); });
}

bool Map::OkToMoveSpriteFast(int32_t sprite, float XDir, float YDir, int32_t TileMinValue, int32_t TileMaxValue,
                             int32_t Layer) const {
    const SpriteRecord* r = SpriteRow(sprite);
    // Init is required here, since the reader below skips OnMap.
    if (!r || !M().MapInitialised) return false;
    const PLMArea& b = r->OkToMove;
    // Each point is read without the map's range test; a point beyond the grid reads -1.
    return BoxPasses(XDir + r->X + b.XOffset, YDir + r->Y + b.YOffset, b.Width * r->XScaled * r->Scaled,
                     b.Height * r->YScaled * r->Scaled, TileMinValue, TileMaxValue, [&](float px, float py) {
                         const MapState& m = M();
                         const int32_t column = FloorDiv(Int(px), m.MapTileWidth);
                         const int32_t row = FloorDiv(Int(py), m.MapTileHeight);
                         // Unlike GetAtPixelXY, Rx and Ry are recorded for every point read, on
                         // the map or not.
                         EngineState& st = State();
                         st.Rx = static_cast<float>(column);
                         st.Ry = static_cast<float>(row);
                         return ReadCell(Layer, column, row);
                     });
}

// The last column and row recorded by GetAtPixelXY or OkToMoveSpriteFast.
float Map::NotOkToMoveX() const { return State().Rx; }
float Map::NotOkToMoveY() const { return State().Ry; }

}  // namespace plm

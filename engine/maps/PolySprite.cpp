/*
 * Keeps a table of textured quads and draws them through the device, outside the sprite batch.
 * Each setter finds one row by index and does nothing when the table has no such row. Position
 * setters keep each corner's floored copy in step with the value as set, and colour setters
 * rebuild the packed colour. Render and RenderAll pause the batch around DrawRecord, which passes
 * a row's floored corners to DrawQuad; RenderQuad builds the same arguments from its own
 * parameters. DrawQuad fills the shared corner vertices, and only then does RenderQuadGrid cut
 * them into cells.
 */
#include "maps/PolySprite.h"

#include <array>
#include <string>

#include "common/Table.h"
#include "core/ColorProcs.h"
#include "core/DrawProcs.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "core/TextureProcs.h"
#include "core/VectorProcs.h"
#include "maps/PrimitiveProcs.h"

namespace plm {

namespace {

// A table row is small, but a wrong total must not try to allocate gigabytes.
constexpr int32_t kMaxQuads = 65536;

// Corners are numbered 1..4 by callers; any other number is rejected before an array is indexed.
bool IsCorner(int32_t quad) { return quad >= 1 && quad <= 4; }
// Maps corner 1..4 to array slot 0..3; only call it after IsCorner has passed.
size_t Corner(int32_t quad) { return static_cast<size_t>(quad - 1); }

// The point at (s, t) of the quad whose corner vertices are c: s runs from corner 1 towards
// corner 2 (and 3 towards 4), t from the first of those edges to the second. Positions and
// texture coordinates are interpolated alike; positions are not rounded.
platform::ScreenVertex GridPoint(const std::array<platform::ScreenVertex, 4>& c, float s, float t) {
    auto pos = [](const platform::ScreenVertex& v) { return Vec3{v.x, v.y, v.z}; };
    auto uv = [](const platform::ScreenVertex& v) { return Vec2{v.tu, v.tv}; };
    // Bilinear: at s = t = 0.5 the point is the average of the four corners, and at (1, 0) it is
    // corner 2 exactly.
    const Vec3 p = Vec3Lerp(Vec3Lerp(pos(c[0]), pos(c[1]), s), Vec3Lerp(pos(c[2]), pos(c[3]), s), t);
    const Vec2 q = Vec2Lerp(Vec2Lerp(uv(c[0]), uv(c[1]), s), Vec2Lerp(uv(c[2]), uv(c[3]), s), t);
    platform::ScreenVertex v;
    // rhw is 1, as DrawQuad gives the corners, so the cell vertices stay in screen space.
    v.x = p.x, v.y = p.y, v.z = p.z, v.rhw = 1.0f;
    // Every corner carries the same colour in DrawQuad, so taking the first loses nothing.
    v.diffuse = c[0].diffuse;
    v.tu = q.x, v.tv = q.y;
    return v;
}

}  // namespace

// One quad. The defaults are what Init leaves: opaque white, disabled, source alpha / inverse
// source alpha. Corner 1 takes the source's top-left, 2 its top-right, 3 its bottom-left and 4
// its bottom-right (strip order, not round the edge).
struct PolySpriteRecord {
    int32_t Texture = 0;
    int32_t SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    float Alpha = 255;
    float Red = 255, Green = 255, Blue = 255;
    uint32_t Color = 0xFFFFFFFFu;  // the four above, packed
    int32_t PolyQuality = 0;       // grid cells per side; below 1 draws nothing
    bool Enabled = false;
    std::array<float, 4> X{}, Y{};            // corners as set
    // X and Y keep the fractions, so slow movement adds up: three moves of 0.4 give X = 1.2 and
    // draw at 1, where rounding each step would leave it at 0.
    std::array<platform::Vec2, 4> DrawXY{};  // corners rounded toward minus infinity: these are drawn
    std::array<float, 10> Data{};            // the caller's own values
    int32_t SrcMode = 5, DstMode = 6;        // blend factors
};

// Hidden: a nested class would otherwise leave the library beside its published class.
struct [[gnu::visibility("hidden")]] PolySprite::Quads {
    // Shared by every draw of this object: DrawQuad writes corner, RenderQuadGrid reads it and
    // overwrites cell for each cell in turn.
    Table<PolySpriteRecord> quads;
    std::array<platform::ScreenVertex, 4> corner{};
    std::array<platform::ScreenVertex, 4> cell{};
    // RenderQuad's floored corners, kept here because DrawQuad takes the corners as a four-element
    // array.
    std::array<platform::Vec2, 4> quadXY{};

    // Steps of one quad's draw: blend factors, texture, corner vertices, grid. A texture slot
    // without a texture draws nothing.
    void DrawQuad(int32_t texture, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                  const std::array<platform::Vec2, 4>& corners, uint32_t color, int32_t quality, int32_t srcMode,
                  int32_t dstMode);
    // Draws with DrawXY, the floored corners, not the X and Y values as set.
    void DrawRecord(const PolySpriteRecord& r);
    // Q x Q cells, each one strip of two triangles, interpolated from the corner vertices.
    void RenderQuadGrid(int32_t quality);
};

PolySprite::PolySprite() : q_(std::make_unique<Quads>()) {}
PolySprite::~PolySprite() = default;

// Example: Init(0) and Init(-5) both give one quad, and Init(70000) only writes the log.
void PolySprite::Init(int32_t Total) {
    if (Total > kMaxQuads) {
        WriteLog("Total passed to PolySprite.Init not between 1-" + std::to_string(kMaxQuads) + ".");
        return;
    }
    total_ = Total < 1 ? 1 : Total;
    q_->quads.resize(total_);  // fresh rows: opaque white, disabled, source alpha / inverse source alpha
}

void PolySprite::AddToPos(int32_t Index, float XDir, float YDir, bool WithDelta) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r) return;
    // With WithDelta, XDir 0.1 and a Delta of 16, each corner moves 1.6; without it, each corner
    // moves 0.1.
    const float f = WithDelta ? State().Delta : 1.0f;
    for (size_t q = 0; q < 4; ++q) {
        r->X[q] += XDir * f;
        // The floored copy is refreshed in the same step, so the next draw uses the moved
        // position.
        r->DrawXY[q].x = FloorToPixel(r->X[q]);
        r->Y[q] += YDir * f;
        r->DrawXY[q].y = FloorToPixel(r->Y[q]);
    }
}

float PolySprite::data(int32_t Index, int32_t id) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    // id 1 reads Data[0] and id 10 reads Data[9]; any other id, or a missing row, reads 0.
    return (r && id >= 1 && id <= 10) ? r->Data[static_cast<size_t>(id - 1)] : 0;
}

void PolySprite::data(int32_t Index, int32_t id, float value) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (r && id >= 1 && id <= 10) r->Data[static_cast<size_t>(id - 1)] = value;
}

float PolySprite::Alpha(int32_t Index) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    return r ? r->Alpha : 0;
}

void PolySprite::Alpha(int32_t Index, float value) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r) return;
    r->Alpha = value;
    // The packed colour is rebuilt only here and in SetRGB, so writing Alpha any other way would
    // leave Color stale.
    r->Color = MakeColorARGB(r->Alpha, r->Red, r->Green, r->Blue);
}

int32_t PolySprite::PolyQuality(int32_t Index) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    return r ? r->PolyQuality : 0;
}

void PolySprite::PolyQuality(int32_t Index, int32_t value) {
    // Not clamped: 0 or less draws nothing, and 8 draws 64 cells, each a separate device call.
    if (PolySpriteRecord* r = q_->quads.find(Index)) r->PolyQuality = value;
}

bool PolySprite::Enabled(int32_t Index) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    return r && r->Enabled;
}

void PolySprite::Enabled(int32_t Index, bool value) {
    if (PolySpriteRecord* r = q_->quads.find(Index)) r->Enabled = value;
}

void PolySprite::SetRenderState(int32_t Index, int32_t SrcMode, int32_t DstMode) {
    // Only stored here; SetBlend sends them when the quad is drawn.
    if (PolySpriteRecord* r = q_->quads.find(Index)) r->SrcMode = SrcMode, r->DstMode = DstMode;
}

void PolySprite::SetRGB(int32_t Index, float Red, float Green, float Blue) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r) return;
    r->Red = Red, r->Green = Green, r->Blue = Blue;
    r->Color = MakeColorARGB(r->Alpha, r->Red, r->Green, r->Blue);
}

float PolySprite::X(int32_t Index, int32_t Quad) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    return (r && IsCorner(Quad)) ? r->X[Corner(Quad)] : 0;
}

void PolySprite::X(int32_t Index, int32_t Quad, float value) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r || !IsCorner(Quad)) return;
    r->X[Corner(Quad)] = value;
    // Updating both values together keeps DrawXY equal to FloorToPixel(X) for every corner.
    r->DrawXY[Corner(Quad)].x = FloorToPixel(value);
}

float PolySprite::Y(int32_t Index, int32_t Quad) const {
    const PolySpriteRecord* r = q_->quads.find(Index);
    return (r && IsCorner(Quad)) ? r->Y[Corner(Quad)] : 0;
}

void PolySprite::Y(int32_t Index, int32_t Quad, float value) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r || !IsCorner(Quad)) return;
    r->Y[Corner(Quad)] = value;
    r->DrawXY[Corner(Quad)].y = FloorToPixel(value);
}

void PolySprite::SetXY(int32_t Index, int32_t Quad, float XPos, float Ypos) {
    // With a corner outside 1..4, both calls do nothing.
    X(Index, Quad, XPos);
    Y(Index, Quad, Ypos);
}

void PolySprite::SetTexture(int32_t Index, int32_t SrcTexture, int32_t SrcX, int32_t SrcY, int32_t Width,
                            int32_t Height, int32_t PolyQuality, bool Enabled) {
    PolySpriteRecord* r = q_->quads.find(Index);
    if (!r) return;
    // The slot is not checked here; DrawQuad skips the quad at draw time if the slot holds no
    // texture.
    r->Texture = SrcTexture;
    r->SrcX = SrcX, r->SrcY = SrcY, r->Width = Width, r->Height = Height;
    r->PolyQuality = PolyQuality;
    r->Enabled = Enabled;
}

void PolySprite::Render(int32_t Index) {
    const PolySpriteRecord* r = q_->quads.find(Index);
    // A disabled quad, or the lack of a device, returns before the batch is paused, so nothing is
    // left half done.
    if (!r || !r->Enabled || !State().D3DDevice) return;
    BeginPrimitives();
    q_->DrawRecord(*r);
    EndPrimitives();
}

void PolySprite::RenderAll() {
    // The batch is paused once for all the quads, even when none of them is enabled.
    if (!State().D3DDevice) return;
    BeginPrimitives();
    for (const PolySpriteRecord& r : q_->quads)
        if (r.Enabled) q_->DrawRecord(r);
    EndPrimitives();
}

void PolySprite::RenderQuad(int32_t TextureIndex, int32_t TextureSrcX, int32_t TextureSrcY, int32_t TextureWidth,
                            int32_t TextureHeight, float x1, float y1, float x2, float Y2, float X3, float Y3,
                            float X4, float Y4, float Alpha, float R, float G, float B, int32_t PolyQuality,
                            int32_t SourceMode, int32_t DestinationMode) {
    if (!State().D3DDevice) return;
    // Arguments 1 to 4 are corners 1 to 4 in strip order, floored as the table's corners are.
    q_->quadXY = {Vec2{FloorToPixel(x1), FloorToPixel(y1)}, Vec2{FloorToPixel(x2), FloorToPixel(Y2)}, Vec2{FloorToPixel(X3), FloorToPixel(Y3)},
               Vec2{FloorToPixel(X4), FloorToPixel(Y4)}};
    BeginPrimitives();
    q_->DrawQuad(TextureIndex, TextureSrcX, TextureSrcY, TextureWidth, TextureHeight, q_->quadXY,
                 MakeColorARGB(Alpha, R, G, B), PolyQuality, SourceMode, DestinationMode);
    EndPrimitives();
}

void PolySprite::Quads::DrawRecord(const PolySpriteRecord& r) {
    DrawQuad(r.Texture, r.SrcX, r.SrcY, r.Width, r.Height, r.DrawXY, r.Color, r.PolyQuality, r.SrcMode, r.DstMode);
}

void PolySprite::Quads::DrawQuad(int32_t texture, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                          const std::array<platform::Vec2, 4>& corners, uint32_t color, int32_t quality,
                          int32_t srcMode, int32_t dstMode) {
    // Checked before SetBlend and SetTexture, so a quad without a texture leaves the device state
    // as it was.
    const platform::SurfaceId tex = TextureDrawSource(texture);
    int32_t tw = 0, th = 0;
    if (tex == platform::kNoSurface || !TextureSize(tex, tw, th)) return;
    SetBlend(srcMode, dstMode);
    platform::GraphicsDevice& d = *State().D3DDevice;
    d.SetTexture(0, tex);
    d.SetVertexShader(platform::kScreenVertexFormat);
    // Example: srcX 32, width 32 and a 128-pixel texture give l = 0.25 and r = 0.5.
    const TexEdges e = SourceEdges(srcX, srcY, width, height, tw, th);
    // Laid out in strip order to match the corners: top-left, top-right, bottom-left,
    // bottom-right.
    const float uv[4][2] = {{e.l, e.t}, {e.r, e.t}, {e.l, e.b}, {e.r, e.b}};
    for (size_t i = 0; i < 4; ++i) {
        platform::ScreenVertex& v = corner[i];
        v.x = corners[i].x, v.y = corners[i].y, v.z = 0, v.rhw = 1.0f;
        v.diffuse = color;
        v.tu = uv[i][0], v.tv = uv[i][1];
    }
    // Must follow the loop above, because the grid is interpolated from the corner vertices just
    // written.
    RenderQuadGrid(quality);
}

void PolySprite::Quads::RenderQuadGrid(int32_t quality) {
    platform::GraphicsDevice& d = *State().D3DDevice;
    const float q = static_cast<float>(quality);
    // With quality 0 or less the loops never run, so q is never used as a divisor.
    for (int32_t i = 0; i < quality; ++i) {
        // Quality 2 gives s0/s1 values of 0, 0.5 and 1 and four cells; neighbouring cells compute
        // their shared edge from the same (s, t), so they meet exactly.
        const float s0 = static_cast<float>(i) / q, s1 = static_cast<float>(i + 1) / q;
        for (int32_t j = 0; j < quality; ++j) {
            const float t0 = static_cast<float>(j) / q, t1 = static_cast<float>(j + 1) / q;
            cell[0] = GridPoint(corner, s0, t0);
            cell[1] = GridPoint(corner, s1, t0);
            cell[2] = GridPoint(corner, s0, t1);
            // The four points are in strip order, like the corners, so the strip covers the cell
            // with two triangles.
            cell[3] = GridPoint(corner, s1, t1);
            d.DrawPrimitiveUP(platform::PrimitiveType::TriangleStrip, 2, cell.data());
        }
    }
}

}  // namespace plm

/*
 * Implements Texture's methods over the numbered slot table in the engine state. Loads and blank
 * creates go through the TextureProcs helpers, which release a slot's old surface, make the new
 * one and record its size; every failed load or create logs the error and leaves the slot empty
 * and not loaded. The drawing methods each look up the slot's surface with TextureDrawSource,
 * return at once when there is none, set the blend mode, and hand source rectangle, scale,
 * rotation centre, position and colour, or a matrix, to the device's sprite batch. Positions are
 * cut to whole pixels first, and centred placement subtracts half the rounded scaled size.
 */
#include "core/Texture.h"

#include <algorithm>
#include <limits>

#include "common/Convert.h"
#include "core/DrawProcs.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "core/Paths.h"
#include "core/TextureProcs.h"

namespace plm {

namespace {

uint32_t KeyFromArgument(int32_t colorKeyValue) {
    // Only -1 selects the default key; any other value, 0 included, is used bit for bit, so
    // -16777216 becomes 0xFF000000.
    return colorKeyValue == -1 ? kDefaultColorKey : static_cast<uint32_t>(colorKeyValue);
}

// The slot when the index is inside the table and the slot holds a texture, else nullptr.
const TextureSlot* FilledSlot(int32_t index) {
    const TextureSlot* slot = State().Textures.find(index);
    // The device is part of the test, so callers may use D3DDevice directly once a slot comes
    // back.
    return (slot && slot->Loaded && slot->Object != platform::kNoSurface && State().D3DDevice) ? slot : nullptr;
}

platform::SurfaceDesc DescOf(const TextureSlot& slot) {
    // Width and height are seeded from the slot's recorded size before the device writes its own
    // description of the surface.
    platform::SurfaceDesc desc;
    desc.width = slot.Width;
    desc.height = slot.Height;
    State().D3DDevice->GetSurfaceDesc(slot.Object, desc);
    return desc;
}

// Fills the shared draw argument block and hands it to the batch.
void BatchDraw(platform::SurfaceId tex, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
               platform::Vec2 scaling, platform::Vec2 centre, float rotation, platform::Vec2 translation,
               uint32_t color) {
    EngineState& s = State();
    // The arguments are stored in the engine's shared draw block before the device call, and the
    // rectangle is passed by address; the next draw overwrites them.
    s.Draw.Src = platform::Rect{srcX, srcY, srcX + width, srcY + height};
    s.Draw.Scaling = scaling;
    s.Draw.RotationCentre = centre;
    s.Draw.Translation = translation;
    s.D3DDevice->SpriteDraw(tex, &s.Draw.Src, s.Draw.Scaling, s.Draw.RotationCentre, rotation, s.Draw.Translation,
                            color);
}

void BatchDrawTransform(platform::SurfaceId tex, int32_t srcX, int32_t srcY, int32_t width, int32_t height,
                        const platform::Matrix4& matrix, uint32_t color) {
    EngineState& s = State();
    s.Draw.Src = platform::Rect{srcX, srcY, srcX + width, srcY + height};
    s.D3DDevice->SpriteDrawTransform(tex, &s.Draw.Src, matrix, color);
}

// Left (or top) edge of an image of `size` pixels at `scale` centred on `pos`, moved by `offset`:
// Int(pos - (CLng(size x scale) \ 2) + offset).
float CentredEdge(float pos, int32_t size, float scale, float offset = 0) {
    const int32_t half = IntDiv(RoundHalfEven(size * static_cast<double>(scale)), 2);
    return static_cast<float>(Int(pos - static_cast<float>(half) + offset));
}

float Whole(float v) { return static_cast<float>(Int(v)); }

}  // namespace

bool Texture::Load(int32_t Index, const std::string& FileNameOnly, int32_t ColorKeyValue, bool UseFullPath,
                   int32_t WidthAndHeight) {
    EngineState& s = State();
    // UseFullPath takes the name as a complete path; otherwise the name is looked up relative to
    // the engine folder.
    const std::string path = UseFullPath ? NativePath(FileNameOnly) : FilePath(FileNameOnly);
    const uint32_t key = KeyFromArgument(ColorKeyValue);
    // An index outside the table is refused before anything is released or logged.
    if (!s.Textures.contains(Index)) return false;
    ReleaseTextureObject(Index);
    ErrorInfo err;
    // A missing or empty file skips decoding, and the log then reports whatever err still holds.
    if (FileHasData(path) && LoadTextureFile(Index, path, key, WidthAndHeight, err)) return true;
    LogError("Texture.Load", {"Path=" + s.EnginePath, "Filename=" + FileNameOnly}, err);
    // After any failure the slot is left with no surface and Loaded false.
    EmptyTextureSlot(Index);
    return false;
}

bool Texture::LoadBatch(int32_t Total, int32_t ColorKeyValue, const std::string& ext) {
    EngineState& s = State();
    const uint32_t key = KeyFromArgument(ColorKeyValue);
    // Checking against the table size keeps the loop below from reaching a slot that does not
    // exist.
    if (Total < 1 || Total > s.Textures.size()) {
        WriteLog(kDashLine);
        WriteLog("Error: (Texture.LoadBatch)");
        WriteLog("Total passed < 1 or > texture max.");
        return false;
    }
    bool allLoaded = true;
    for (int32_t i = 1; i <= Total; ++i) {
        // Each slot is emptied before its file is checked, so a missing file leaves that slot
        // empty rather than holding an older image.
        EmptyTextureSlot(i);
        // For i = 3 and ext "png" the name is "t3.png".
        const std::string name = "t" + std::to_string(i) + "." + ext;
        const std::string path = FilePath(name);
        if (!FileHasData(path)) {
            WriteLog(kDashLine);
            WriteLog("Error: (Texture.LoadBatch)");
            WriteLog("Path=" + s.EnginePath);
            WriteLog("Filename=" + name);
            allLoaded = false;
            continue;
        }
        ErrorInfo err;
        if (!LoadTextureFile(i, path, key, 0, err)) {
            // A damaged file: reported like Load's failure, and the batch goes on.
            LogError("Texture.LoadBatch", {"Path=" + s.EnginePath, "Filename=" + name}, err);
            EmptyTextureSlot(i);
            allLoaded = false;
        }
    }
    return allLoaded;
}

bool Texture::Create(int32_t Index, int32_t WidthAndHeight, bool RenderTarget) {
    EngineState& s = State();
    // Slot 1 is refused because the new texture needs a filled slot below it.
    if (Index < 2 || !s.Textures.contains(Index)) return false;
    ReleaseTextureObject(Index);
    // err is filled in advance so that an empty slot below reports this message; CreateTextureSlot
    // writes its own error when it fails.
    ErrorInfo err{"plm232", kErrInvalidCall, "No texture in slot " + std::to_string(Index - 1)};
    // The new texture takes the pixel format of the slot just below, so that slot must be filled.
    if (FilledSlot(Index - 1) && CreateTextureSlot(Index, WidthAndHeight, WidthAndHeight, RenderTarget, err)) return true;
    LogError("Texture.Create", {}, err);
    EmptyTextureSlot(Index);
    return false;
}

void Texture::Clone(int32_t SrcIndex, int32_t DstIndex) {
    EngineState& s = State();
    // Copying a slot onto itself does nothing, so the source is never released by the emptying
    // below.
    if (SrcIndex == DstIndex) return;
    const TextureSlot* src = FilledSlot(SrcIndex);
    TextureSlot* dst = s.Textures.find(DstIndex);
    if (!src || !dst) {
        LogError("Texture.Clone", {"SrcIndex=" + std::to_string(SrcIndex), "DstIndex=" + std::to_string(DstIndex)},
                 ErrorInfo{"plm232", kErrInvalidCall, "Source slot empty or index outside the texture table"});
        return;
    }
    // The source's description is read before the destination is emptied.
    const platform::SurfaceDesc desc = DescOf(*src);
    EmptyTextureSlot(DstIndex);
    // The copy is a render target exactly when the source's description has usage 1; on failure
    // the destination stays empty.
    platform::SurfaceId id = s.D3DDevice->CreateTexture(desc.width, desc.height, desc.usage == 1);
    if (id == platform::kNoSurface) {
        LogError("Texture.Clone", {}, ErrorInfo{"plm232", kErrOutOfVideoMemory, "Out of video memory"});
        return;
    }
    dst->Object = id;
    dst->IsRenderTarget = src->IsRenderTarget;
    dst->ColorKey = src->ColorKey;
    dst->FileName = src->FileName;
    dst->Loaded = true;
    dst->Width = desc.width;
    dst->Height = desc.height;
    // Both slots are filled by now, so the full-size copy passes CopyToTexture's checks and moves
    // the pixels.
    CopyToTexture(SrcIndex, 0, 0, static_cast<float>(desc.width), static_cast<float>(desc.height), DstIndex, 0, 0);
}

void Texture::CopyToTexture(int32_t SrcIndex, float SrcX, float SrcY, float SrcWidth, float SrcHeight,
                            int32_t DstIndex, float DstX, float DstY) {
    if (SrcIndex == DstIndex) return;
    const TextureSlot* src = FilledSlot(SrcIndex);
    const TextureSlot* dst = FilledSlot(DstIndex);
    if (!src || !dst) return;
    const platform::SurfaceDesc sd = DescOf(*src), dd = DescOf(*dst);
    // Rounded as whole-number conversions round: 2.5 -> 2, 3.5 -> 4; right and bottom exclusive.
    int64_t left = RoundHalfEven(SrcX), top = RoundHalfEven(SrcY);
    int64_t right = RoundHalfEven(static_cast<double>(left) + SrcWidth);
    int64_t bottom = RoundHalfEven(static_cast<double>(top) + SrcHeight);
    int64_t dx = RoundHalfEven(DstX), dy = RoundHalfEven(DstY);
    // Clip to both textures, moving the destination point with the source's clipped edges.
    if (left < 0) dx -= left, left = 0;
    if (top < 0) dy -= top, top = 0;
    if (dx < 0) left -= dx, dx = 0;
    if (dy < 0) top -= dy, dy = 0;
    // Right is capped by the source's width and by the room left in the destination after dx.
    right = std::min({right, static_cast<int64_t>(sd.width), left + (dd.width - dx)});
    bottom = std::min({bottom, static_cast<int64_t>(sd.height), top + (dd.height - dy)});
    // A rectangle clipped to nothing, or given a zero or negative size, copies nothing.
    if (right <= left || bottom <= top) return;
    const platform::Rect rect{static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right),
                              static_cast<int32_t>(bottom)};
    State().D3DDevice->CopyRects(src->Object, rect, dst->Object, static_cast<int32_t>(dx), static_cast<int32_t>(dy));
}

bool Texture::Save(int32_t Index, const std::string& FileNameOnly, bool UseFullPath, PLMTextureSaveFormat Format) {
    // The format is passed on as a number; SaveTexture accepts only 0 and 4 and logs anything else
    // as a failed save.
    return SaveTexture(Index, UseFullPath ? NativePath(FileNameOnly) : FilePath(FileNameOnly), Format);
}

// The software device keeps every texture in its own memory: there is no managed copy to discard.
bool Texture::Flush() { return true; }

bool Texture::IsLoaded(int32_t Index) const {
    const TextureSlot* slot = State().Textures.find(Index);
    // Only an index outside the table is logged; an empty slot inside it just returns false.
    if (!slot) {
        WriteLog("Error: Index passed to Texture.IsLoaded < 1 or > MaxTextures.");
        return false;
    }
    return slot->Loaded;
}

platform::SurfaceId Texture::GetHandle(int32_t Index) const { return TextureDrawSource(Index); }

int32_t Texture::GetWidth(int32_t Index) const {
    const TextureSlot* slot = FilledSlot(Index);
    // The size is read from the device's description of the surface, not from the slot's recorded
    // values.
    return slot ? DescOf(*slot).width : 0;
}

int32_t Texture::GetHeight(int32_t Index) const {
    const TextureSlot* slot = FilledSlot(Index);
    return slot ? DescOf(*slot).height : 0;
}

int32_t Texture::GetMaxTextureWidth() const {
    return State().D3DDevice ? State().D3DDevice->GetCaps().maxTextureWidth : 0;
}

int32_t Texture::GetMaxTextureHeight() const {
    return State().D3DDevice ? State().D3DDevice->GetCaps().maxTextureHeight : 0;
}

int32_t Texture::GetAvailableTextureMemory() const {
    if (!State().D3DDevice) return 0;
    int64_t bytes = State().D3DDevice->GetCaps().availableTextureMemory;
    // The device's 64-bit figure is limited to the int32 range: 3 GiB reports 2147483647, and a
    // negative figure reports 0.
    return static_cast<int32_t>(std::clamp<int64_t>(bytes, 0, std::numeric_limits<int32_t>::max()));
}

void Texture::Render(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float DstX, float DstY,
                     float Alpha, float Rotate, float XScale, float YScale, bool OriginTopLeft, float ShadowAlpha,
                     float ShadowXOffset, float ShadowYOffset, float ShadowXScale, float ShadowYScale,
                     float ShadowRotate, float R, float G, float B, int32_t SourceMode, int32_t DestinationMode) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    SetBlend(SourceMode, DestinationMode);
    // The rotation centre uses the main scales, and the shadow draw below uses it too.
    const platform::Vec2 centre{Width / 2.0f * XScale, Height / 2.0f * YScale};
    // The shadow is drawn first, in black with its own alpha, so the image drawn next lies over
    // it.
    if (ShadowAlpha > 0) {
        platform::Vec2 at = OriginTopLeft
                                ? platform::Vec2{Whole(DstX) + ShadowXOffset, Whole(DstY) + ShadowYOffset}
                                : platform::Vec2{CentredEdge(DstX, Width, ShadowXScale, ShadowXOffset),
                                                 CentredEdge(DstY, Height, ShadowYScale, ShadowYOffset)};
        BatchDraw(tex, SrcX, SrcY, Width, Height, {ShadowXScale, ShadowYScale}, centre, DegreeToRad(ShadowRotate), at,
                  DrawColor(ShadowAlpha, 0, 0, 0));
    }
    // OriginTopLeft puts the image's top-left corner at the whole-pixel position; otherwise DstX
    // and DstY are its centre.
    platform::Vec2 at = OriginTopLeft ? platform::Vec2{Whole(DstX), Whole(DstY)}
                                      : platform::Vec2{CentredEdge(DstX, Width, XScale), CentredEdge(DstY, Height, YScale)};
    BatchDraw(tex, SrcX, SrcY, Width, Height, {XScale, YScale}, centre, DegreeToRad(Rotate), at,
              DrawColor(Alpha, R, G, B));
}

void Texture::RenderFast(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float DestX,
                         float DestY, float Alpha, float Rotate, float Scaled, bool OriginTopLeft, bool RotateAsRad,
                         int32_t SourceMode, int32_t DestinationMode) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    SetBlend(SourceMode, DestinationMode);
    platform::Vec2 at = OriginTopLeft ? platform::Vec2{Whole(DestX), Whole(DestY)}
                                      : platform::Vec2{CentredEdge(DestX, Width, Scaled), CentredEdge(DestY, Height, Scaled)};
    // One scale serves both axes, and RotateAsRad passes Rotate through as radians without
    // conversion.
    BatchDraw(tex, SrcX, SrcY, Width, Height, {Scaled, Scaled}, {Width / 2.0f * Scaled, Height / 2.0f * Scaled},
              RotateAsRad ? Rotate : DegreeToRad(Rotate), at, DrawColor(Alpha, 255, 255, 255));
}

void Texture::RenderFaster(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float DestX,
                           float DestY, float Alpha, float Rotate) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    // The blend is always source alpha over inverse source alpha, whatever the previous draw set.
    SetBlend(BlendSrcAlpha, BlendInvSrcAlpha);
    BatchDraw(tex, SrcX, SrcY, Width, Height, {1, 1}, {Width / 2.0f, Height / 2.0f}, DegreeToRad(Rotate),
              {Whole(DestX), Whole(DestY)}, DrawColor(Alpha, 255, 255, 255));
}

void Texture::RenderFastest(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float DestX,
                            float DestY) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    SetBlend(BlendSrcAlpha, BlendInvSrcAlpha);
    // No rotation, scale 1, rotation centre 0 and the engine's white colour, so the rectangle is
    // copied at its own size.
    BatchDraw(tex, SrcX, SrcY, Width, Height, {1, 1}, {0, 0}, 0, {Whole(DestX), Whole(DestY)}, State().WhiteColor);
}

void Texture::RenderTransform(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height,
                              const PLMMatrix& Matrix, float Alpha, float R, float G, float B,
                              int32_t SourceMode, int32_t DestinationMode) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    SetBlend(SourceMode, DestinationMode);
    platform::Matrix4 m;
    // The 16 entries are copied in row order, so m.m[r][c] equals Matrix.m[r][c].
    std::copy(&Matrix.m[0][0], &Matrix.m[0][0] + 16, &m.m[0][0]);
    BatchDrawTransform(tex, SrcX, SrcY, Width, Height, m, DrawColor(Alpha, R, G, B));
}

void Texture::RenderSkew(int32_t Index, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float DstX,
                         float DstY, float XScale, float YScale, float XSkew, float YSkew, float Alpha,
                         bool OriginTopLeft, float R, float G, float B, int32_t SourceMode, int32_t DestinationMode) {
    platform::SurfaceId tex = TextureDrawSource(Index);
    if (tex == platform::kNoSurface) return;
    SetBlend(SourceMode, DestinationMode);
    // The shared draw matrix is reused, and only the scale, skew and translation entries below are
    // written; the rest keep what it held before.
    platform::Matrix4& m = State().DrawMatrix;
    m.m[0][0] = XScale;
    m.m[0][1] = YSkew;
    m.m[1][0] = XSkew;
    m.m[1][1] = YScale;
    if (OriginTopLeft) {
        m.m[3][0] = Whole(DstX);
        m.m[3][1] = Whole(DstY);
    } else {
        // Centring subtracts half the scaled width and half the skewed width: DstX 200, Width 64,
        // XScale 1 and XSkew 0.5 give 200 - 32 - 16 = 152.
        m.m[3][0] = Whole(DstX - Width * XScale / 2 - Width * XSkew / 2);
        m.m[3][1] = Whole(DstY - Height * YScale / 2 - Height * YSkew / 2);
    }
    BatchDrawTransform(tex, SrcX, SrcY, Width, Height, m, DrawColor(Alpha, R, G, B));
}

}  // namespace plm

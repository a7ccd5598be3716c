/*
 * Helpers shared by the primitive drawers. BeginPrimitives and EndPrimitives pause and resume the
 * sprite batch, and they must be called as a pair. The rest round corners, map a source rectangle
 * to texture coordinates, read a texture's size and send one draw. Each device call is skipped
 * when there is no device.
 */
#include "maps/PrimitiveProcs.h"

#include "common/Convert.h"
#include "core/DrawProcs.h"
#include "core/EngineState.h"
#include "core/VectorProcs.h"

namespace plm {

void BeginPrimitives() {
    platform::GraphicsDevice* d = State().D3DDevice.get();
    if (!d) return;
    // The batch is ended before ForgetBlend, because ending it changes the blend factors.
    d->SpriteEnd();
    ForgetBlend();
    d->SetTextureStageState(0, platform::TssAlphaOp, platform::TopModulate);
}

void EndPrimitives() {
    platform::GraphicsDevice* d = State().D3DDevice.get();
    if (!d) return;
    d->SetTextureStageState(0, platform::TssAlphaOp, platform::TopSelectArg1);
    // The batch is begun before the cache is cleared, for the same reason as in BeginPrimitives.
    d->SpriteBegin();
    ForgetBlend();
}

float FloorToPixel(float v) { return static_cast<float>(Int(v)); }

TexEdges SourceEdges(int32_t srcX, int32_t srcY, int32_t width, int32_t height, int32_t tw, int32_t th) {
    // The far edges are summed in 64 bits: a rectangle reaching past the 32-bit range still maps
    // where it points.
    const float w = static_cast<float>(tw), h = static_cast<float>(th);
    // Example: srcX 32, width 64 and tw 256 give l = 0.125 and r = 0.375; a width of 0 makes l
    // equal to r.
    return {static_cast<float>(srcX) / w, static_cast<float>(srcY) / h, static_cast<float>(int64_t(srcX) + width) / w,
            static_cast<float>(int64_t(srcY) + height) / h};
}

bool TextureSize(platform::SurfaceId texture, int32_t& width, int32_t& height) {
    // Zeroed first, so a failed query leaves 0 x 0.
    width = height = 0;
    platform::SurfaceDesc desc;
    const EngineState& s = State();
    if (!s.D3DDevice || !s.D3DDevice->GetSurfaceDesc(texture, desc)) return false;
    width = desc.width;
    height = desc.height;
    // A surface with a zero side writes its sizes but still returns false.
    return width > 0 && height > 0;
}

void DrawScreenPrimitive(platform::SurfaceId texture, platform::PrimitiveType type, int32_t count,
                         const platform::ScreenVertex* vertices) {
    platform::GraphicsDevice* d = State().D3DDevice.get();
    if (!d) return;
    d->SetTexture(0, texture);
    d->SetVertexShader(platform::kScreenVertexFormat);
    d->DrawPrimitiveUP(type, count, vertices);
}

}  // namespace plm

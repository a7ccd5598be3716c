#pragma once
// Textured quadrilaterals: each quad has four free corners, a source rectangle of a texture, a
// colour with alpha, blend factors and a subdivision count, and is drawn straight through the
// device (outside the sprite batch) as a PolyQuality x PolyQuality grid of cells whose points are
// interpolated between the four corners, positions and texture coordinates alike. The quads live
// in this object's own table, made by Init; RenderQuad draws one quad from its arguments alone.
#include <cstdint>
#include <memory>

#include "Export.h"

namespace plm {

class PLM_API PolySprite {
public:
    PolySprite();
    ~PolySprite();

    // Moves the four corners by (XDir, YDir), per millisecond with WithDelta, else once.
    void AddToPos(int32_t Index, float XDir, float YDir, bool WithDelta);
    // The caller's values 1..10 of a quad (0 outside).
    float data(int32_t Index, int32_t id) const;
    void data(int32_t Index, int32_t id, float value);
    // Draws one quad from the arguments, without the table (works before Init).
    void RenderQuad(int32_t TextureIndex, int32_t TextureSrcX, int32_t TextureSrcY, int32_t TextureWidth,
                    int32_t TextureHeight, float x1, float y1, float x2, float Y2, float X3, float Y3, float X4,
                    float Y4, float Alpha, float R, float G, float B, int32_t PolyQuality, int32_t SourceMode,
                    int32_t DestinationMode);
    // A fresh table of Total quads (at least 1); a total above 65536 is refused and logged, and
    // the table stays as it was.
    void Init(int32_t Total);
    float Alpha(int32_t Index) const;
    void Alpha(int32_t Index, float value);
    int32_t PolyQuality(int32_t Index) const;
    void PolyQuality(int32_t Index, int32_t value);
    bool Enabled(int32_t Index) const;
    void Enabled(int32_t Index, bool value);
    void SetRenderState(int32_t Index, int32_t SrcMode, int32_t DstMode);
    void SetRGB(int32_t Index, float Red, float Green, float Blue);
    // Corner Quad (1..4) as set; corners outside 1..4 read 0 and are not written.
    float X(int32_t Index, int32_t Quad) const;
    void X(int32_t Index, int32_t Quad, float value);
    void SetXY(int32_t Index, int32_t Quad, float XPos, float Ypos);
    void Y(int32_t Index, int32_t Quad, float value);
    float Y(int32_t Index, int32_t Quad) const;
    // Texture, source rectangle, quality and Enabled; colour, alpha and corners stay.
    void SetTexture(int32_t Index, int32_t SrcTexture, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height,
                    int32_t PolyQuality, bool Enabled);
    // Every enabled quad in index order, inside one pause of the sprite batch.
    void RenderAll();
    // One quad, if it is enabled.
    void Render(int32_t Index);

private:
    int32_t total_ = 0;
    // The table of quads and the working vertices every draw reuses.
    struct Quads;
    std::unique_ptr<Quads> q_;
};

}  // namespace plm

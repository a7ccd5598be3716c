/*
 * Drives the up to 64 free-standing images kept in the shared TextureFxTable. The setters fill an
 * image's record, and Render steps its scale, rotation and alpha effects by the frame time, then
 * draws it. Each effect's fields are named by an EffectFields table of member pointers, so
 * StartEffect and StepEffect serve all three effects with one body. Configure resets the blend
 * modes and stops every effect and the shadow, so effects and shadows must be set after it.
 */
#include "maps/TextureFx.h"

#include <algorithm>

#include "common/Convert.h"
#include "core/DrawProcs.h"
#include "core/EngineState.h"
#include "core/TextureProcs.h"
#include "maps/EffectStep.h"

namespace plm {

namespace {

// Returns a reference whatever the number, so callers need no null check; per the header, a number
// outside 1..64 reads 0 and its writes are ignored.
TextureFxRecord& Row(int32_t index) { return State().TextureFxTable(index); }

// The two members that check the image number move it into 1..64.
TextureFxRecord& ClampedRow(int32_t index) { return Row(std::clamp(index, 1, kSceneryTableSize)); }

// Where an effect keeps its value and parameters in the record.
struct EffectFields {
    // Member pointers let one routine reach the same role (value, running flag, direction, limits,
    // length, style) in whichever effect it is handed.
    float TextureFxRecord::*Value;
    bool TextureFxRecord::*Running;
    float TextureFxRecord::*Dir;
    float TextureFxRecord::*Min;
    float TextureFxRecord::*Max;
    float TextureFxRecord::*Length;
    int32_t TextureFxRecord::*Style;
};
// Scale effect: value Scaled, neutral 1 when stepped.
constexpr EffectFields kScaling{&TextureFxRecord::Scaled,      &TextureFxRecord::IsScaling,
                                &TextureFxRecord::ScaleDir,    &TextureFxRecord::ScaleMin,
                                &TextureFxRecord::ScaleMax,    &TextureFxRecord::ScaleLength,
                                &TextureFxRecord::ScaleStyle};
// Alpha effect: value Alpha, neutral 255 when stepped.
constexpr EffectFields kAlphaFading{&TextureFxRecord::Alpha,    &TextureFxRecord::IsAlphaFading,
                                    &TextureFxRecord::AlphaDir, &TextureFxRecord::AlphaMin,
                                    &TextureFxRecord::AlphaMax, &TextureFxRecord::AlphaLength,
                                    &TextureFxRecord::AlphaStyle};
// Rotation effect: value Rotate in degrees, neutral 0 when stepped.
constexpr EffectFields kRotating{&TextureFxRecord::Rotate,    &TextureFxRecord::IsRotating,
                                 &TextureFxRecord::RotateDir, &TextureFxRecord::RotateMin,
                                 &TextureFxRecord::RotateMax, &TextureFxRecord::RotateLength,
                                 &TextureFxRecord::RotateStyle};

// Stores an effect's parameters and switches it on; a starting value of -1 or less keeps the
// current one.
void StartEffect(TextureFxRecord& r, const EffectFields& f, float starting, float dir, float min, float max,
                 float length, int32_t style) {
    // The test is strict: -1 keeps the current value, while -0.5 replaces it.
    if (starting > -1) r.*f.Value = starting;
    r.*f.Dir = dir;
    r.*f.Min = min;
    r.*f.Max = max;
    r.*f.Length = length;
    r.*f.Style = style;
    // Set last, so the next Render of an enabled image steps the effect with the parameters just
    // stored.
    r.*f.Running = true;
}

// Steps one effect of the image. Returns false when its style removed the image: the effect and
// the image are then off, and nothing more of the image is done this frame.
bool StepEffect(TextureFxRecord& r, const EffectFields& f, float neutral) {
    // Held by reference so StepValueEffect can switch the effect off when its style finishes it.
    bool& running = r.*f.Running;
    if (!running) return true;
    const EffectValue e{r.*f.Value, r.*f.Dir, r.*f.Min, r.*f.Max, r.*f.Length, r.*f.Style};
    // The neutral value and the frame time go with the fields; a true result means the image
    // stays.
    if (StepValueEffect(e, running, neutral, State().Delta)) return true;
    r.Enabled = false;
    return false;
}

}  // namespace

void TextureFx::Configure(int32_t Index, float XPos, float Ypos, int32_t Texture, int32_t SrcX, int32_t SrcY,
                          int32_t Width, int32_t Height, float Alpha, float Scaled, float XScale, float YScale,
                          float Rotate, bool OriginTopLeft, bool Enabled) {
    // The effect parameters and the shadow's alpha and offsets are kept.
    TextureFxRecord& r = ClampedRow(Index);
    r.X = XPos;
    r.Y = Ypos;
    r.Texture = Texture;
    r.SrcX = SrcX;
    r.SrcY = SrcY;
    r.Width = Width;
    r.Height = Height;
    r.Alpha = Alpha;
    r.Scaled = Scaled;
    r.XScale = XScale;
    r.YScale = YScale;
    r.Rotate = Rotate;
    r.OriginTopLeft = OriginTopLeft;
    r.Enabled = Enabled;
    // Back to plain alpha blending; a SetRenderState call made before Configure is lost.
    r.SourceMode = BlendSrcAlpha;
    r.DestinationMode = BlendInvSrcAlpha;
    // All three effects and the shadow stop, so effects and shadows set before Configure are
    // switched off.
    r.IsScaling = r.IsAlphaFading = r.IsRotating = r.ShadowEnabled = false;
}

void TextureFx::SetRenderState(int32_t Index, int32_t SourceMode, int32_t DestinationMode) {
    TextureFxRecord& r = ClampedRow(Index);
    r.SourceMode = SourceMode;
    r.DestinationMode = DestinationMode;
}

void TextureFx::SetScaling(int32_t Index, float StartingScale, float StartingDir, float min, float max, float length,
                           float Style) {
    // The float style rounds half to even: 2.5 gives style 2 and 3.5 gives 4.
    StartEffect(Row(Index), kScaling, StartingScale, StartingDir, min, max, length, RoundHalfEven(Style));
}

// The alpha's and the rotation's limits are held to 0..255 and 0..719; the scale's are taken as given.
void TextureFx::SetAlphaFading(int32_t Index, float StartingAlpha, float StartingDir, float min, float max,
                               float length, float Style) {
    // Only the outer sides are held: a min of -10 becomes 0 and a max of 300 becomes 255.
    StartEffect(Row(Index), kAlphaFading, StartingAlpha, StartingDir, std::max(min, 0.0f), std::min(max, 255.0f),
                length, RoundHalfEven(Style));
}

void TextureFx::SetRotating(int32_t Index, float StartingRotate, float StartingDir, float min, float max,
                            float length, int32_t Style) {
    // Unlike the other two setters, the rotation style is taken as an integer, unrounded.
    StartEffect(Row(Index), kRotating, StartingRotate, StartingDir, std::max(min, 0.0f), std::min(max, 719.0f),
                length, Style);
}

void TextureFx::SetShadow(int32_t Index, float Alpha, float XOffset, float YOffset, bool Enabled) {
    TextureFxRecord& r = Row(Index);
    r.ShadowAlpha = Alpha;
    // Offsets are whole pixels, rounded half to even: 2.5 gives 2 and -1.5 gives -2.
    r.ShadowXOffset = RoundHalfEven(XOffset);
    r.ShadowYOffset = RoundHalfEven(YOffset);
    r.ShadowEnabled = Enabled;
}

float TextureFx::X(int32_t Index) const { return Row(Index).X; }
void TextureFx::X(int32_t Index, float value) { Row(Index).X = value; }
float TextureFx::Y(int32_t Index) const { return Row(Index).Y; }
void TextureFx::Y(int32_t Index, float value) { Row(Index).Y = value; }

void TextureFx::SetXY(int32_t Index, float XPos, float Ypos) {
    TextureFxRecord& r = Row(Index);
    r.X = XPos;
    r.Y = Ypos;
}

PLMXY TextureFx::GetXY(int32_t Index) const { return PLMXY{Row(Index).X, Row(Index).Y}; }
bool TextureFx::Enabled(int32_t Index) const { return Row(Index).Enabled; }
void TextureFx::Enabled(int32_t Index, bool value) { Row(Index).Enabled = value; }
bool TextureFx::IsScaling(int32_t Index) const { return Row(Index).IsScaling; }
bool TextureFx::IsAlphaFading(int32_t Index) const { return Row(Index).IsAlphaFading; }
bool TextureFx::IsRotating(int32_t Index) const { return Row(Index).IsRotating; }

// Unlike the setters, Render looks the number up with find, so a number outside the table, or a
// disabled image, does nothing.
void TextureFx::Render(int32_t Index) {
    EngineState& st = State();
    TextureFxRecord* found = st.TextureFxTable.find(Index);
    if (!found || !found->Enabled) return;
    TextureFxRecord& r = *found;
    // Scale, rotation, alpha, in that order; a removal ends the frame's work on the image.
    if (!StepEffect(r, kScaling, 1.0f) || !StepEffect(r, kRotating, 0.0f) || !StepEffect(r, kAlphaFading, 255.0f))
        return;

    // The effects have already stepped, so they keep running even while the texture has no surface
    // to draw.
    const platform::SurfaceId tex = TextureDrawSource(r.Texture);
    if (tex == platform::kNoSurface) return;
    SetBlend(r.SourceMode, r.DestinationMode);
    DrawArgs& d = st.Draw;
    d.Src = platform::Rect{r.SrcX, r.SrcY, ClampToInt32(int64_t{r.SrcX} + r.Width),
                           ClampToInt32(int64_t{r.SrcY} + r.Height)};
    // Per axis, the total scale is the overall Scaled times that axis's scale.
    d.Scaling = {r.Scaled * r.XScale, r.Scaled * r.YScale};
    // Half the source size, cut down to whole pixels before scaling: a width of 33 gives 16.
    d.RotationCentre = {static_cast<float>(IntDiv(r.Width, 2)) * r.XScale * r.Scaled,
                        static_cast<float>(IntDiv(r.Height, 2)) * r.YScale * r.Scaled};
    const float rotation = DegreeToRad(r.Rotate);
    int64_t left, top;
    // With OriginTopLeft the position is the top-left corner; otherwise it is the centre of the
    // scaled image.
    if (r.OriginTopLeft) {
        left = Int(r.X);
        top = Int(r.Y);
    } else {
        // Width 64, XScale 1.5 and Scaled 1 make 96 pixels, so halfW is 48 and X 200 puts the left
        // edge at 152.
        const int32_t halfW = IntDiv(RoundHalfEven(r.XScale * static_cast<float>(r.Width) * r.Scaled), 2);
        const int32_t halfH = IntDiv(RoundHalfEven(static_cast<float>(r.Height) * r.YScale * r.Scaled), 2);
        left = Int(r.X - static_cast<float>(halfW));
        top = Int(r.Y - static_cast<float>(halfH));
    }
    // The shadow is drawn first, so the image covers it. It uses the same source, scale and
    // rotation, moved by the shadow offsets.
    if (r.ShadowEnabled) {
        // The image's shape in black, under it.
        d.Translation = {static_cast<float>(ClampToInt32(left + r.ShadowXOffset)),
                         static_cast<float>(ClampToInt32(top + r.ShadowYOffset))};
        st.D3DDevice->SpriteDraw(tex, &d.Src, d.Scaling, d.RotationCentre, rotation, d.Translation,
                                 DrawColor(r.ShadowAlpha, 0, 0, 0));
    }
    // The image is drawn in white modulated by its own alpha, so its texels keep their colours.
    d.Translation = {static_cast<float>(left), static_cast<float>(top)};
    st.D3DDevice->SpriteDraw(tex, &d.Src, d.Scaling, d.RotationCentre, rotation, d.Translation,
                             DrawColor(r.Alpha, 255, 255, 255));
}

}  // namespace plm

/*
 * Sets up per-sprite particle emitters and drives a shared pool of explosions. The emitter setters
 * write into the sprite's SpriteRecord: StoreCustom, StoreMotion and StoreColour fill the emitter,
 * and StartRun, called last, clamps the total, clears the particles in use to dead ones of the
 * emitter colour and restarts the delay and slot. Explosions live in State().Explosions, which
 * Init sizes as groups (Index) of ExplosionsToWrap slots each. Preset and burst explosions go
 * through StartPresetExplosion and StartBurst, while the custom ones take a slot with
 * TakeExplosionSlot and add nodes themselves. A hand-built explosion needs the order
 * ExplosionCustomStart, any number of node calls, then ExplosionCustomEnd, with CurrentIndex and
 * CurrentSlot carrying the open slot between those calls.
 */
#include "sprites/SpritePFX.h"

#include <string>

#include "common/Convert.h"
#include "common/ParticleSheet.h"
#include "core/AngleProcs.h"
#include "core/ColorProcs.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "core/RandomProcs.h"
#include "sprites/ExplosionPresets.h"
#include "sprites/ExplosionProcs.h"
#include "sprites/SpriteParticleStep.h"
#include "sprites/SpriteRecord.h"
#include "sprites/SpriteRows.h"

namespace plm {

namespace {

// Total kept within the pool: 100 at 100 or more, 1 below 1.
float ClampTotal(float total) { return total >= 100.0f ? 100.0f : (total < 1.0f ? 1.0f : total); }

// What every setter does last: the pool in use is cleared to dead particles of the emitter's
// colour, and the delay, timer, total and slot start afresh.
void StartRun(SpriteRecord& r, float total, float delay) {
    // Worked values: a total of 150 becomes 100, 0.5 becomes 1, and 42.7 is kept as it is,
    // fractions included.
    total = ClampTotal(total);
    SpriteParticleEmitter& e = r.Emitter;
    r.ParticleTotal = total;
    // ParticleTotal is written before ParticlesInUse is asked, so the loop walks particles 1..n of
    // the record as it stands after the new total.
    const int32_t n = ParticlesInUse(r);
    for (int32_t i = 1; i <= n; ++i) {
        SpriteParticle& q = r.Particle[static_cast<size_t>(i)];
        // Alpha 0 makes each particle dead; its colour is copied from the emitter, so StoreColour
        // must run before StartRun in every setter or the particles take the previous colour.
        q.Alpha = 0;
        q.Red = static_cast<float>(e.Red);
        q.Green = static_cast<float>(e.Green);
        q.Blue = static_cast<float>(e.Blue);
    }
    // Delay and its countdown start equal, so the first emission waits the full Delay; slot 0
    // restarts the walk through the pool.
    r.ParticleDelay = r.ParticleDelayTimer = delay;
    r.ParticleSlot = 0;
}

// Rounds half to even: 127.5 gives 128 and 126.5 gives 126.
void StoreColour(SpriteParticleEmitter& e, float red, float green, float blue) {
    e.Red = RoundHalfEven(red);
    e.Green = RoundHalfEven(green);
    e.Blue = RoundHalfEven(blue);
}

// Image scales, scatter and the start speeds and thrusts, as the preset and custom setters take them.
void StoreMotion(SpriteRecord& r, float XScale, float YScale, bool RandomPlacement, float RandomPlacementScale,
                 float XSpeedStart, float XSpeedThrust, float YSpeedStart, float YSpeedThrust) {
    // Only copies the values; nothing is clamped or checked here.
    SpriteParticleEmitter& e = r.Emitter;
    e.XScale = XScale;
    e.YScale = YScale;
    // The placement switch lives on the record, while its scale lives on the emitter.
    r.ParticleRandomPlacement = RandomPlacement;
    e.RandomPlacementScale = RandomPlacementScale;
    e.XSpeedStart = XSpeedStart;
    e.XSpeedThrust = XSpeedThrust;
    e.YSpeedStart = YSpeedStart;
    e.YSpeedThrust = YSpeedThrust;
}

// The preset emitter styles 1..46: image, start alpha, scale-step factor and movement kind.
struct ParticlePreset {
    // Where the particle image sits on the particle sheet.
    sheet::Rect Image;
    // The alpha a new particle starts with.
    float AlphaStart;
    // Multiplied by the caller's ShrinkingScale to give the emitter's ScalingDir.
    float ScaleFactor;
    // The movement kind stored as the record's ParticleStyle.
    int Kind;
};

// Styles 13..44 come in eight groups of four (plain, spinning, coloured, spinning and coloured;
// twice), each group holding the movement kinds 0, 3, 1, 2 in turn.
bool PresetOf(int style, ParticlePreset& p) {
    // Maps the position inside a group of four to a movement kind.
    constexpr int kFourKinds[4] = {0, 3, 1, 2};
    switch (style) {
        case 1: case 2: case 3: case 4:
            // Style 3, for example, gives the glow image, alpha 100, factor -0.0005 and kind
            // kFourKinds[2] = 1.
            p = {sheet::kParticleGlow, 100, style <= 2 ? -0.002f : -0.0005f, kFourKinds[style - 1]};
            return true;
        case 5: case 6: case 7: case 8:
            p = {sheet::kParticleStar, 100, style <= 6 ? -0.002f : -0.0005f, kFourKinds[style - 5]};
            return true;
        case 9: p = {sheet::kParticleFlameUp, 130, -0.0005f, 2}; return true;
        case 10: p = {sheet::kParticleFlameDown, 130, -0.0005f, 2}; return true;
        case 11: p = {sheet::kParticleFlameLeft, 130, -0.0005f, 1}; return true;
        case 12: p = {sheet::kParticleFlameRight, 130, -0.0005f, 1}; return true;
        case 46: p = {sheet::kParticleFlameUp, 130, -0.0005f, 4}; return true;
        default: break;
    }
    // Style 20 gives the flare image (20 is 27 or less), alpha 255, factor -0.0015 and kind
    // kFourKinds[7 % 4] = 2; style 30 gives the spark image and kind kFourKinds[17 % 4] = 3.
    if (style >= 13 && style <= 44) {
        p = {style <= 27 ? sheet::kParticleFlare : sheet::kParticleSpark, 255, -0.0015f, kFourKinds[(style - 13) % 4]};
        return true;
    }
    // Style 45 and anything outside 1..46 find no preset; the caller handles 45 on its own.
    return false;
}

}  // namespace

// ---- Emitters ------------------------------------------------------------------------------------

void SpritePFX::ParticleOn(int32_t sprite, float Style, float XOffset, float YOffset, bool OnTop, float ScaleSize,
                           float Total, float Delay, float AlphaFadingScale, float ShrinkingScale, float XScale,
                           float YScale, bool RandomPlacement, float RandomPlacementScale, float XSpeedStart,
                           float XSpeedThrust, float YSpeedStart, float YSpeedThrust, bool LeaveOn, float Red,
                           float Green, float Blue, int32_t SourceMode, int32_t DestinationMode) {
    // A sprite outside the table is ignored and nothing is changed.
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    SpriteParticleEmitter& e = r->Emitter;
    // The texture is read from the pool at call time, so a later Texture(value) leaves this
    // emitter's texture as it is.
    e.TextureIndex = static_cast<float>(State().Explosions.PFXTexture);
    e.XOffset = XOffset;
    e.YOffset = YOffset;
    e.OnTop = OnTop;
    e.ScaleSize = ScaleSize;
    StoreMotion(*r, XScale, YScale, RandomPlacement, RandomPlacementScale, XSpeedStart, XSpeedThrust, YSpeedStart,
                YSpeedThrust);
    e.LeaveOn = LeaveOn;
    e.SourceMode = SourceMode;
    e.DestinationMode = DestinationMode;
    // Must come before StartRun, which copies this colour into the cleared particles.
    StoreColour(e, Red, Green, Blue);
    e.AutoScale = false;
    // The raw Style, fraction included, is kept as the emitter amount; ParticleOff sets it back to
    // 0.
    r->ParticleAmount = Style;
    e.LastX = r->X;
    e.LastY = r->Y;
    e.RotateDir = 0;
    // Kind, random rotation, spin and random colour are reset here, so a style without a preset
    // leaves the emitter without any of them.
    r->ParticleStyle = 0;
    r->ParticleRandomRotate = false;
    e.RandomRotateStartDir = e.RandomColor = false;
    // The run restarts before the preset is applied; the preset then only changes image, alpha and
    // step fields, which StartRun does not touch.
    StartRun(*r, Total, Delay);

    const int style = Int(Style);
    // When no preset applies, the image, AlphaStart, ScalingDir and AlphaFadingDir keep the values
    // from earlier calls.
    if (static_cast<float>(style) != Style) return;  // fractions set no preset
    ParticlePreset p{};
    if (PresetOf(style, p)) {
        e.SrcX = static_cast<float>(p.Image.x);
        e.SrcY = static_cast<float>(p.Image.y);
        e.Width = static_cast<float>(p.Image.w);
        e.Height = static_cast<float>(p.Image.h);
        e.AlphaStart = p.AlphaStart;
        // For example, ShrinkingScale 2 on style 1 gives 2 x -0.002 = -0.004.
        e.ScalingDir = ShrinkingScale * p.ScaleFactor;
        // An AlphaFadingScale of 1 gives -0.1, and 0 gives no fading.
        e.AlphaFadingDir = AlphaFadingScale * -0.1f;
        r->ParticleStyle = static_cast<float>(p.Kind);
        // Styles 9..12 and 46 (the flames) get no random rotation.
        r->ParticleRandomRotate = (style >= 1 && style <= 8) || (style >= 13 && style <= 44);
        // Style 46 uses the upward flame with kind 4 and a mirrored X offset.
        if (style == 46) e.XOffset = -XOffset;
        // Computed for every preset style but only read inside the 13..44 range below, where style
        // 13 gives 0 and style 44 gives 7.
        const int inGroup = (style - 13) / 4;  // 0..7 for styles 13..44
        if (style >= 13 && style <= 44) {
            // Odd groups (styles 17..20, 25..28, 33..36 and 41..44) spin at 0.5 with a random
            // starting direction.
            if (inGroup % 2 == 1) {
                e.RotateDir = 0.5f;
                e.RandomRotateStartDir = true;
            }
            // Groups 2, 3, 6 and 7 (styles 21..28 and 37..44) take random colours.
            if (inGroup == 2 || inGroup == 3 || inGroup == 6 || inGroup == 7) e.RandomColor = true;
        }
    } else if (style == 45) {
        // The ring: a fresh emitter holds no alpha or steps, so the ring takes full alpha and
        // the fade and shrink of styles 1 and 5 (a set-up that showed nothing is no use to anyone).
        e.SrcX = static_cast<float>(sheet::kParticleRing.x);
        // The ring has no preset, so its image comes straight from the sheet constant.
        e.SrcY = static_cast<float>(sheet::kParticleRing.y);
        e.Width = static_cast<float>(sheet::kParticleRing.w);
        e.Height = static_cast<float>(sheet::kParticleRing.h);
        e.AlphaStart = 255;
        e.ScalingDir = ShrinkingScale * -0.002f;
        e.AlphaFadingDir = AlphaFadingScale * -0.1f;
    }
}

namespace {

// The fields ParticleOnCustom and the two rotated setters share.
void StoreCustom(SpriteRecord& r, float XOffset, float YOffset, bool OnTop, float ScaleSize, int32_t TextureIndex,
                 int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height, float AlphaStart, float AlphaFadingDir,
                 float ScalingDir, bool RandomColor, bool RandomRotate, float RotateDir, bool RandomRotateStartDir,
                 bool LeaveOn, float Red, float Green, float Blue, int32_t SourceMode, int32_t DestinationMode) {
    // Stores the caller's image, alpha, scale and colour as given, without ranges or clamping.
    SpriteParticleEmitter& e = r.Emitter;
    e.TextureIndex = static_cast<float>(TextureIndex);
    e.SrcX = static_cast<float>(SrcX);
    e.SrcY = static_cast<float>(SrcY);
    e.Width = static_cast<float>(Width);
    e.Height = static_cast<float>(Height);
    // Custom emitters always run at amount 1, whatever amount was set before.
    r.ParticleAmount = 1.0f;
    e.ScaleSize = ScaleSize;
    e.ScalingDir = ScalingDir;
    e.AlphaStart = AlphaStart;
    e.AlphaFadingDir = AlphaFadingDir;
    e.RotateDir = RotateDir;
    e.RandomColor = RandomColor;
    r.ParticleRandomRotate = RandomRotate;
    e.RandomRotateStartDir = RandomRotateStartDir;
    e.LeaveOn = LeaveOn;
    e.OnTop = OnTop;
    e.XOffset = XOffset;
    e.YOffset = YOffset;
    e.SourceMode = SourceMode;
    e.DestinationMode = DestinationMode;
    StoreColour(e, Red, Green, Blue);
    e.AutoScale = false;
    // The emitter's last position starts at the sprite's current position.
    e.LastX = r.X;
    e.LastY = r.Y;
}

}  // namespace

void SpritePFX::ParticleOnCustom(int32_t sprite, int32_t Style, float XOffset, float YOffset, bool OnTop,
                                 float ScaleSize, float Total, float Delay, int32_t TextureIndex, int32_t SrcX,
                                 int32_t SrcY, int32_t Width, int32_t Height, float AlphaStart, float AlphaFadingDir,
                                 float ScalingDir, float XScale, float YScale, bool RandomPlacement,
                                 float RandomPlacementScale, float XSpeedStart, float XSpeedThrust, float YSpeedStart,
                                 float YSpeedThrust, bool RandomColor, bool RandomRotate, float RotateDir,
                                 bool RandomRotateStartDir, bool LeaveOn, float Red, float Green, float Blue,
                                 int32_t SourceMode, int32_t DestinationMode) {
    // Order matters here: StoreCustom sets the colour, Style is the movement kind taken as given,
    // and StartRun comes last so the cleared particles take the new colour.
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    StoreCustom(*r, XOffset, YOffset, OnTop, ScaleSize, TextureIndex, SrcX, SrcY, Width, Height, AlphaStart,
                AlphaFadingDir, ScalingDir, RandomColor, RandomRotate, RotateDir, RandomRotateStartDir, LeaveOn, Red,
                Green, Blue, SourceMode, DestinationMode);
    r->ParticleStyle = static_cast<float>(Style);
    StoreMotion(*r, XScale, YScale, RandomPlacement, RandomPlacementScale, XSpeedStart, XSpeedThrust, YSpeedStart,
                YSpeedThrust);
    StartRun(*r, Total, Delay);
}

namespace {

// The rotated kinds 5 and 6 share every field but their speeds: the X offset is stored negated,
// the image is unscaled and nothing is scattered.
SpriteRecord* StoreRotated(int32_t sprite, int kind, float XOffset, float YOffset, bool OnTop, float ScaleSize,
                           int32_t TextureIndex, int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height,
                           float AlphaStart, float AlphaFadingDir, float ScalingDir, bool RandomColor,
                           bool RandomRotate, float RotateDir, bool RandomRotateStartDir, bool LeaveOn, float Red,
                           float Green, float Blue, int32_t SourceMode, int32_t DestinationMode) {
    // Returns null for a sprite outside the table, and each caller then stops before StartRun.
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return nullptr;
    // The X offset is negated on storing, so callers pass it unmirrored.
    StoreCustom(*r, -XOffset, YOffset, OnTop, ScaleSize, TextureIndex, SrcX, SrcY, Width, Height, AlphaStart,
                AlphaFadingDir, ScalingDir, RandomColor, RandomRotate, RotateDir, RandomRotateStartDir, LeaveOn, Red,
                Green, Blue, SourceMode, DestinationMode);
    r->ParticleStyle = static_cast<float>(kind);
    // Overwrites whatever scales earlier setters stored, and scattering is switched off.
    r->Emitter.XScale = r->Emitter.YScale = 1.0f;
    r->ParticleRandomPlacement = false;
    return r;
}

}  // namespace

void SpritePFX::ParticleOnCustomRotateWithRails(int32_t sprite, float XOffset, float YOffset, bool OnTop,
                                                float ScaleSize, float Total, float Delay, int32_t TextureIndex,
                                                int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height,
                                                float AlphaStart, float AlphaFadingDir, float ScalingDir,
                                                float MovementSpeed, bool RandomColor, bool RandomRotate,
                                                float RotateDir, bool RandomRotateStartDir, bool LeaveOn, float Red,
                                                float Green, float Blue, int32_t SourceMode, int32_t DestinationMode) {
    // Kind 5: the rails emitter.
    SpriteRecord* r = StoreRotated(sprite, 5, XOffset, YOffset, OnTop, ScaleSize, TextureIndex, SrcX, SrcY, Width,
                                   Height, AlphaStart, AlphaFadingDir, ScalingDir, RandomColor, RandomRotate,
                                   RotateDir, RandomRotateStartDir, LeaveOn, Red, Green, Blue, SourceMode,
                                   DestinationMode);
    // With the fields stored, the speeds below are the only part that differs from the trails
    // setter.
    if (!r) return;
    SpriteParticleEmitter& e = r->Emitter;
    // Zero scatter keeps every rail piece on the emitter point.
    e.RandomPlacementScale = 0;
    // The rail's length grows by MovementSpeed per ms.
    e.XSpeedStart = e.YSpeedStart = e.YSpeedThrust = 0;
    e.XSpeedThrust = MovementSpeed;
    StartRun(*r, Total, Delay);
}

void SpritePFX::ParticleOnCustomRotateWithTrails(int32_t sprite, float XOffset, float YOffset, bool OnTop,
                                                 float ScaleSize, float Total, float Delay, int32_t TextureIndex,
                                                 int32_t SrcX, int32_t SrcY, int32_t Width, int32_t Height,
                                                 float AlphaStart, float AlphaFadingDir, float ScalingDir,
                                                 float MovementSpeed, bool RandomColor, bool RandomRotate,
                                                 float RotateDir, bool RandomRotateStartDir, bool LeaveOn, float Red,
                                                 float Green, float Blue, int32_t /*SourceMode*/,
                                                 int32_t /*DestinationMode*/) {
    // The blend is chosen from the sprite's own Blend flag: SourceMode and DestinationMode are
    // ignored, the source is always BlendSrcAlpha, and the destination is BlendOne when Blend is
    // set, otherwise BlendInvSrcAlpha.
    const SpriteRecord* row = SpriteRow(sprite);
    const int32_t dest = row && row->Blend ? BlendOne : BlendInvSrcAlpha;
    // Kind 6: the trails emitter.
    SpriteRecord* r = StoreRotated(sprite, 6, XOffset, YOffset, OnTop, ScaleSize, TextureIndex, SrcX, SrcY, Width,
                                   Height, AlphaStart, AlphaFadingDir, ScalingDir, RandomColor, RandomRotate,
                                   RotateDir, RandomRotateStartDir, LeaveOn, Red, Green, Blue, BlendSrcAlpha, dest);
    if (!r) return;
    SpriteParticleEmitter& e = r->Emitter;
    // Unlike the rails setter, trails use a placement scale of 1.
    e.RandomPlacementScale = 1.0f;
    e.XSpeedStart = MovementSpeed;  // launch speed, backwards along the heading
    e.XSpeedThrust = e.YSpeedStart = e.YSpeedThrust = 0;
    StartRun(*r, Total, Delay);
}

// A sprite outside the table reads as false.
bool SpritePFX::ParticleAutoScale(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r && r->Emitter.AutoScale;
}
// Only the flag changes; the particles already alive are left alone.
void SpritePFX::ParticleAutoScale(int32_t sprite, bool value) {
    if (SpriteRecord* r = SpriteRow(sprite)) r->Emitter.AutoScale = value;
}
// Reads 0 for a sprite outside the table, as do the other getters here.
float SpritePFX::ParticleAlphaDirection(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->Emitter.AlphaFadingDir : 0;
}
// Changes the step for the current run without restarting it or clearing particles.
void SpritePFX::ParticleAlphaDirection(int32_t sprite, float value) {
    if (SpriteRecord* r = SpriteRow(sprite)) r->Emitter.AlphaFadingDir = value;
}
float SpritePFX::ParticleScaleDirection(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? r->Emitter.ScalingDir : 0;
}
// Changes the scale step without restarting the run.
void SpritePFX::ParticleScaleDirection(int32_t sprite, float value) {
    if (SpriteRecord* r = SpriteRow(sprite)) r->Emitter.ScalingDir = value;
}

// Unlike StartRun, this leaves alpha and the run state alone, so live particles change colour in
// place.
void SpritePFX::ParticleSetRGB(int32_t sprite, float Red, float Green, float Blue) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    // The emitter keeps rounded values, while the loop below gives live particles the unrounded
    // arguments: 100.4 is stored as 100 on the emitter and as 100.4 on each particle.
    StoreColour(r->Emitter, Red, Green, Blue);
    const int32_t n = ParticlesInUse(*r);
    for (int32_t i = 1; i <= n; ++i) {
        SpriteParticle& q = r->Particle[static_cast<size_t>(i)];
        q.Red = Red;
        q.Green = Green;
        q.Blue = Blue;
    }
}

// Rounded half to even, so a stored 2.5 reads as 2.
int32_t SpritePFX::ParticleTotal(int32_t sprite) const {
    const SpriteRecord* r = SpriteRow(sprite);
    return r ? RoundHalfEven(r->ParticleTotal) : 0;
}
void SpritePFX::ParticleTotal(int32_t sprite, int32_t value) {
    // The pool holds 100 usable particles: a larger total would run past it.
    if (SpriteRecord* r = SpriteRow(sprite)) r->ParticleTotal = ClampTotal(static_cast<float>(value));
}

// Only the amount is zeroed; the emitter's settings stay, so any of the ParticleOn setters can
// start it again.
void SpritePFX::ParticleOff(int32_t sprite) {
    if (SpriteRecord* r = SpriteRow(sprite)) r->ParticleAmount = 0;
}

// ---- The explosion pool ----------------------------------------------------------------------

void SpritePFX::Init(int32_t Texture, int32_t HowManyExplosionsToWrap, int32_t HowManyExplosionIndexes) {
    // Multiplying in 64 bits keeps a product such as 50000 x 50000 from wrapping past the int32
    // range before the limit check.
    const int64_t slots = static_cast<int64_t>(HowManyExplosionsToWrap) * HowManyExplosionIndexes;
    // A refused request logs an error and leaves the existing pool and the texture unchanged.
    if (HowManyExplosionsToWrap < 0 || HowManyExplosionIndexes < 0 || slots > kMaxExplosionSlots) {
        LogError("SpritePFX.Init", {"Explosion pool of " + std::to_string(HowManyExplosionsToWrap) + " x " +
                                    std::to_string(HowManyExplosionIndexes) + " slots refused (at most " +
                                    std::to_string(kMaxExplosionSlots) + ")."});
        return;
    }
    ExplosionPool& p = State().Explosions;
    p.PFXTexture = Texture;
    p.ExplosionsToWrap = HowManyExplosionsToWrap;
    p.ExplosionIndexes = HowManyExplosionIndexes;
    // slots is already known to fit within kMaxExplosionSlots, so the narrowing cast cannot
    // overflow.
    p.ExplosionTable.resize(static_cast<int>(slots));
    p.ExplosionCursor.resize(HowManyExplosionIndexes);
    // Drops any open custom explosion, so node calls made before the next ExplosionCustomStart add
    // nothing.
    CurrentIndex = CurrentSlot = 0;
}

// The texture the pool keeps; ParticleOn copies it into each emitter it sets up.
int32_t SpritePFX::Texture() const { return State().Explosions.PFXTexture; }
void SpritePFX::Texture(int32_t value) { State().Explosions.PFXTexture = value; }

void SpritePFX::ExplosionCustomStart(int32_t TextureIndex, float ExplosionDuration, float StartDelay, int32_t Index,
                                     int32_t SourceMode, int32_t DestinationMode) {
    // Opens a slot for the following ExplosionCustomSetNode and ExplosionCustomSetNodeYBouncing
    // calls; ExplosionCustomEnd then starts it.
    CurrentSlot = TakeExplosionSlot(Index, TextureIndex, ExplosionDuration, StartDelay, SourceMode, DestinationMode);
    // When no slot was given (slot 0), the index is cleared as well, so the node calls that follow
    // find no record.
    CurrentIndex = CurrentSlot != 0 ? Index : 0;
}

void SpritePFX::ExplosionCustomSetNode(float XPos, float Ypos, int32_t TextureXSrc, int32_t TextureYSrc,
                                       int32_t Width, int32_t Height, float AlphaStart, float AlphaDir,
                                       float rotatestart, float RotateDir, float ScaleStart, float ScaleDir,
                                       float ScaleXStart, float ScaleXDir, float ScaleYStart, float ScaleYDir,
                                       float XSpeedStart, float XSpeedThrust, float YSpeedStart, float YSpeedThrust,
                                       float StartDelay, float Red, float Green, float Blue) {
    // Reuses the bouncing setter with YMax 0, BounceFactor 0 and a 4000 ms duration, then sets the
    // Kind of the node at index NodeCount to flying.
    ExplosionCustomSetNodeYBouncing(XPos, Ypos, TextureXSrc, TextureYSrc, Width, Height, AlphaStart, AlphaDir,
                                    rotatestart, RotateDir, ScaleStart, ScaleDir, ScaleXStart, ScaleXDir, ScaleYStart,
                                    ScaleYDir, XSpeedStart, XSpeedThrust, YSpeedStart, YSpeedThrust, 0, 0, 4000,
                                    StartDelay, Red, Green, Blue);
    if (ExplosionRecord* r = ExplosionSlot(CurrentIndex, CurrentSlot))
        r->Nodes[static_cast<size_t>(Int(r->NodeCount))].Kind = static_cast<float>(kNodeFlying);
}

void SpritePFX::ExplosionCustomSetNodeYBouncing(float XPos, float Ypos, int32_t TextureXSrc, int32_t TextureYSrc,
                                                int32_t Width, int32_t Height, float AlphaStart, float AlphaDir,
                                                float rotatestart, float RotateDir, float ScaleStart, float ScaleDir,
                                                float ScaleXStart, float ScaleXDir, float ScaleYStart,
                                                float ScaleYDir, float XSpeedStart, float XSpeedThrust,
                                                float YSpeedStart, float YSpeedThrust, float YMax, float BounceFactor,
                                                float Duration, float StartDelay, float Red, float Green, float Blue) {
    // Works on the slot that ExplosionCustomStart opened.
    ExplosionRecord* r = ExplosionSlot(CurrentIndex, CurrentSlot);
    if (!r) return;  // before Init or before a custom start
    ExplosionNode& n = AddExplosionNode(*r);
    // Each call adds one node; the explosion does not run until ExplosionCustomEnd.
    n.Kind = static_cast<float>(kNodeBouncing);
    n.X = XPos;
    n.Y = Ypos;
    n.TexX = static_cast<float>(TextureXSrc);
    n.TexY = static_cast<float>(TextureYSrc);
    n.Width = static_cast<float>(Width);
    n.Height = static_cast<float>(Height);
    n.Alpha = AlphaStart;
    n.AlphaDir = AlphaDir;
    n.Rotate = rotatestart;
    n.RotateDir = RotateDir;
    n.Scale = ScaleStart;
    n.ScaleDir = ScaleDir;
    n.ScaleX = ScaleXStart;
    n.ScaleXDir = ScaleXDir;
    n.ScaleY = ScaleYStart;
    n.ScaleYDir = ScaleYDir;
    n.XSpeed = XSpeedStart;
    n.XThrust = XSpeedThrust;
    n.YSpeed = YSpeedStart;
    n.YThrust = YSpeedThrust;
    n.YMax = YMax;
    n.BounceFactor = BounceFactor;
    n.Duration = Duration;
    n.StartDelay = StartDelay;
    // Colours are rounded half to even on storing, as in the particle setters.
    n.Red = RoundHalfEven(Red);
    n.Green = RoundHalfEven(Green);
    n.Blue = RoundHalfEven(Blue);
}

void SpritePFX::ExplosionCustomEnd() {
    // Starting the slot is the last step; a slot that never reaches this call is not marked
    // running.
    if (ExplosionRecord* r = ExplosionSlot(CurrentIndex, CurrentSlot)) r->Running = true;
}

void SpritePFX::Explosion(int32_t Style, float XPos, float Ypos, float SizeScale, float SpeedScale, float StartDelay,
                          int32_t Index, int32_t Red, int32_t Green, int32_t Blue, int32_t SourceMode,
                          int32_t DestinationMode) {
    // All the style handling lives in StartPresetExplosion; this call only passes the arguments
    // on.
    StartPresetExplosion(Style, XPos, Ypos, SizeScale, SpeedScale, StartDelay, Index, Red, Green, Blue, SourceMode,
                         DestinationMode);
}

void SpritePFX::ExplosionCustom(float XPos, float Ypos, int32_t TextureIndex, int32_t SrcX, int32_t SrcY,
                                int32_t SrcWidth, int32_t SrcHeight, int32_t SrcFrames, int32_t TotalNodes,
                                float RandomPosWidth, float RandomPosHeight, bool RotateTowardLaunch, bool NoMovement,
                                float YGravityScale, float FadeDir, float ScalingDir, float SizeScale,
                                float SpeedScale, float RotateSpeedScale, float StartDelay, float NodeStartDelay,
                                float NodeDuration, float ExplosionDuration, int32_t Index, int32_t Red,
                                int32_t Green, int32_t Blue, int32_t SourceMode, int32_t DestinationMode) {
    // Takes its own slot, so it does not disturb the slot opened by ExplosionCustomStart.
    const int32_t slot =
        TakeExplosionSlot(Index, TextureIndex, ExplosionDuration, StartDelay, SourceMode, DestinationMode);
    ExplosionRecord* r = ExplosionSlot(Index, slot);
    if (!r) return;
    // The node count is clamped: 0 becomes 1, and anything above kMaxExplosionNodes becomes
    // kMaxExplosionNodes.
    const int32_t total = TotalNodes < 1 ? 1 : (TotalNodes > kMaxExplosionNodes ? kMaxExplosionNodes : TotalNodes);
    // Red, Green and Blue all 0 selects random colours per node.
    const bool randomColour = Red == 0 && Green == 0 && Blue == 0;
    for (int32_t i = 1; i <= total; ++i) {
        ExplosionNode& n = AddExplosionNode(*r);
        // PickNodeFrame chooses the node's image from SrcFrames frames of SrcWidth x SrcHeight
        // starting at (SrcX, SrcY).
        PickNodeFrame(n, SrcX, SrcY, SrcWidth, SrcHeight, SrcFrames);
        // Taking RandomNumber as 0..1, X falls within XPos ± RandomPosWidth / 2; a width of 0 puts
        // every node on XPos.
        n.X = XPos - RandomPosWidth / 2.0f + RandomNumber() * RandomPosWidth;
        n.Y = Ypos - RandomPosHeight / 2.0f + RandomNumber() * RandomPosHeight;
        // The launch angle is kept even when NoMovement is set, because RotateTowardLaunch can
        // still use it.
        const float angle = RandomNumber() * 360.0f;
        if (!NoMovement) {
            // With RandomNumber 0..1 the speed is 0.025..0.1 times SpeedScale; SpeedScale 2 gives
            // 0.05..0.2.
            const float speed = (0.025f + RandomNumber() * 0.075f) * SpeedScale;
            DirectionVector(angle, speed, n.XSpeed, n.YSpeed);
            // Gravity scales with SpeedScale too: SpeedScale 2 and YGravityScale 1 give 0.0002.
            n.YThrust = SpeedScale * 0.0001f * YGravityScale;
        }
        n.Scale = SizeScale;
        n.ScaleDir = ScalingDir;
        n.ScaleX = n.ScaleY = 1.0f;
        // One or two nodes start fully opaque; larger bursts draw each node's alpha from 150
        // upward.
        n.Alpha = total <= 2 ? 255.0f : 150.0f + RandomNumber() * 105.0f;
        n.AlphaDir = FadeDir;
        n.RotateDir = (0.01f + RandomNumber() * 0.31f) * RotateSpeedScale;
        // RandomChance(50) decides whether each node's spin is reversed.
        if (RandomChance(50)) n.RotateDir = -n.RotateDir;
        n.Rotate = RotateTowardLaunch ? angle : RandomNumber() * 360.0f;
        // Staggered start: with NodeStartDelay 10, node 1 waits 10, node 2 waits 20, and so on.
        n.StartDelay = NodeStartDelay * static_cast<float>(i);
        n.Duration = NodeDuration;
        if (randomColour) {
            n.Red = RandomInRange(50, 255);
            n.Green = RandomInRange(50, 255);
            n.Blue = RandomInRange(50, 255);
        } else {
            n.Red = Red;
            n.Green = Green;
            n.Blue = Blue;
        }
    }
    // Unlike the Start, SetNode and End sequence, this builds and starts the explosion in one
    // call.
    r->Running = true;
}

void SpritePFX::ExplosionCustom2(float XPos, float Ypos, int32_t TextureIndex, int32_t SrcX, int32_t SrcY,
                                 int32_t SrcWidth, int32_t SrcHeight, int32_t SrcFrames, int32_t TotalNodes,
                                 float AngleStart, float AngleRange, bool EvenSpread, float SpeedMin, float SpeedMax,
                                 float Drag, float YGravity, float ScaleStart, float ScaleDir, float AlphaStart,
                                 float AlphaFadeSpeed, float RotateDir, bool RotateTowardLaunch, float NodeDuration,
                                 float ExplosionDuration, float StartDelay, int32_t Index, int32_t Red, int32_t Green,
                                 int32_t Blue, int32_t SourceMode, int32_t DestinationMode) {
    // Packs the arguments into a config and hands it to StartBurst, the same path
    // ExplosionConfigure uses.
    PLMExplosionConfig c;
    c.XPos = XPos;
    c.YPos = Ypos;
    c.TextureIndex = TextureIndex;
    c.TextureSrcX = SrcX;
    c.TextureSrcY = SrcY;
    c.TextureSrcWidth = SrcWidth;
    c.TextureSrcHeight = SrcHeight;
    c.TextureSrcFrames = SrcFrames;
    c.NodesTotal = TotalNodes;
    c.AngleStart = AngleStart;
    c.AngleRange = AngleRange;
    c.EvenSpread = EvenSpread;
    c.SpeedMin = SpeedMin;
    c.SpeedMax = SpeedMax;
    c.Drag = Drag;
    c.YGravity = YGravity;
    c.ScaleStart = ScaleStart;
    c.ScaleDir = ScaleDir;
    c.AlphaStart = AlphaStart;
    c.AlphaFadeSpeed = AlphaFadeSpeed;
    c.RotateDir = RotateDir;
    c.RotateTowardLaunch = RotateTowardLaunch;
    c.NodeDurationMS = NodeDuration;
    c.ExplosionDurationMS = ExplosionDuration;
    c.StartDelay = StartDelay;
    // The colour is packed as ARGB with alpha 255, so this argument cannot set transparency.
    c.Color = static_cast<int32_t>(MakeColorARGB(255, static_cast<float>(Red), static_cast<float>(Green),
                                                 static_cast<float>(Blue)));
    c.SourceMode = SourceMode;
    c.DestinationMode = DestinationMode;
    StartBurst(c, Index);
}

void SpritePFX::ExplosionConfigure(const PLMExplosionConfig& Config, int32_t Index) { StartBurst(Config, Index); }

void SpritePFX::ExplosionAnim(float XPos, float Ypos, int32_t AnimIndex, float AnimSpeed, float Scale, float ScaleDir,
                              float Rotate, float RotateDir, float AlphaStart, float AlphaDir, float StartDelay,
                              int32_t Index, int32_t Red, int32_t Green, int32_t Blue, int32_t SourceMode,
                              int32_t DestinationMode) {
    // An unknown animation or one without frames adds no explosion.
    const AnimationRecord* anim = State().Animations.find(AnimIndex);
    if (!anim || anim->Length < 1) return;
    // The node ends the explosion after its last frame; the record's own time is only a bound.
    const float playTime = AnimSpeed > 0 ? static_cast<float>(anim->Length) / AnimSpeed : 0;
    // The duration is the play time plus 1000 ms, capped at 600000 ms; for example, 20 frames at
    // AnimSpeed 0.01 give 2000 ms, so 3000 ms. AnimSpeed 0 or less, or a play time of 600000 ms or
    // more, gives 600000 ms.
    const float duration = playTime > 0 && playTime < 600000.0f ? playTime + 1000.0f : 600000.0f;
    // The slot uses the animation's first texture entry.
    const int32_t slot = TakeExplosionSlot(Index, anim->Texture[1], duration, StartDelay, SourceMode, DestinationMode);
    ExplosionRecord* r = ExplosionSlot(Index, slot);
    if (!r) return;
    r->BorderOffset = 1;  // the animation grid's gutter
    ExplosionNode& n = AddExplosionNode(*r);
    n.Kind = static_cast<float>(kNodeAnimated);
    n.X = XPos;
    n.Y = Ypos;
    n.TexX = static_cast<float>(anim->SrcX);
    n.TexY = static_cast<float>(anim->SrcY);
    n.Width = static_cast<float>(anim->FrameWidth);
    n.Height = static_cast<float>(anim->FrameHeight);
    n.Scale = Scale;
    n.ScaleDir = ScaleDir;
    n.ScaleX = n.ScaleY = 1.0f;
    n.Rotate = Rotate;
    n.RotateDir = RotateDir;
    n.Alpha = AlphaStart;
    n.AlphaDir = AlphaDir;
    n.AnimIndex = static_cast<float>(AnimIndex);
    // Playback starts at frame 1, whose grid position is copied just below.
    n.AnimPosition = 1.0f;
    n.AnimSpeed = AnimSpeed;
    n.FrameX = static_cast<float>(anim->XFrame[1]);
    n.FrameY = static_cast<float>(anim->YFrame[1]);
    n.Duration = duration;
    // Colours are stored as given, without the rounding the float setters use.
    n.Red = Red;
    n.Green = Green;
    n.Blue = Blue;
    r->Running = true;
}

// Stops the running flag on slots 1..ExplosionsToWrap of Index; an Index outside the pool finds no
// records and changes nothing.
void SpritePFX::ExplosionsOff(int32_t Index) {
    const int32_t w = State().Explosions.ExplosionsToWrap;
    for (int32_t s = 1; s <= w; ++s)
        if (ExplosionRecord* r = ExplosionSlot(Index, s)) r->Running = false;
}

// Drawing and stepping the group is left entirely to RenderExplosionGroup.
void SpritePFX::RenderExplosions(int32_t Index) { RenderExplosionGroup(Index); }

}  // namespace plm

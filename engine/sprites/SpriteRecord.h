#pragma once
// Rows of the sprite table. A row is one plain record made of blocks, one struct a block, so that
// each part of the sprite system keeps its own fields in its own place while every field is still
// reached by its own name (SpriteTable(s).Alpha, SpriteTable(s).EngineType). The sprite classes
// own these rows; the map, the scene and the mouse read them directly.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/Records.h"

namespace plm {

// The effect blocks of a sprite row: uniform, horizontal and vertical scaling, alpha, and
// rotation. The reset clears each block's on-flag (and puts Alpha and Rotate back); the
// parameters of an effect stay until its setter writes them again.

// One scaling effect (uniform, horizontal or vertical).
struct SpriteScalingEffect {
    bool On = false;
    float Dir = 0;  // change per ms
    float Min = 0, Max = 0;
    float Length = 0;  // time left in ms for the timed styles
    float Param1 = 0, Param2 = 0;  // style 10: phase; styles 11, 12: the point measured from
    int32_t Style = 0;
    float MinDistance = 0, MaxDistance = 0;  // styles 11, 12
    int32_t Target = 0;                      // style 12: the sprite measured from
};

struct SpriteEffects {
    SpriteScalingEffect Scaling;   // on Scaled
    SpriteScalingEffect XScaling;  // on XScaled
    SpriteScalingEffect YScaling;  // on YScaled

    // Alpha.
    float Alpha = 0;  // 0..255 when drawn; stored as set
    bool AlphaFadeOn = false;
    float AlphaDir = 0;  // change per ms
    float AlphaMin = 0, AlphaMax = 0;
    float AlphaLength = 0;
    int32_t AlphaStyle = 0;
    bool AlphaFlag2 = false;

    // Rotation.
    float Rotate = 0;  // degrees clockwise, 0 = up; stored as set
    bool RotatingOn = false;
    float RotateDir = 0;
    float RotateMin = 0, RotateMax = 0;
    float RotateLength = 0;
    int32_t RotateStyle = 0;
    int32_t RotateTarget = 0;  // sprite turned to or with
    float RotateLastX = 0, RotateLastY = 0;
    float RotateStep = 0;  // style 9: ms until the speed is drawn again
    float RotateSpeedMin = 0, RotateSpeedMax = 0;  // style 9
};

inline void ResetToDefaults(SpriteEffects& e) {
    e.Scaling.On = false;
    e.XScaling.On = false;
    e.YScaling.On = false;
    e.Alpha = 255;
    e.AlphaFadeOn = false;
    e.AlphaFlag2 = false;
    e.Rotate = 0;
    e.RotatingOn = false;
    e.RotateTarget = 0;
}

// The behaviour a sprite runs (0: none), and whether a pause stopped it. A type is only ever
// written through the assignment, which ends the pause: the delay's countdown, a landing or any
// later write cannot leave the mark standing for a behaviour it did not stop.
class BehaviourType {
public:
    constexpr BehaviourType& operator=(int32_t type) {
        type_ = type;
        paused_ = false;
        return *this;
    }
    constexpr operator int32_t() const { return type_; }
    // Stops the behaviour as a pause: the type is 0 until the next write.
    constexpr void Pause() {
        type_ = 0;
        paused_ = true;
    }
    // Stopped by a pause, with no type written since.
    constexpr bool Paused() const { return paused_; }

private:
    int32_t type_ = 0;
    bool paused_ = false;
};

// The behaviour block of a sprite row: the current movement type, its start delay, velocity,
// bounds and timer, the per-behaviour parameter slots, and the input-driven (key, button) fields.
// The behaviour step reads and writes these; the setters of SpriteEngine store them.

struct SpriteBehaviourState {
    BehaviourType EngineType;          // current behaviour, 0 = none
    int32_t EngineTypeAfterDelay = 0;  // behaviour taken up when the start delay runs out
    int32_t EngineDelay = 0;           // start delay in ms; an off sprite with a delay is busy
    int32_t OffWhenTimedMoveEnds = 0;  // 1: a timed movement ends by turning the sprite off

    float XDir = 0, YDir = 0;  // velocity per ms
    float HoldTimer = 0;       // billboard hold countdown
    float MoveTimer = 0;       // remaining time of a timed movement; 0 or less = untimed
    float XMin = 0, XMax = 0, YMin = 0, YMax = 0;

    // Per-behaviour parameter slots and option flags; each behaviour says what they hold.
    float Param1 = 0, Param2 = 0, Param3 = 0, Param4 = 0, Param5 = 0, Param6 = 0, Param7 = 0, Param8 = 0;
    bool Option1 = false, Option2 = false, Option3 = false;
    float TargetX = 0, TargetY = 0;
    float MoveToSpeed = 0;  // speed of MoveToXY
    float ThrustX = 0, ThrustY = 0;  // acceleration per ms
    float BounceMode = 0;            // 1.0 or 0
    bool RepeatWrap = false;
    int32_t EndFlag = 0;  // billboard phase: 0 flying in, 1 flying out

    // JumpAndMove: the movement taken up after landing.
    float XDirAfterJump = 0, YDirAfterJump = 0;
    float XMinAfterJump = 0, YMinAfterJump = 0, XMaxAfterJump = 0, YMaxAfterJump = 0;

    int32_t FrameMoveStart = 0;  // frame-move start direction 0..7 (FrameMoveStartDirection)
    std::array<int32_t, 9> DirAnim{};  // animation per direction code 0..8 (direction animation)
    std::array<int32_t, 9> DirSpeed{};
    int32_t DirectionCode = 0;  // 0 up, clockwise to 7; 8 none
    int32_t StartDirection = 0;
    float SplineXOffset = 0, SplineYOffset = 0;
    float CentreX = 0, CentreY = 0;  // second position: centre of orbits and waves

    // Latching.
    int32_t LatchSprite = 0;
    float LatchXOffset = 0, LatchYOffset = 0;

    // Input-driven behaviours.
    bool BillboardWaiting = false;
    int32_t KeyLeft = 0, KeyRight = 0, KeyUp = 0, KeyDown = 0;  // scan codes of KeyMove
    int32_t ButtonState = 0;
    bool ButtonClicked = false;
    uint8_t ButtonSoundUp = 0, ButtonSoundOver = 0, ButtonSoundDown = 0;  // sound channels
    bool ButtonUp = false, ButtonOver = false, ButtonDown = false;
};

// The reset of a sprite row: no behaviour, no pending delay, buttons idle. Velocities, bounds
// and the parameter slots stay as they were.
inline void ResetToDefaults(SpriteBehaviourState& b) {
    b.EngineType = 0;
    b.EngineTypeAfterDelay = 0;
    b.EngineDelay = 0;
    b.OffWhenTimedMoveEnds = 0;
    b.ButtonState = 0;
    b.ButtonClicked = false;
    b.ButtonSoundUp = b.ButtonSoundOver = b.ButtonSoundDown = 0;
    b.ButtonUp = b.ButtonOver = b.ButtonDown = false;
}

// The animation block of a sprite row: which animation plays, how, and where it stands.

struct SpriteAnimationState {
    int32_t AnimMode = 0;        // 0 none, 1 Repeat ... 8 RepeatRoboMove
    int32_t PausedAnimMode = 0;  // mode saved by a pause
    int32_t AnimIndex = 0;       // index into Animations
    float AnimPosition = 0;      // current frame; the frame shown is Int(AnimPosition)
    float AnimSpeed = 0;         // frames per ms
    std::string AnimName;
    int32_t HitNextAnim = 0;  // taken up when a Hit animation ends
    float HitNextSpeed = 0;
    int32_t LastDirectionCode = 0;  // direction for which the current animation was picked
    float RoboTimer = 0, RoboInterval = 0;
};

inline void ResetToDefaults(SpriteAnimationState& a) {
    a.AnimMode = 0;
    a.AnimIndex = 0;
    a.AnimName.clear();
}

// The orbit block of a sprite row (orbits and waves). TargetSprite is shared with tracking.

struct SpriteOrbit {
    int32_t TargetSprite = 0;
    float OrbitAngle = 0;   // radians
    float OrbitRadius = 0;
    float OrbitSpeed = 0;   // radians per ms
    int32_t OrbitSide = 0;  // 1 or -1
    float OrbitXOffset = 0, OrbitYOffset = 0;
    int32_t OrbitStyle = 0;  // 0..2
    bool TurnOffWithTarget = false;
};

// The orbit numbers stay; only the flag is cleared.
inline void ResetToDefaults(SpriteOrbit& o) { o.TurnOffWithTarget = false; }

// The collision block of a sprite row: the collision box or circle and the movement box that
// the map's movement tests use.

struct SpriteCollision {
    bool CollideEnabled = false;
    float CollideXOffset = 0, CollideYOffset = 0;
    float CollideWidth = 0, CollideHeight = 0;
    float CollideRadius = 0;
    bool CollideIsCircle = false;
    PLMArea OkToMove;  // relative to the sprite's position
};

// The reset derives the sizes from the frame already in the row.
inline void ResetToDefaults(SpriteCollision& c, int32_t frameWidth, int32_t frameHeight) {
    c.CollideEnabled = true;
    c.CollideXOffset = 0;
    c.CollideYOffset = 0;
    c.CollideWidth = static_cast<float>(frameWidth);
    c.CollideHeight = static_cast<float>(frameHeight);
    c.CollideRadius = static_cast<float>(frameWidth) / 2.0f;
    c.CollideIsCircle = false;
    c.OkToMove = PLMArea{0, 0, static_cast<float>(frameWidth), static_cast<float>(frameHeight)};
}

// The shake block of a sprite row: a jitter of the drawn position, started by SpriteEngine.Shake.

struct SpriteShake {
    float ShakeRadius = 0;
    float ShakeInterval = 0;  // ms between new offsets
    float ShakeTimer = 0;
    float ShakeTimeLeft = 0;  // ms
    bool ShakeOn = false;
};

inline void ResetToDefaults(SpriteShake& s) { s.ShakeOn = false; }

// The particle block of a sprite row: the emitter state and its pool of 101 particles
// (slots 0..100; slots 1..Int(ParticleTotal) are in use).

// Usable particles of one emitter: slots 1..100 (slot 0 is never used).
inline constexpr int32_t kMaxParticles = 100;

struct SpriteParticle {
    float X = 0, Y = 0;        // world pixels, the image's centre
    float RelX = 0, RelY = 0;  // travel along a rail, relative to the emission point
    float XSpeed = 0, YSpeed = 0;
    float Scale = 0, ScaleStep = 0;
    float Rotation = 0, RotationStep = 0;  // degrees, degrees per ms
    float Alpha = 0, AlphaStep = 0;        // alive while Alpha > 0
    float Red = 0, Green = 0, Blue = 0;
};

// Emitter settings whose names repeat the sprite's own (SrcX, Red, XOffset, ...), so they live
// in a sub-record of their own.
struct SpriteParticleEmitter {
    float LastX = 0, LastY = 0;  // sprite position at the last emission check
    float TextureIndex = 0;
    float SrcX = 0, SrcY = 0, Width = 0, Height = 0;
    int32_t Red = 0, Green = 0, Blue = 0;
    float XSpeedStart = 0, XSpeedThrust = 0, YSpeedStart = 0, YSpeedThrust = 0;
    float ScaleSize = 0;
    bool AutoScale = false;
    float ScalingDir = 0;
    float RotateDir = 0;
    float AlphaStart = 0;
    float AlphaFadingDir = 0;
    float XOffset = 0, YOffset = 0;
    bool OnTop = false;
    float XScale = 0, YScale = 0;
    float RandomPlacementScale = 0;
    bool RandomRotateStartDir = false;
    bool RandomColor = false;
    bool LeaveOn = false;
    int32_t SourceMode = 0, DestinationMode = 0;
};

struct SpriteParticles {
    float ParticleAmount = 0;  // 0 = emitter off; the sprite has live particles while above 0
    float ParticleStyle = 0;   // movement kind 0..6
    bool ParticleRandomRotate = false;
    bool ParticleRandomPlacement = false;
    float ParticleTotal = 0;  // particles in use, 1..100
    float ParticleSlot = 0;   // slot of the last emitted particle
    float ParticleDelay = 0;  // ms between emissions
    float ParticleDelayTimer = 0;
    std::array<SpriteParticle, kMaxParticles + 1> Particle{};
    SpriteParticleEmitter Emitter;
};

// The reset switches the emitter off; the pool and the emitter settings stay.
inline void ResetToDefaults(SpriteParticles& p) { p.ParticleAmount = 0; }

// The spline block of a sprite row, and the behaviour saved by PauseMovement. The reset leaves
// the whole block as it was.

// A path of points, followed as a smooth curve (a spline) or in straight lines (way points).
struct SpritePath {
    std::vector<PLMXY> Points;
};

// Spline and way-point movement: the path's index and the place along it, how it ends
// (Repeat: from the start again; LeaveOn: stop on the last point; else turn off) and whether the
// path is mirrored (X offsets negated) or flipped (Y offsets negated) about its origin, which is
// SplineXOffset, SplineYOffset of the behaviour block.
struct SpriteSpline {
    std::array<PLMXY, 4> SplinePoints{};  // control points of the current segment
    float SplineSpeed = 0;
    float SplineT = 0;  // parameter along the current segment, 0..1
    bool Repeat = false;
    bool LeaveOn = false;
    int32_t SplineSegment = 0, SplineLastSegment = 0;  // way points: the point being reached
    int32_t SplineIndex = 0;
    bool SplineMirror = false, SplineFlip = false, SplineXNegate = false;
    int32_t SavedEngineType = 0;  // stored by PauseMovement
};

// Placement, frame, colour, shadow, scale and identity: the fields the table itself keeps.
struct SpriteCore {
    // Placement and state.
    int32_t SrcBlend = 0;   // source blend factor used when drawing
    int32_t DestBlend = 0;  // destination blend factor
    int32_t On = 0;         // 1 = live (stepped and drawn), 0 = off
    float X = 0, Y = 0;     // world position of the centre, or of the top-left corner
    int32_t Zorder = 0;     // place in the render order, 1 = drawn last (on top)
    bool OriginTopLeft = false;
    bool Blend = false;  // additive drawing

    // Colour, stored as set (0..255 when drawn).
    float Red = 0, Green = 0, Blue = 0;
    float BaseRed = 0, BaseGreen = 0, BaseBlue = 0;     // written with the colour by SetRGB
    float FlashRed = 0, FlashGreen = 0, FlashBlue = 0;  // saved when an alpha flash starts

    // Shadow.
    bool ShadowState = false;
    float ShadowAlpha = 0;
    int32_t ShadowXOffset = 0, ShadowYOffset = 0;
    float ShadowRed = 0, ShadowGreen = 0, ShadowBlue = 0;
    float ShadowRotation = 0;
    float ShadowXScale = 0, ShadowYScale = 0;
    float ShadowScaling = 0;
    bool ShadowAutoRotate = false, ShadowAutoScale = false;

    // Scale and orientation.
    float XScaled = 0, YScaled = 0, Scaled = 0;
    int32_t Mirror = 0, Flip = 0;  // 1 normal, -1 mirrored / flipped

    // Frame: the grid origin in the texture, the current column and row, the frame size.
    int32_t Texture = 0;
    int32_t SrcX = 0, SrcY = 0;
    int32_t XFrame = 0, YFrame = 0;
    int32_t Width = 0, Height = 0;

    // Identity and hits.
    int32_t ID1 = 0, ID2 = 0;
    int32_t Hits = 0;
};

inline void ResetToDefaults(SpriteCore& c) {
    c.SrcBlend = 5;   // source alpha
    c.DestBlend = 6;  // inverse source alpha
    c.Blend = false;
    c.Red = c.Green = c.Blue = 255;
    c.BaseRed = c.BaseGreen = c.BaseBlue = 255;
    c.ShadowState = false;
    c.ShadowAlpha = 40;
    c.ShadowXOffset = c.ShadowYOffset = 2;
    c.ShadowRed = c.ShadowGreen = c.ShadowBlue = 0;
    c.ShadowRotation = 0;
    c.ShadowXScale = c.ShadowYScale = 1.0f;
    c.ShadowScaling = 1.0f;
    c.ShadowAutoRotate = c.ShadowAutoScale = true;
    c.XScaled = c.YScaled = c.Scaled = 1.0f;
    c.Mirror = c.Flip = 1;
    c.ID1 = c.ID2 = 0;
    c.Hits = 0;
}

struct SpriteRecord : SpriteCore,
                      SpriteEffects,
                      SpriteBehaviourState,
                      SpriteAnimationState,
                      SpriteOrbit,
                      SpriteCollision,
                      SpriteShake,
                      SpriteParticles,
                      SpriteSpline {};

// Ten singles and ten strings of the caller's own per sprite, indexed 1..10 by the members.
struct SpriteDataRecord {
    std::array<float, 10> data{};
    std::array<std::string, 10> DataString{};
};

// Stores every reset default of a row and clears its data record. Position, On, Zorder, the
// frame, velocities, bounds, the orbit numbers, the particle pool and the spline block stay.
inline void ResetToDefaults(SpriteRecord& r, SpriteDataRecord& d) {
    ResetToDefaults(static_cast<SpriteCore&>(r));
    ResetToDefaults(static_cast<SpriteEffects&>(r));
    ResetToDefaults(static_cast<SpriteBehaviourState&>(r));
    ResetToDefaults(static_cast<SpriteAnimationState&>(r));
    ResetToDefaults(static_cast<SpriteOrbit&>(r));
    ResetToDefaults(static_cast<SpriteCollision&>(r), r.Width, r.Height);
    ResetToDefaults(static_cast<SpriteShake&>(r));
    ResetToDefaults(static_cast<SpriteParticles&>(r));
    d = SpriteDataRecord{};
}

}  // namespace plm

/*
 * Starts and tunes sprite behaviours by writing fields of one sprite's row; EngineType selects the
 * behaviour by number, and the other fields are its speeds, bounds, timers and targets. Most
 * members go through WriteSprite and ReadSprite, which pass the row of a sprite number to a
 * lambda. The helpers in the anonymous namespace set the fields that several behaviours share
 * (velocity, bounds, timer, direction code) and write EngineType at the end. Path behaviours read
 * their points from the Splines and WayPoints tables, so SplineAdd, SplineLoad or WayPointAdd must
 * fill a path before Spline or WayPoint uses it. Alpha, scaling, rotation and shake have their own
 * fields and on-flags apart from EngineType.
 */
#include "sprites/SpriteEngine.h"

#include <algorithm>
#include <cmath>

#include "common/Convert.h"
#include "common/FileIO.h"
#include "core/AngleProcs.h"
#include "core/EngineLog.h"
#include "core/EngineState.h"
#include "core/Paths.h"
#include "core/RandomProcs.h"
#include "sprites/BehaviourProcs.h"
#include "sprites/SpritePaths.h"
#include "sprites/SpriteProcs.h"
#include "sprites/SpriteRows.h"

namespace plm {

namespace {

// True when any sprite of start..end (clipped to the table) passes test.
template <typename Test>
bool AnyInRange(int32_t start, int32_t end, Test test) {
    // The range is clipped to 1..table size, so every row visited exists: start 0 and end 500 on a
    // table of 200 test sprites 1..200. When start lies past end, nothing is tested and the result
    // is false.
    const int32_t last = std::min(end, State().SpriteTable.size());
    for (int32_t s = std::max(start, 1); s <= last; ++s)
        if (test(*SpriteRow(s))) return true;
    return false;
}

void SetBounds(SpriteRecord& r, float xMin, float yMin, float xMax, float yMax) {
    r.XMin = xMin;
    r.YMin = yMin;
    r.XMax = xMax;
    r.YMax = yMax;
}

// Velocity, bounds and timer of the straight movements; the direction code from the velocity.
void StartStraight(SpriteRecord& r, int32_t type, float xDir, float yDir, float xMin, float yMin, float xMax,
                   float yMax, float length) {
    r.XDir = xDir;
    r.YDir = yDir;
    SetBounds(r, xMin, yMin, xMax, yMax);
    r.MoveTimer = length;
    // Derived from the velocity just stored, so it matches the direction the sprite starts to move
    // in.
    r.DirectionCode = DirectionCodeFromMove(xDir, yDir);
    r.EngineType = type;
}

void StartThrust(int32_t sprite, int32_t type, float startX, float startY, float thrustX, float thrustY, float xMin,
                 float yMin, float xMax, float yMax, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.ThrustX = thrustX;
        r.ThrustY = thrustY;
        // The start speeds become XDir / YDir, and the thrusts are kept apart in ThrustX /
        // ThrustY.
        StartStraight(r, type, startX, startY, xMin, yMin, xMax, yMax, length);
    });
}

// An angle brought within 0..360 whatever the spread added to it, so that it always indexes the
// wrap table: one turn added or taken off, and any further turns by the remainder.
float WrapShotAngle(float a) {
    // Infinite or NaN angles give 0. Worked cases: -30 gives 330, 400 gives 40, 800 gives 440
    // after one turn and then 80 by the remainder, and -800 gives -440 and then 280. 360 itself is
    // kept.
    if (!std::isfinite(a)) return 0;
    if (a < 0) a += 360;
    if (a > 360) a -= 360;
    if (a < 0 || a > 360) {
        a = static_cast<float>(std::fmod(static_cast<double>(a), 360.0));
        if (a < 0) a += 360;
    }
    return a;
}

float StartShot(int32_t sprite, float angle, float velocity, float xMin, float yMin, float xMax, float yMax,
                float length, float diff) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return 0;
    // The spread is added before wrapping, and the wrapped angle is what Shoot and ShootSprite
    // return.
    const float a = WrapShotAngle(angle + RandomWhole(-diff, diff + diff));
    // Adding 270 turns the angle into the one used with cos and sin below: 90 gives v = 360, so
    // cos 1 and sin 0 move the sprite right at full Velocity, while 0 gives v = 270, so sin -1
    // makes Y fall.
    int32_t v = WrapAngle(a) + 270;
    if (v > 360) v -= 360;
    const double rad = static_cast<double>(v) * 3.14159265358979323846 / 180.0;
    StartStraight(*r, 1, static_cast<float>(std::cos(rad) * velocity), static_cast<float>(std::sin(rad) * velocity),
                  xMin, yMin, xMax, yMax, length);
    // Set to 1 here, whereas Move sets it to 0.
    r->OffWhenTimedMoveEnds = 1;
    return a;
}

void StartBounce(int32_t sprite, int32_t type, float bounce, float lo, float hi, bool towardFar, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.XDir = 0;
        r.YDir = 0;
        // Starts on the near bound falling toward the far one, or the other way round.
        const float thrust = towardFar ? std::fabs(bounce) : -std::fabs(bounce);
        // Type 26 (BounceY) works on Y and its bounds; any other type, here 34 (BounceX), works on
        // X.
        float& pos = (type == 26) ? r.Y : r.X;
        // BounceY with bounce 5, lo 100, hi 400 and BounceDown true starts at Y = 100 with ThrustY
        // = 5 and BounceMode 1; with BounceDown false it starts at Y = 400 with ThrustY = -5 and
        // BounceMode 0.
        pos = towardFar ? lo : hi;
        if (type == 26) {
            r.ThrustY = thrust;
            r.YMin = lo;
            r.YMax = hi;
        } else {
            r.ThrustX = thrust;
            r.XMin = lo;
            r.XMax = hi;
        }
        r.BounceMode = towardFar ? 1.0f : 0.0f;
        r.DirectionCode = DirectionCodeFromMove(0, 0);
        r.MoveTimer = length;
        r.EngineType = type;
    });
}

void StartRepeat(int32_t sprite, int32_t type, float xDir, float yDir, float xMin, float yMin, float xMax,
                 float yMax, bool wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Repeat movements get a timer of 0.
        StartStraight(r, type, xDir, yDir, xMin, yMin, xMax, yMax, 0);
        r.RepeatWrap = wrap;
    });
}

// The accelerating pursuits: current speed, acceleration and limit of each axis.
void StartPursuit(SpriteRecord& r, int32_t type, int32_t target, float xStart, float xAccel, float xMax,
                  float yStart, float yAccel, float yMax) {
    r.TargetSprite = target;
    // Param1..3 hold the X speed now, its step and its limit, and Param4..6 the same for Y; TrackI
    // starts both speeds at 0.
    r.Param1 = xStart;
    r.Param2 = xAccel;
    r.Param3 = xMax;
    r.Param4 = yStart;
    r.Param5 = yAccel;
    r.Param6 = yMax;
    r.EngineType = type;
}

// The chases with a wobble: speed, wobble accelerations and limits; the wobbles start at 0.
void StartWobblyChase(SpriteRecord& r, int32_t type, float velocity, float xDiff, float yDiff, float maxXDiff,
                      float maxYDiff, float xMin, float yMin, float xMax, float yMax, float length, bool wrap) {
    r.Param1 = velocity;
    r.Param2 = xDiff;
    r.Param3 = maxXDiff;
    r.Param4 = yDiff;
    r.Param5 = maxYDiff;
    // Param6 and Param7 are the current wobbles of X and Y, reset so that each chase starts
    // without a wobble.
    r.Param6 = r.Param7 = 0;
    SetBounds(r, xMin, yMin, xMax, yMax);
    r.MoveTimer = length;
    r.Option3 = wrap;
    r.EngineType = type;
}

// Behaviours without a start angle start just short of 3 pi / 2: above the centre.
constexpr float kAngleAbove = 4.7f;

void StartCircle(SpriteRecord& r, int32_t type, float radius, float speed, float angle, int32_t side, float length) {
    r.OrbitRadius = radius;
    r.OrbitSpeed = speed;
    r.OrbitAngle = angle;
    r.OrbitSide = side;
    r.MoveTimer = length;
    r.EngineType = type;
}

// A centre coordinate of -10000 or less stands for the sprite's own.
void SetStillCentre(SpriteRecord& r, float x, float y) {
    // The test is "-10000 or less", so -9999 is used as a real coordinate. OrbitStill instead
    // treats 0 as the sprite's own position.
    r.CentreX = (x <= -10000) ? r.X : x;
    r.CentreY = (y <= -10000) ? r.Y : y;
}

void StartWave(SpriteRecord& r, int32_t type, float xDir, float yDir, float radius, float speed, float xMin,
               float yMin, float xMax, float yMax, bool sideFlag, float length, float angle) {
    StartCircle(r, type, radius, speed, angle, sideFlag ? 1 : -1, length);
    // YCos waves swing across X around CentreX; XSin waves across Y around CentreY.
    if (type == 7 || type == 30 || type == 33) {
        // Types 7, 30 and 33 are YCos, YCosRepeat and YCosYThrust; the XSin types 12 and 31 take
        // the other branch.
        r.CentreX = r.X;
    } else {
        r.CentreY = r.Y;
    }
    r.XDir = xDir;
    r.YDir = yDir;
    SetBounds(r, xMin, yMin, xMax, yMax);
    r.DirectionCode = DirectionCodeFromMove(xDir, yDir);
}

void StartLatch(SpriteRecord& r, int32_t type, int32_t target, float xOffset, float yOffset, float length) {
    r.LatchSprite = target;
    r.LatchXOffset = xOffset;
    r.LatchYOffset = yOffset;
    r.MoveTimer = length;
    r.EngineType = type;
}

void StartBillboard(SpriteRecord& r, int32_t type, float xDir, float yDir, float thrustX, float thrustY, float line,
                    float holdTime) {
    r.XDir = xDir;
    r.YDir = yDir;
    r.Param1 = thrustX;
    r.Param2 = thrustY;
    r.Param3 = line;
    r.HoldTimer = 0;
    r.MoveTimer = holdTime;
    r.EndFlag = 0;
    r.BillboardWaiting = false;
    r.DirectionCode = DirectionCodeFromMove(xDir, yDir);
    r.EngineType = type;
}

// Where a frame move starts and how it goes: the corner, the first edge's direction code, and
// the turn at each corner (+2 clockwise, -2 counter-clockwise), by FrameMoveStartDirection.
struct FrameStart {
    bool right, bottom;
    int32_t dir, turn;
};
// Indexed by FrameMoveStartDirection 0..7: for example, entry 2 starts at the left bottom corner
// (XMin, YMax) on direction code 0 and turns +2 at each corner.
constexpr FrameStart kFrameStarts[8] = {
    {true, true, 0, -2},  {true, true, 6, 2},   {false, true, 0, 2},  {false, true, 2, -2},
    {false, false, 4, -2}, {false, false, 2, 2}, {true, false, 4, 2},  {true, false, 6, -2},
};

void StartPath(SpriteRecord& r, int32_t type, int32_t index, float speed, bool repeat, bool leaveOn) {
    r.SplineIndex = index;
    r.SplineSpeed = speed;
    r.Repeat = repeat;
    r.LeaveOn = leaveOn;
    // Segment 1 at T 0, so a sprite that already followed a path starts over from its first
    // segment.
    r.SplineSegment = 1;
    r.SplineT = 0;
    r.EngineType = type;
}

// The path of a table that a behaviour is to follow, or nullptr (logged) when it has no points.
const SpritePath* PathToFollow(const Table<SpritePath>& table, int32_t index, const std::string& operation) {
    // find gives nullptr for an index not in the table, and that case is logged the same way as an
    // empty path.
    const SpritePath* path = table.find(index);
    if (path && !path->Points.empty()) return path;
    LogError(operation, {"Index=" + std::to_string(index), "The path has no points."});
    return nullptr;
}

void StartScaling(SpriteScalingEffect& e, float& value, float startingScale, float dir, float min,
                  float max, float length, int32_t style, bool enabled) {
    // A starting value of -1 or less keeps the current scale; the distance styles pass -1 for that
    // reason.
    if (startingScale > -1) value = startingScale;
    e.Dir = dir;
    e.Min = min;
    e.Max = max;
    e.Length = length;
    e.Style = style;
    // Param1 is reset to 0 here, so callers that keep data in Param1 must write it after this
    // call.
    e.Param1 = 0;
    e.On = enabled;
}

void StartRotating(SpriteRecord& r, float startingRotate, float dir, float min, float max, float length,
                   int32_t style, bool enabled) {
    if (startingRotate > -1) r.Rotate = startingRotate;
    r.RotateDir = dir;
    // Limits are clamped into 0..719: a max of 1000 becomes 719 and a min of -5 becomes 0.
    r.RotateMin = std::max(min, 0.0f);
    r.RotateMax = std::min(max, 719.0f);
    r.RotateLength = length;
    r.RotateStyle = style;
    r.RotatingOn = enabled;
}

}  // namespace

void SpriteEngine::Shake(int32_t sprite, float Velocity, float Speed, float length) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    r->ShakeRadius = Velocity;
    r->ShakeInterval = Speed;
    r->ShakeTimeLeft = length;
    // ShakeTimer starts at 0 while ShakeTimeLeft holds the length.
    r->ShakeTimer = 0;
    r->ShakeOn = true;
}

// ---- Alpha fades and flashes --------------------------------------------------------------------

void SpriteEngine::SetAlphaFading(int32_t sprite, float StartingAlpha, float StartingDir, float min, float max,
                                  float length, float Style, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // A starting alpha of -1 or less keeps the current alpha.
        if (StartingAlpha > -1) r.Alpha = StartingAlpha;
        r.AlphaMax = std::min(max, 255.0f);
        r.AlphaDir = StartingDir;
        r.AlphaMin = std::max(min, 0.0f);
        r.AlphaLength = length;
        // Style is rounded half to even: 8.5 gives 8 and 9.5 gives 10.
        r.AlphaStyle = RoundHalfEven(Style);
        r.AlphaFadeOn = Enabled;
    });
}

void SpriteEngine::SetFadeIn(int32_t sprite, float Speed, float TargetAlpha, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.AlphaMax = TargetAlpha;
        r.AlphaDir = Speed;
        // Fading in always starts from fully transparent, toward TargetAlpha, with style 11.
        r.Alpha = 0;
        r.AlphaStyle = 11;
        r.AlphaFadeOn = Enabled;
    });
}

void SpriteEngine::SetFadeOff(int32_t sprite, float Speed, bool /*Enabled*/) {
    // Starts fully opaque and falls by Speed toward 0 with style 8, no length, and is always
    // switched on.
    SetAlphaFading(sprite, 255, -Speed, 0, 255, 0, 8, true);
}

void SpriteEngine::SetFadeOnFadeOff(int32_t sprite, float Speed, float HoldTime, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.AlphaLength = HoldTime;
        r.AlphaDir = Speed;
        r.Alpha = 0;
        // Style 10 keeps its phase in AlphaMin instead of a lower bound.
        r.AlphaMin = 0;  // phase 0: fading on
        r.AlphaStyle = 10;
        r.AlphaFadeOn = Enabled;
    });
}

void SpriteEngine::SetAlphaFlash(int32_t sprite, float R, float G, float B, float Speed, float /*Alpha*/) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // The base colours are saved in the Flash fields before the flash colour is written over
        // Red / Green / Blue.
        r.FlashRed = r.BaseRed;
        r.FlashGreen = r.BaseGreen;
        r.FlashBlue = r.BaseBlue;
        r.Red = R;
        r.Green = G;
        r.Blue = B;
        r.Alpha = 255;
        r.AlphaFadeOn = true;
        r.AlphaStyle = 9;
        r.AlphaDir = Speed;
    });
}

bool SpriteEngine::IsAlphaFading(int32_t sprite) const {
    return ReadSprite<bool>(sprite, [](const SpriteRecord& r) { return r.AlphaFadeOn; });
}

// ---- The behaviour and its start delay -------------------------------------------------------

int32_t SpriteEngine::Delay(int32_t sprite) const {
    return ReadSprite<int32_t>(sprite, [](const SpriteRecord& r) { return r.EngineDelay; });
}

void SpriteEngine::Delay(int32_t sprite, int32_t value) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // A delay of 0 or less cancels a pending delay and leaves On as it is.
        if (value <= 0) {
            r.EngineTypeAfterDelay = 0;
            r.EngineDelay = 0;
            return;
        }
        // Copies the behaviour already set, so Delay must be called after the behaviour start:
        // Move and then Delay(500) hides the sprite and keeps the move for after the delay.
        r.EngineTypeAfterDelay = r.EngineType;
        r.On = 0;
        r.EngineDelay = value;
    });
}

int32_t SpriteEngine::GetEngineType(int32_t sprite) const {
    return ReadSprite<int32_t>(sprite, [](const SpriteRecord& r) { return r.EngineType; });
}

bool SpriteEngine::IsMoving(int32_t sprite) const {
    return ReadSprite<bool>(sprite, [](const SpriteRecord& r) { return r.EngineType > 0; });
}

void SpriteEngine::PauseMovement(int32_t sprite) {
    WriteSprite(sprite, [](SpriteRecord& r) {
        // A second pause with no type written since would store its 0 and lose the paused behaviour.
        if (r.EngineType.Paused()) return;
        // Saved only on the first pause, so ResumeMovement always restores the behaviour running
        // before it.
        r.SavedEngineType = r.EngineType;
        r.EngineType.Pause();
    });
}

void SpriteEngine::ResumeMovement(int32_t sprite) {
    // Nothing is checked: the type saved by the last PauseMovement is restored as it is.
    WriteSprite(sprite, [](SpriteRecord& r) { r.EngineType = r.SavedEngineType; });
}

void SpriteEngine::TurnOffMovement(int32_t sprite) {
    WriteSprite(sprite, [](SpriteRecord& r) { r.EngineType = 0; });
}

bool SpriteEngine::IsAnyOfTheseDelaying(int32_t StartSprite, int32_t EndSprite) const {
    return AnyInRange(StartSprite, EndSprite, [](const SpriteRecord& r) { return r.EngineDelay > 0; });
}

bool SpriteEngine::IsAnyOfTheseOnOrDelaying(int32_t StartSprite, int32_t EndSprite) const {
    return AnyInRange(StartSprite, EndSprite,
                      [](const SpriteRecord& r) { return r.On > 0 || r.EngineDelay > 0; });
}

PLMXY SpriteEngine::GetMoveDirection(int32_t sprite) const {
    return ReadSprite<PLMXY>(sprite, [](const SpriteRecord& r) { return PLMXY{r.XDir, r.YDir}; });
}

void SpriteEngine::SetMiscAddXY(float DirX, float DirY) {
    // Engine-wide values, shared by every sprite instead of stored in one row.
    State().MiscAddX = DirX;
    State().MiscAddY = DirY;
}

// ---- Straight movement, bounds, bouncing and wrapping ----------------------------------------

void SpriteEngine::Move(int32_t sprite, float XDir, float YDir, float XMin, float YMin, float XMax, float YMax,
                        float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartStraight(r, 1, XDir, YDir, XMin, YMin, XMax, YMax, length);
        // Cleared here, whereas StartShot sets it to 1.
        r.OffWhenTimedMoveEnds = 0;
    });
}

float SpriteEngine::Shoot(int32_t sprite, float Angle, float Velocity, float XMin, float YMin, float XMax, float YMax,
                          float length, float Diff) {
    return StartShot(sprite, Angle, Velocity, XMin, YMin, XMax, YMax, length, Diff);
}

float SpriteEngine::ShootSprite(int32_t sprite, int32_t SpriteToShoot, float Velocity, float XMin, float YMin,
                                float XMax, float YMax, float length, float Diff) {
    const SpriteRecord* r = SpriteRow(sprite);
    if (!r) return 0;
    const PLMXY a = SpriteCentre(*r);
    // The angle is measured from this sprite's centre to the target sprite's centre, then passed
    // on like Shoot's Angle, with the spread added.
    const PLMXY b = SpriteCentre(State().SpriteTable(SpriteToShoot));
    return StartShot(sprite, AngleBetweenPoints(a.X, a.Y, b.X, b.Y), Velocity, XMin, YMin, XMax, YMax, length, Diff);
}

void SpriteEngine::Pong(int32_t sprite, float XDir, float YDir, float XMin, float YMin, float XMax, float YMax,
                        float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) { StartStraight(r, 2, XDir, YDir, XMin, YMin, XMax, YMax, length); });
}

void SpriteEngine::MoveToXY(int32_t sprite, float XPos, float Ypos, float Velocity) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.TargetX = XPos;
        r.TargetY = Ypos;
        r.MoveToSpeed = Velocity;
        // Uses the velocity the sprite already has, not the direction to the target point.
        r.DirectionCode = DirectionCodeFromMove(r.XDir, r.YDir);
        r.EngineType = 10;
    });
}

void SpriteEngine::Thrust(int32_t sprite, float StartXThrust, float StartYThrust, float ThrustXSpeed,
                          float ThrustYSpeed, float XMin, float YMin, float XMax, float YMax, float length) {
    // Types 14 (Thrust), 18 (YBounce) and 19 (XBounce) share StartThrust and differ only in the
    // type number.
    StartThrust(sprite, 14, StartXThrust, StartYThrust, ThrustXSpeed, ThrustYSpeed, XMin, YMin, XMax, YMax, length);
}

void SpriteEngine::YBounce(int32_t sprite, float StartXThrust, float StartYThrust, float ThrustXSpeed,
                           float ThrustYSpeed, float XMin, float YMin, float XMax, float YMax, float length) {
    StartThrust(sprite, 18, StartXThrust, StartYThrust, ThrustXSpeed, ThrustYSpeed, XMin, YMin, XMax, YMax, length);
}

void SpriteEngine::XBounce(int32_t sprite, float StartXThrust, float StartYThrust, float ThrustXSpeed,
                           float ThrustYSpeed, float XMin, float YMin, float XMax, float YMax, float length) {
    StartThrust(sprite, 19, StartXThrust, StartYThrust, ThrustXSpeed, ThrustYSpeed, XMin, YMin, XMax, YMax, length);
}

void SpriteEngine::Wrap(int32_t sprite, float XDir, float YDir, float XMin, float YMin, float XMax, float YMax,
                        float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) { StartStraight(r, 25, XDir, YDir, XMin, YMin, XMax, YMax, length); });
}

void SpriteEngine::BounceY(int32_t sprite, float YBounce, float YMin, float YMax, bool BounceDown, float length) {
    StartBounce(sprite, 26, YBounce, YMin, YMax, BounceDown, length);
}

void SpriteEngine::BounceX(int32_t sprite, float XBounce, float XMin, float XMax, bool BounceRight, float length) {
    StartBounce(sprite, 34, XBounce, XMin, XMax, BounceRight, length);
}

void SpriteEngine::MoveYRepeat(int32_t sprite, float XDir, float YDir, float XMin, float YMin, float XMax,
                               float YMax, bool Wrap) {
    StartRepeat(sprite, 28, XDir, YDir, XMin, YMin, XMax, YMax, Wrap);
}

void SpriteEngine::MoveXRepeat(int32_t sprite, float XDir, float YDir, float XMin, float YMin, float XMax,
                               float YMax, bool Wrap) {
    StartRepeat(sprite, 29, XDir, YDir, XMin, YMin, XMax, YMax, Wrap);
}

void SpriteEngine::JumpAndMove(int32_t sprite, float XDir, float StartYThrust, float ThrustYSpeed, float YLandon,
                               float XDirAfterJump, float YDirAfterJump, float XMinAfterJump, float YMinAfterJump,
                               float XMaxAfterJump, float YMaxAfterJump) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.XDir = XDir;
        // The start thrust is the first vertical speed, and ThrustY its change; YMax is the line
        // to land on.
        r.YDir = StartYThrust;
        r.ThrustY = ThrustYSpeed;
        r.YMax = YLandon;
        // The after-jump fields are stored now and used in the behaviour's later phase.
        r.XDirAfterJump = XDirAfterJump;
        r.YDirAfterJump = YDirAfterJump;
        r.XMinAfterJump = XMinAfterJump;
        r.YMinAfterJump = YMinAfterJump;
        r.XMaxAfterJump = XMaxAfterJump;
        r.YMaxAfterJump = YMaxAfterJump;
        // Computed from XDir and the start thrust written just above.
        r.DirectionCode = DirectionCodeFromMove(r.XDir, r.YDir);
        r.EngineType = 36;
    });
}

void SpriteEngine::Throttle(int32_t sprite, float StartXSpeed, float XSpeed, float XSpeedMin, float XSpeedMax,
                            float StartYspeed, float YSpeed, float YSpeedMin, float YSpeedMax, float XMin, float YMin,
                            float XMax, float YMax, float length, bool Wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.ThrustX = XSpeed;
        r.ThrustY = YSpeed;
        // Param1..4 hold the X speed limits and then the Y speed limits, and Option3 the wrap
        // flag.
        r.Param1 = XSpeedMin;
        r.Param2 = XSpeedMax;
        r.Param3 = YSpeedMin;
        r.Param4 = YSpeedMax;
        r.Option3 = Wrap;
        StartStraight(r, 38, StartXSpeed, StartYspeed, XMin, YMin, XMax, YMax, length);
    });
}

// ---- Tracking and chasing --------------------------------------------------------------------

void SpriteEngine::Track(int32_t sprite, int32_t SpriteToTrack, float XDir, float YDir, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Track keeps no bounds; only the target, the speeds and the timer are set.
        r.TargetSprite = SpriteToTrack;
        r.XDir = XDir;
        r.YDir = YDir;
        r.MoveTimer = length;
        r.EngineType = 3;
    });
}

void SpriteEngine::TrackI(int32_t sprite, int32_t SpriteToTrack, float XSpeed, float XSpeedMax, float YSpeed,
                          float YSpeedMax, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Both current speeds start at 0, so the pursuit speeds up from rest.
        StartPursuit(r, 11, SpriteToTrack, 0, XSpeed, XSpeedMax, 0, YSpeed, YSpeedMax);
        r.MoveTimer = length;
    });
}

void SpriteEngine::TrackIWrap(int32_t sprite, int32_t SpriteToTrack, float XSpeedStart, float XSpeed,
                              float XSpeedMax, float YSpeedStart, float YSpeed, float YSpeedMax, float XMin,
                              float YMin, float XMax, float YMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Takes explicit start speeds and bounds; MoveTimer is not written here, and neither is it
        // in TrackIBoundry.
        StartPursuit(r, 5, SpriteToTrack, XSpeedStart, XSpeed, XSpeedMax, YSpeedStart, YSpeed, YSpeedMax);
        SetBounds(r, XMin, YMin, XMax, YMax);
    });
}

void SpriteEngine::TrackIBoundry(int32_t sprite, int32_t SpriteToTrack, float XSpeedStart, float XSpeed,
                                 float XSpeedMax, float YSpeedStart, float YSpeed, float YSpeedMax, float XMin,
                                 float YMin, float XMax, float YMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartPursuit(r, 43, SpriteToTrack, XSpeedStart, XSpeed, XSpeedMax, YSpeedStart, YSpeed, YSpeedMax);
        SetBounds(r, XMin, YMin, XMax, YMax);
    });
}

void SpriteEngine::Chase(int32_t sprite, int32_t SpriteToChase, float Velocity, float XMin, float YMin, float XMax,
                         float YMax, float length, bool TurnOffIfSpriteToChaseIsOff) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.TargetSprite = SpriteToChase;
        r.Param1 = Velocity;
        SetBounds(r, XMin, YMin, XMax, YMax);
        r.MoveTimer = length;
        r.Option1 = TurnOffIfSpriteToChaseIsOff;
        // Param1 holds the velocity, and Option1 whether to stop when the chased sprite is off.
        r.EngineType = 39;
    });
}

void SpriteEngine::ChaseC(int32_t sprite, int32_t SpriteToChase, float Velocity, float XDiffSpeed, float YDiffSpeed,
                          float MaxXDiffSpeed, float MaxYDiffSpeed, float XMin, float YMin, float XMax, float YMax,
                          float length, bool TurnOffIfSpriteToChaseIsOff, bool Wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Types 44 (a sprite) and 45 (a point) share the wobble setup and differ only in their
        // target.
        StartWobblyChase(r, 44, Velocity, XDiffSpeed, YDiffSpeed, MaxXDiffSpeed, MaxYDiffSpeed, XMin, YMin, XMax,
                         YMax, length, Wrap);
        r.TargetSprite = SpriteToChase;
        r.Option1 = TurnOffIfSpriteToChaseIsOff;
    });
}

void SpriteEngine::ChaseCToXY(int32_t sprite, float XPos, float Ypos, float Velocity, float XDiffSpeed,
                              float YDiffSpeed, float MaxXDiffSpeed, float MaxYDiffSpeed, float XMin, float YMin,
                              float XMax, float YMax, float length, bool Wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartWobblyChase(r, 45, Velocity, XDiffSpeed, YDiffSpeed, MaxXDiffSpeed, MaxYDiffSpeed, XMin, YMin, XMax,
                         YMax, length, Wrap);
        r.TargetX = XPos;
        r.TargetY = Ypos;
    });
}

void SpriteEngine::UpdateToXY(int32_t sprite, float XPos, float Ypos) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Changes only the target point, so the running chase keeps its wobble and timer.
        r.TargetX = XPos;
        r.TargetY = Ypos;
    });
}

// ---- Orbits and waves ------------------------------------------------------------------------

void SpriteEngine::Orbit(int32_t sprite, int32_t SpriteToOrbit, float Radius, float OrbitSpeed, float XOffset,
                         float YOffset, float Style, bool OrbitRight, float length, float RadiusGrowth,
                         float RadiusGrowthSpeed, bool TurnOffWhenOrbitedIsOff, float StartAngle) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // The start angle is converted by StartAngleRadians before it is stored; OrbitRight gives
        // side 1.
        StartCircle(r, 4, Radius, OrbitSpeed, StartAngleRadians(StartAngle), OrbitRight ? 1 : -1, length);
        r.TargetSprite = SpriteToOrbit;
        r.OrbitXOffset = XOffset;
        r.OrbitYOffset = YOffset;
        // The style is converted to a whole number and clamped into 0..2, so any larger value
        // gives 2.
        r.OrbitStyle = std::clamp(CLng(Style), 0, 2);
        r.Param5 = RadiusGrowth;
        // RadiusGrowthSpeed is stored twice, in Param6 and in Param7.
        r.Param6 = r.Param7 = RadiusGrowthSpeed;
        r.TurnOffWithTarget = TurnOffWhenOrbitedIsOff;
    });
}

void SpriteEngine::OrbitStill(int32_t sprite, float Radius, float OrbitSpeed, bool OrbitRight, float length,
                              float StartAngle, float XPos, float Ypos) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartCircle(r, 21, Radius, OrbitSpeed, StartAngleRadians(StartAngle), OrbitRight ? 1 : -1, length);
        // A coordinate of exactly 0 means the sprite's own position.
        r.CentreX = (XPos == 0) ? r.X : XPos;
        r.CentreY = (Ypos == 0) ? r.Y : Ypos;
    });
}

void SpriteEngine::OrbitStillX(int32_t sprite, float Radius, float OrbitSpeed, bool OrbitRight, float length,
                               float StartAngle, float XPos, float Ypos) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // The side is the opposite of Orbit's: OrbitRight gives -1 here.
        StartCircle(r, 6, Radius, OrbitSpeed, StartAngleRadians(StartAngle), OrbitRight ? -1 : 1, length);
        SetStillCentre(r, XPos, Ypos);
    });
}

void SpriteEngine::OrbitStillY(int32_t sprite, float Radius, float OrbitSpeed, bool orbitdown, float length,
                               float StartAngle, float XPos, float Ypos) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartCircle(r, 20, Radius, OrbitSpeed, StartAngleRadians(StartAngle), orbitdown ? 1 : -1, length);
        SetStillCentre(r, XPos, Ypos);
    });
}

void SpriteEngine::OrbitMove(int32_t sprite, float Radius, float OrbitSpeed, float XDir, float YDir, float XMin,
                             float YMin, float XMax, float YMax, bool OrbitRight, float RadiusGrowthSpeed,
                             float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // With no start angle, it starts at kAngleAbove, centred on the sprite's current position.
        StartCircle(r, 22, Radius, OrbitSpeed, kAngleAbove, OrbitRight ? 1 : -1, length);
        r.CentreX = r.X;
        r.CentreY = r.Y;
        r.Param1 = RadiusGrowthSpeed;
        r.XDir = XDir;
        r.YDir = YDir;
        SetBounds(r, XMin, YMin, XMax, YMax);
    });
}

void SpriteEngine::OrbitMoveXY(int32_t sprite, float Radius, float OrbitSpeed, float XDir, float YDir, float XMin,
                               float YMin, float XMax, float YMax, bool OrbitRight, float length, bool Wrap,
                               float RandomMovementLengthMin, float RandomMovementLengthMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartCircle(r, 42, Radius, OrbitSpeed, kAngleAbove, OrbitRight ? 1 : -1, length);
        r.XDir = XDir;
        r.YDir = YDir;
        SetBounds(r, XMin, YMin, XMax, YMax);
        r.Option3 = Wrap;
        // A positive minimum picks a first random movement length in Param1 and keeps the range in
        // Param2 / Param3; otherwise Param1 is 0.
        if (RandomMovementLengthMin > 0) {
            r.Param1 = RandomWhole(RandomMovementLengthMin, RandomMovementLengthMax);
            r.Param2 = RandomMovementLengthMin;
            r.Param3 = RandomMovementLengthMax;
        } else {
            r.Param1 = 0;
        }
    });
}

void SpriteEngine::YCos(int32_t sprite, float YDir, float Radius, float RotateSpeed, float XMin, float YMin,
                        float XMax, float YMax, bool StartRight, float length, float StartAngle) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // YCos has no sideways velocity: XDir is 0, and the sprite swings across X around its
        // current X.
        StartWave(r, 7, 0, YDir, Radius, RotateSpeed, XMin, YMin, XMax, YMax, StartRight, length,
                  StartAngleRadians(StartAngle));
    });
}

void SpriteEngine::XSin(int32_t sprite, float XDir, float Radius, float RotateSpeed, float XMin, float YMin,
                        float XMax, float YMax, bool StartDown, float length, float StartAngle) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // XSin has no vertical velocity: YDir is 0, and the sprite swings across Y around its
        // current Y.
        StartWave(r, 12, XDir, 0, Radius, RotateSpeed, XMin, YMin, XMax, YMax, StartDown, length,
                  StartAngleRadians(StartAngle));
    });
}

void SpriteEngine::YCosRepeat(int32_t sprite, float YDir, float Radius, float RotateSpeed, float XMin, float YMin,
                              float XMax, float YMax, bool StartDown, bool Wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Repeat waves have no timer and start at kAngleAbove; Option3 holds the wrap flag.
        StartWave(r, 30, 0, YDir, Radius, RotateSpeed, XMin, YMin, XMax, YMax, StartDown, 0, kAngleAbove);
        r.Option3 = Wrap;
    });
}

void SpriteEngine::XSinRepeat(int32_t sprite, float XDir, float Radius, float RotateSpeed, float XMin, float YMin,
                              float XMax, float YMax, bool StartDown, bool Wrap) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartWave(r, 31, XDir, 0, Radius, RotateSpeed, XMin, YMin, XMax, YMax, StartDown, 0, kAngleAbove);
        r.Option3 = Wrap;
    });
}

void SpriteEngine::YCosYThrust(int32_t sprite, float YDir, float ythrust, float Radius, float RotateSpeed,
                               float XMin, float YMin, float XMax, float YMax, bool StartRight, float length,
                               float StartAngle) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartWave(r, 33, 0, YDir, Radius, RotateSpeed, XMin, YMin, XMax, YMax, StartRight, length,
                  StartAngleRadians(StartAngle));
        // Param1 holds the vertical thrust added to the wave.
        r.Param1 = ythrust;
    });
}

float SpriteEngine::OrbitRadius(int32_t sprite) const {
    return ReadSprite<float>(sprite, [](const SpriteRecord& r) { return r.OrbitRadius; });
}

void SpriteEngine::OrbitRadius(int32_t sprite, float value) {
    WriteSprite(sprite, [&](SpriteRecord& r) { r.OrbitRadius = value; });
}

float SpriteEngine::OrbitRadiusSpeed(int32_t sprite) const {
    // Reads OrbitSpeed, the field that the orbit and wave starts fill from OrbitSpeed or
    // RotateSpeed.
    return ReadSprite<float>(sprite, [](const SpriteRecord& r) { return r.OrbitSpeed; });
}

void SpriteEngine::OrbitRadiusSpeed(int32_t sprite, float value) {
    WriteSprite(sprite, [&](SpriteRecord& r) { r.OrbitSpeed = value; });
}

// ---- Latching and billboards -----------------------------------------------------------------

void SpriteEngine::Latch(int32_t sprite, int32_t SpriteToLatchOn, float XOffset, float YOffset, float length) {
    // Type 8 stores the offsets as given.
    WriteSprite(sprite, [&](SpriteRecord& r) { StartLatch(r, 8, SpriteToLatchOn, XOffset, YOffset, length); });
}

void SpriteEngine::LatchMove(int32_t sprite, float XDir, float YDir, int32_t SpriteToLatchOn, float XOffset,
                             float YOffset, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartLatch(r, 37, SpriteToLatchOn, XOffset, YOffset, length);
        r.XDir = XDir;
        r.YDir = YDir;
        // The centre is reset to 0 for the latched movement.
        r.CentreX = r.CentreY = 0;
        r.DirectionCode = DirectionCodeFromMove(XDir, YDir);
    });
}

void SpriteEngine::LatchRotate(int32_t sprite, int32_t SpriteToLatchOn, float XOffset, float YOffset,
                               bool RotateSprite, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Stored negated: a positive XOffset lands on the latched sprite's right-hand side.
        StartLatch(r, 40, SpriteToLatchOn, -XOffset, YOffset, length);
        // Param1 is 1 when the sprite is to turn with the one it is latched to.
        r.Param1 = RotateSprite ? 1.0f : 0.0f;
    });
}

void SpriteEngine::BillboardX(int32_t sprite, float XDir, float YDir, float ThrustXSpeed, float ThrustYSpeed,
                              float Xtarget, float TargetDelay, float XMin, float XMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Type 17 bounds only X; BillboardY (type 13) bounds only Y. The hold timer, end flag and
        // waiting flag are all reset.
        StartBillboard(r, 17, XDir, YDir, ThrustXSpeed, ThrustYSpeed, Xtarget, TargetDelay);
        r.XMin = XMin;
        r.XMax = XMax;
    });
}

void SpriteEngine::BillboardY(int32_t sprite, float XDir, float YDir, float ThrustXSpeed, float ThrustYSpeed,
                              float Ytarget, float TargetDelay, float YMin, float YMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartBillboard(r, 13, XDir, YDir, ThrustXSpeed, ThrustYSpeed, Ytarget, TargetDelay);
        r.YMin = YMin;
        r.YMax = YMax;
    });
}

bool SpriteEngine::IsBillboardWaiting(int32_t sprite) const {
    return ReadSprite<bool>(sprite, [](const SpriteRecord& r) { return r.BillboardWaiting; });
}

// ---- Paths -----------------------------------------------------------------------------------

void SpriteEngine::FrameMove(int32_t sprite, float Speed, float XMin, float YMin, float XMax, float YMax,
                             int32_t StartDirection, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        int32_t start = StartDirection;
        // Any start outside 0..7 is replaced by a random one.
        if (start < 0 || start > 7) start = RandomInRange(0, 7);
        const FrameStart& f = kFrameStarts[start];
        SetBounds(r, XMin, YMin, XMax, YMax);
        // The sprite is placed on the start corner: for example, start 0 puts it at (XMax, YMax).
        r.X = f.right ? XMax : XMin;
        r.Y = f.bottom ? YMax : YMin;
        r.FrameMoveStart = start;
        r.Param1 = static_cast<float>(f.dir);
        r.Param2 = static_cast<float>(f.turn);
        r.Param3 = Speed;
        // The direction code times 45 gives the first edge's angle: codes 0, 2, 4 and 6 give 0,
        // 90, 180 and 270.
        DirectionVector(static_cast<float>(f.dir * 45), Speed, r.XDir, r.YDir);
        r.DirectionCode = f.dir;
        r.MoveTimer = length;
        r.EngineType = 9;
    });
}

void SpriteEngine::RoboMove(int32_t sprite, float XStep, float YStep, float Interval, float XMin, float YMin,
                            float XMax, float YMax, float length) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartStraight(r, 27, XStep, YStep, XMin, YMin, XMax, YMax, length);
        // Param1 and Param2 both start at Interval.
        r.Param1 = r.Param2 = Interval;
    });
}

bool SpriteEngine::SplineAdd(int32_t Index, float XPos, float Ypos) {
    // true selects the Splines table and false (as in WayPointAdd) the WayPoints table. At
    // kMaxPathPoints the point is refused and false returned.
    SpritePath* path = PathForWriting(true, Index, "SpriteEngine.SplineAdd");
    if (!path || path->Points.size() >= kMaxPathPoints) return false;
    path->Points.push_back(PLMXY{XPos, Ypos});
    return true;
}

bool SpriteEngine::SplineLoad(int32_t Index, const std::string& FileName) {
    // The path is fetched before the file is read, so a bad index fails without reading anything.
    SpritePath* path = PathForWriting(true, Index, "SpriteEngine.SplineLoad");
    if (!path) return false;
    const std::string full = FilePath(FileName);
    std::string text;
    if (!FileHasData(full) || !ReadWholeFile(full, text, kMaxSplineFileBytes)) {
        LogError("SpriteEngine.SplineLoad", {"Path=" + State().EnginePath, "Filename=" + FileName},
                 {"SplineLoad", 53, "File not found or unreadable"});
        return false;
    }
    std::vector<PLMXY> points;
    int32_t badLine = 0;
    // badLine above 0 names the line that is not a point; otherwise the file parsed but held no
    // points.
    if (!ParseSplineText(text, points, badLine) || points.empty()) {
        LogError("SpriteEngine.SplineLoad",
                 {"Path=" + State().EnginePath, "Filename=" + FileName, "Line=" + std::to_string(badLine)},
                 {"SplineLoad", 13, badLine > 0 ? "Not a point: X,Y expected" : "The file holds no points"});
        return false;
    }
    // The old points are replaced only after the whole file has parsed with at least one point;
    // any failure above leaves them in place.
    path->Points = std::move(points);
    return true;
}

void SpriteEngine::Spline(int32_t sprite, int32_t Index, float Speed, float XOffset, float YOffset, bool Repeat,
                          bool LeaveOn, bool Mirror, bool Flip) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r) return;
    // The path is checked before any field is written, so a missing or empty path leaves the
    // sprite untouched.
    const SpritePath* path = PathToFollow(State().Splines, Index, "SpriteEngine.Spline");
    if (!path) return;
    r->SplineXOffset = XOffset;
    r->SplineYOffset = YOffset;
    r->SplineMirror = Mirror;
    r->SplineFlip = Flip;
    // One segment fewer than points: 5 points give a last segment of 4.
    r->SplineLastSegment = static_cast<int32_t>(path->Points.size()) - 1;
    StartPath(*r, 41, Index, Speed, Repeat, LeaveOn);
    // Starts on the first point.
    const PLMXY p = PathPoint(*r, path->Points, 1);
    r->X = p.X;
    r->Y = p.Y;
}

bool SpriteEngine::WayPointAdd(int32_t Index, float XPos, float Ypos) {
    SpritePath* path = PathForWriting(false, Index, "SpriteEngine.WayPointAdd");
    if (!path || path->Points.size() >= kMaxPathPoints) return false;
    path->Points.push_back(PLMXY{XPos, Ypos});
    return true;
}

void SpriteEngine::WayPoint(int32_t sprite, int32_t Index, float Speed, bool Repeat, bool LeaveOn) {
    SpriteRecord* r = SpriteRow(sprite);
    // Unlike Spline, the sprite is not placed on the first point and SplineLastSegment is not
    // written here.
    if (!r || !PathToFollow(State().WayPoints, Index, "SpriteEngine.WayPoint")) return;
    // The points are used as given: no offset, mirror or flip.
    r->SplineXOffset = r->SplineYOffset = 0;
    r->SplineMirror = r->SplineFlip = false;
    StartPath(*r, 46, Index, Speed, Repeat, LeaveOn);
}

// ---- Input-driven behaviours -----------------------------------------------------------------

void SpriteEngine::KeyMove(int32_t sprite, int32_t KeyLeft, int32_t KeyRight, int32_t KeyUp, int32_t KeyDown,
                           float XSpeed, float YSpeed, float XMin, float YMin, float XMax, float YMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.KeyLeft = KeyLeft;
        r.KeyRight = KeyRight;
        r.KeyUp = KeyUp;
        r.KeyDown = KeyDown;
        r.Param1 = XSpeed;
        r.Param2 = YSpeed;
        // The sprite starts still; Param1 / Param2 hold the speeds used while keys are held.
        StartStraight(r, 23, 0, 0, XMin, YMin, XMax, YMax, 0);
    });
}

void SpriteEngine::Mouse(int32_t sprite, float XOffset, float YOffset, float XMin, float YMin, float XMax,
                         float YMax) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.Param1 = XOffset;
        r.Param2 = YOffset;
        // Param1 / Param2 hold the offsets from the mouse position; the velocity is 0.
        StartStraight(r, 32, 0, 0, XMin, YMin, XMax, YMax, 0);
    });
}

void SpriteEngine::Button(int32_t sprite, int32_t XFrameUp, int32_t XFrameOver, int32_t XFrameDown) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Param1..3 hold the frame columns for up, over and down; the state starts up and not
        // clicked.
        r.Param1 = static_cast<float>(XFrameUp);
        r.Param2 = static_cast<float>(XFrameOver);
        r.Param3 = static_cast<float>(XFrameDown);
        r.ButtonState = 0;
        r.ButtonClicked = false;
        r.ButtonUp = true;
        r.ButtonOver = r.ButtonDown = false;
        r.EngineType = 24;
    });
}

bool SpriteEngine::ButtonClicked(int32_t sprite) {
    SpriteRecord* r = SpriteRow(sprite);
    if (!r || !r->ButtonClicked) return false;
    // Reading clears the click, so a second call gives false until the next click.
    r->ButtonClicked = false;
    return true;
}

// ---- Scaling and rotation effects ------------------------------------------------------------

void SpriteEngine::SetScaling(int32_t sprite, float StartingScale, float StartingDir, float min, float max,
                              float length, float Style, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Style is converted to a whole number before it is stored.
        StartScaling(r.Scaling, r.Scaled, StartingScale, StartingDir, min, max, length, CLng(Style), Enabled);
    });
}

void SpriteEngine::SetXScaling(int32_t sprite, float StartingScale, float StartingDir, float min, float max,
                               float length, float Style, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartScaling(r.XScaling, r.XScaled, StartingScale, StartingDir, min, max, length, CLng(Style), Enabled);
    });
}

void SpriteEngine::SetYScaling(int32_t sprite, float StartingScale, float StartingDir, float min, float max,
                               float length, float Style, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartScaling(r.YScaling, r.YScaled, StartingScale, StartingDir, min, max, length, CLng(Style), Enabled);
    });
}

void SpriteEngine::SetScalingInAndOut(int32_t sprite, float StartingScale, float StartingDir, float min, float max,
                                      bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Style 10 with no length.
        StartScaling(r.Scaling, r.Scaled, StartingScale, StartingDir, min, max, 0, 10, Enabled);
    });
}

void SpriteEngine::SetScalingXYDistance(int32_t sprite, float XPos, float Ypos, float MinDistance, float MaxDistance,
                                        float MinScale, float MaxScale, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartScaling(r.Scaling, r.Scaled, -1, 0, MinScale, MaxScale, 0, 11, Enabled);
        // Written after StartScaling, which resets Param1 to 0.
        r.Scaling.Param1 = XPos;
        r.Scaling.Param2 = Ypos;
        r.Scaling.MinDistance = MinDistance;
        r.Scaling.MaxDistance = MaxDistance;
    });
}

void SpriteEngine::SetScalingSpriteDistance(int32_t sprite, int32_t SpriteToMeasure, float MinDistance,
                                            float MaxDistance, float MinScale, float MaxScale, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // Style 12 measures from sprite SpriteToMeasure; the current scale is kept.
        StartScaling(r.Scaling, r.Scaled, -1, 0, MinScale, MaxScale, 0, 12, Enabled);
        r.Scaling.Target = SpriteToMeasure;
        r.Scaling.MinDistance = MinDistance;
        r.Scaling.MaxDistance = MaxDistance;
    });
}

bool SpriteEngine::IsScaling(int32_t sprite) const {
    return ReadSprite<bool>(sprite, [](const SpriteRecord& r) { return r.Scaling.On; });
}

void SpriteEngine::SetRotating(int32_t sprite, float StartingRotate, float StartingDir, float min, float max,
                               float length, float Style, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        StartRotating(r, StartingRotate, StartingDir, min, max, length, CLng(Style), Enabled);
    });
}

void SpriteEngine::SetRotatingRandom(int32_t sprite, float StartingRotate, float MinSpeed, float MaxSpeed, float min,
                                     float max, float ChangeInterval, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // The first speed is MinSpeed + RandomNumber() * (MaxSpeed - MinSpeed): with min 2, max 6
        // and a draw of 0.25 it is 3. ChangeInterval is stored both as the length and as
        // RotateStep.
        StartRotating(r, StartingRotate, MinSpeed + RandomNumber() * (MaxSpeed - MinSpeed), min, max, ChangeInterval,
                      9, Enabled);
        r.RotateSpeedMin = MinSpeed;
        r.RotateSpeedMax = MaxSpeed;
        r.RotateStep = ChangeInterval;
    });
}

void SpriteEngine::SetRotateToSprite(int32_t sprite, int32_t SpriteToRotateTo, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.RotateTarget = SpriteToRotateTo;
        // Styles 10, 11 and 12 set only the style, target and flag; the speed and limits stay as
        // they were.
        r.RotateStyle = 10;
        r.RotatingOn = Enabled;
    });
}

void SpriteEngine::SetRotateWithSprite(int32_t sprite, int32_t SpriteToRotateWith, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        r.RotateTarget = SpriteToRotateWith;
        r.RotateStyle = 11;
        r.RotatingOn = Enabled;
    });
}

void SpriteEngine::SetRotateToDirection(int32_t sprite, bool Enabled) {
    WriteSprite(sprite, [&](SpriteRecord& r) {
        // The current position is stored as the last one, so the first direction is measured from
        // where the sprite is now.
        r.RotateLastX = r.X;
        r.RotateLastY = r.Y;
        r.RotateStyle = 12;
        r.RotatingOn = Enabled;
    });
}

bool SpriteEngine::IsRotating(int32_t sprite) const {
    return ReadSprite<bool>(sprite, [](const SpriteRecord& r) { return r.RotatingOn; });
}

}  // namespace plm

#include "core/AngleProcs.h"

#include <algorithm>
#include <cmath>

#include "common/Convert.h"
#include "core/EngineState.h"

namespace plm {

void BuildAngleTables() {
    EngineState& s = State();
    for (int i = 0; i <= 720; ++i) {
        int deg = ModPositive(360 - Mod(i, 360), 360);
        s.DegreeToRadTable[i] = static_cast<float>(deg) * s.Pi / 180.0f;
        // Non-negative, so every entry indexes DegreeToRadTable.
        s.DegreeToMathTable[i] = static_cast<float>(ModPositive(90 - i, 360));
        s.AngleWrapTable[i] = Mod(i, 360);
    }
    for (int a = 0; a <= 360; ++a) s.AngleToDirectionTable[a] = Mod(IntDiv(a + 22, 45), 8);
}

float AngleBetweenPoints(float x1, float y1, float x2, float y2) {
    // The radian angle is narrowed to single precision and turned into degrees in single
    // precision with the single Pi. That absorbs the noise a direction vector leaves on the other
    // axis (a heading of 90 becomes 89.9999999 in double and would floor to 89), and since the
    // quarter turns are built from the same Pi, axes and diagonals land on exact whole degrees.
    const double pi = State().Pi;
    const float dx = x1 - x2;
    const double dy = static_cast<double>(y1) - y2;
    double a;
    if (dx > 0) {
        a = std::atan(dy / dx);
        if (dy < 0) a += 2 * pi;
    } else if (dx == 0) {
        a = (dy > 0) ? pi / 2 : 3 * pi / 2;
    } else {
        a = std::atan(dy / dx) + pi;
    }
    const float rad = static_cast<float>(a);
    int32_t deg = Int(rad * 180.0f / State().Pi) + 270;
    if (deg > 360) deg -= 360;
    return static_cast<float>(deg);
}

int32_t WrapAngle(float angle) {
    float a = std::clamp(std::isnan(angle) ? 0.0f : angle, 0.0f, 720.0f);
    return State().AngleWrapTable[std::clamp(RoundHalfEven(a), 0, 720)];
}

void DirectionVector(float angle, float speed, float& x, float& y) {
    double rad = static_cast<double>(WrapAngle(angle)) * State().Pi / 180.0;
    x = static_cast<float>(speed * std::sin(rad));
    y = static_cast<float>(-speed * std::cos(rad));
}

void DirectionFromAngle(float angle, float speed) {
    EngineState& s = State();
    DirectionVector(angle, speed, s.Rx, s.Ry);
}

}  // namespace plm

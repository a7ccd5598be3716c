#pragma once
// Vectors and overlap tests: distances and the box and circle overlaps of collisions and zones,
// and the 2-D and 3-D vectors in screen pixels of the drawing primitives (shapes, textured quads).
#include <cmath>

#include "platform/GraphicsDevice.h"

namespace plm {

float PointDistance(float x1, float y1, float x2, float y2);
bool CirclesOverlap(float x1, float y1, float r1, float x2, float y2, float r2);
bool CircleOverlapsBox(float cx, float cy, float radius, float bx, float by, float bw, float bh);
// Whole-pixel box overlap: each box covers position .. position + size - 1; touching counts.
bool BoxesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2);

using Vec2 = platform::Vec2;

struct Vec3 {
    float x = 0, y = 0, z = 0;
};

inline Vec2 Vec2Add(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }

// a + (b - a) t: t = 0 gives a, t = 1 gives b.
inline Vec2 Vec2Lerp(Vec2 a, Vec2 b, float t) { return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)}; }

// The unit vector along v; the zero vector stays zero (it has no direction to keep).
inline Vec2 Vec2Normalize(Vec2 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y);
    if (!(len > 0)) return {0, 0};
    return {v.x / len, v.y / len};
}

inline Vec3 Vec3Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline Vec3 Vec3Subtract(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }

inline Vec3 Vec3Lerp(Vec3 a, Vec3 b, float t) {
    return {a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), a.z + t * (b.z - a.z)};
}

// The unit vector along v; the zero vector stays zero.
inline Vec3 Vec3Normalize(Vec3 v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (!(len > 0)) return {0, 0, 0};
    return {v.x / len, v.y / len, v.z / len};
}

}  // namespace plm

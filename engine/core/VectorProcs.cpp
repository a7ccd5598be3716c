/*
 * Distance and overlap tests for collisions. The circle tests reuse PointDistance, and the box
 * test only compares edges.
 */
#include "core/VectorProcs.h"

#include <algorithm>

namespace plm {

float PointDistance(float x1, float y1, float x2, float y2) {
    return static_cast<float>(std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1));
}

bool CirclesOverlap(float x1, float y1, float r1, float x2, float y2, float r2) {
    return r1 + r2 >= PointDistance(x1, y1, x2, y2);
}

bool CircleOverlapsBox(float cx, float cy, float radius, float bx, float by, float bw, float bh) {
    // This finds the box point nearest the centre. std::max keeps the upper bound at or above bx,
    // as std::clamp needs, so a negative width shrinks the box to its edge at bx.
    float px = std::clamp(cx, bx, std::max(bx, bx + bw));
    float py = std::clamp(cy, by, std::max(by, by + bh));
    return PointDistance(cx, cy, px, py) <= radius;
}

bool BoxesOverlap(float x1, float y1, float w1, float h1, float x2, float y2, float w2, float h2) {
    return y2 + h2 - 1 >= y1 && y1 + h1 - 1 >= y2 && x2 + w2 - 1 >= x1 && x1 + w1 - 1 >= x2;
}

}  // namespace plm

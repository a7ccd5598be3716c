/*
 * Advances one value effect through the owner's references and turns its limits and timeout into
 * an end result for the owner.
 */
#include "maps/EffectStep.h"

namespace plm {

EffectEnd StepEffectValue(const EffectValue& e, double delta) {
    if (e.Style < 0 || e.Style > 8) return EffectEnd::Running;
    double v = static_cast<double>(e.Value) + static_cast<double>(e.Dir) * delta;
    const double lo = e.Min, hi = e.Max;
    EffectEnd end = EffectEnd::Running;
    switch (e.Style) {
    case 0:
    case 1:
    case 2:
        // Wrapping jumps to the other limit without carrying the overshoot: Min 0, Max 10, Value
        // 9.5, Dir 1 and delta 1 give 10.5, which is stored as 0.
        if (v > hi)
            v = lo;
        else if (v < lo)
            v = hi;
        break;
    case 3:
    case 4:
    case 5:
        // The step is undone and the direction turned.
        if (v > hi || v < lo) {
            e.Dir = -e.Dir;
            v += static_cast<double>(e.Dir) * delta;
        }
        break;
    case 6:
        if (v > hi) {
            v = hi;
            end = EffectEnd::Stopped;
        } else if (v < lo) {
            v = lo;
            end = EffectEnd::Stopped;
        }
        break;
    case 7:
        if (v > hi || v < lo) end = EffectEnd::Reset;
        break;
    default:  // 8
        if (v > hi || v < lo) end = EffectEnd::Removed;
        break;
    }
    e.Value = static_cast<float>(v);
    // The timeout check comes last, so for the timed styles it replaces whatever the limit test
    // reported.
    if (e.Style == 1 || e.Style == 2 || e.Style == 4 || e.Style == 5) {
        e.Length = static_cast<float>(static_cast<double>(e.Length) - delta);
        if (e.Length < 1.0f) end = (e.Style == 1 || e.Style == 4) ? EffectEnd::Reset : EffectEnd::Removed;
    }
    return end;
}

bool StepValueEffect(const EffectValue& e, bool& running, float neutral, double delta) {
    // Only a removal answers false; a stopped, reset or running step keeps the owner's effect in
    // place.
    switch (StepEffectValue(e, delta)) {
    case EffectEnd::Running:
        return true;
    case EffectEnd::Stopped:
        running = false;
        return true;
    case EffectEnd::Reset:
        e.Value = neutral;
        running = false;
        return true;
    case EffectEnd::Removed:
        running = false;
        return false;
    }
    return true;
}

}  // namespace plm

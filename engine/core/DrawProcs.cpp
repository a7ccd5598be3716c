/*
 * Turns draw colours and degree angles into device values using the shared tables, and sends blend
 * factors to the device only when they change.
 */
#include "core/DrawProcs.h"

#include "common/Convert.h"
#include "core/ColorProcs.h"
#include "core/EngineState.h"

namespace plm {

void SetBlend(int32_t src, int32_t dest) {
    EngineState& s = State();
    // After ForgetBlend both caches hold -1, so the next call sends both factors.
    if (src != s.BlendSrcCache) {
        s.BlendSrcCache = src;
        if (s.D3DDevice) s.D3DDevice->SetRenderState(platform::RsSrcBlend, src);
    }
    if (dest != s.BlendDestCache) {
        s.BlendDestCache = dest;
        if (s.D3DDevice) s.D3DDevice->SetRenderState(platform::RsDestBlend, dest);
    }
}

void ForgetBlend() {
    State().BlendSrcCache = -1;
    State().BlendDestCache = -1;
}

// Each component is cut to a whole number with Int before packing, so 127.9 gives 127 rather than
// MakeColorARGB's rounded 128.
uint32_t DrawColor(float alpha, float red, float green, float blue) {
    auto whole = [](float v) { return static_cast<float>(Int(v)); };
    return MakeColorARGB(whole(alpha), whole(red), whole(green), whole(blue));
}

float DegreeToRad(float degrees) {
    const EngineState& s = State();
    int32_t i = Int(degrees);
    const int32_t last = static_cast<int32_t>(s.DegreeToRadTable.size()) - 1;
    // Indices outside 0..last wrap by ModPositive: -10 gives 350, and 725 gives 5.
    if (i < 0 || i > last) i = ModPositive(i, 360);
    return s.DegreeToRadTable[static_cast<size_t>(i)];
}

}  // namespace plm

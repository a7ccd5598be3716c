/*
 * A mixer with no output: opening reports zero latency and starting does nothing, so samples come
 * only from RenderFrames.
 */
#include "platform/test/NullAudio.h"

namespace plm::platform {

NullAudio::~NullAudio() { Free(); }

std::vector<float> NullAudio::RenderFrames(int32_t frames) {
    if (frames <= 0) return {};
    // Two samples per frame; an empty vector means no frames were asked for or Mix failed.
    std::vector<float> out(2 * static_cast<size_t>(frames));
    if (!Mix(out.data(), frames)) return {};
    return out;
}

bool NullAudio::OpenOutput(int32_t, int32_t& latencyMs) {
    latencyMs = 0;
    return true;
}

void NullAudio::StartOutput() {}
void NullAudio::CloseOutput() {}

}  // namespace plm::platform

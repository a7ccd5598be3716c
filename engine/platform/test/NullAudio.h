#pragma once
// The audio layer with no output: it plays nothing and renders the same mix as the device would,
// but only when asked (RenderFrames), so tests can read the samples.
#include <cstdint>
#include <vector>

#include "platform/audio/MixerAudio.h"

namespace plm::platform {

class NullAudio final : public MixerAudio {
public:
    NullAudio() = default;
    ~NullAudio() override;
    NullAudio(const NullAudio&) = delete;
    NullAudio& operator=(const NullAudio&) = delete;

    std::vector<float> RenderFrames(int32_t frames) override;

protected:
    bool OpenOutput(int32_t rate, int32_t& latencyMs) override;
    void StartOutput() override;
    void CloseOutput() override;
};

}  // namespace plm::platform

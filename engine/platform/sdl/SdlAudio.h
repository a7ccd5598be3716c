#pragma once
// The audio layer playing on the SDL audio device: SDL's audio thread asks for the mix as the
// device needs it.
#include <cstdint>

#include "platform/audio/MixerAudio.h"

namespace plm::platform {

class SdlAudio final : public MixerAudio {
public:
    SdlAudio() = default;
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

protected:
    bool OpenOutput(int32_t rate, int32_t& latencyMs) override;
    void StartOutput() override;
    void CloseOutput() override;

private:
    static void Callback(void* user, uint8_t* stream, int len);

    uint32_t device_ = 0;  // SDL's audio device id; 0 while closed
};

}  // namespace plm::platform

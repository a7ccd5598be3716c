#include "platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cstring>

#include "platform/sdl/SdlEventHub.h"

namespace plm::platform {
namespace {

// The device buffer follows the configured length but stays short, so that a sound starts within
// a frame or two of its play call; the mix is rendered only as the device asks for it.
constexpr int32_t kMaxDeviceBufferMs = 40;

}  // namespace

SdlAudio::~SdlAudio() { Free(); }

bool SdlAudio::OpenOutput(int32_t rate, int32_t& latencyMs) {
    if (!sdl::InitSubsystem(SDL_INIT_AUDIO)) return false;
    int32_t ms = std::min(GetConfig(kConfigBufferMs), kMaxDeviceBufferMs);
    Uint16 frames = 256;
    while (frames < 8192 && frames * 1000 < rate * ms) frames = static_cast<Uint16>(frames * 2);
    SDL_AudioSpec want{};
    want.freq = rate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = frames;
    want.callback = &SdlAudio::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts our float stereo to whatever the device takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        sdl::QuitSubsystem(SDL_INIT_AUDIO);
        return false;
    }
    latencyMs = static_cast<int32_t>(have.samples * 1000 / std::max(1, have.freq));
    return true;
}

void SdlAudio::StartOutput() {
    if (device_) SDL_PauseAudioDevice(device_, 0);
}

void SdlAudio::CloseOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        device_ = 0;
        sdl::QuitSubsystem(SDL_INIT_AUDIO);
    }
}

void SdlAudio::Callback(void* user, uint8_t* stream, int len) {
    auto* self = static_cast<SdlAudio*>(user);
    int frames = len / static_cast<int>(2 * sizeof(float));
    if (!self->Mix(reinterpret_cast<float*>(stream), frames)) std::memset(stream, 0, static_cast<size_t>(len));
}

}  // namespace plm::platform

#pragma once
// The audio layer over our own mixer. Where the mix goes is an output's business: the SDL audio
// device (sdl/SdlAudio), whose callback runs on SDL's audio thread, or the null output
// (test/NullAudio), which mixes only when a test asks. The engine's thread and the output share
// nothing but the mix state, and only under the lock.
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/Audio.h"
#include "platform/audio/AudioMixer.h"

namespace plm::platform {

class MixerAudio : public Audio {
public:
    // An output's destructor calls Free(), so its device closes while the output still exists.
    ~MixerAudio() override = default;

    uint32_t GetVersion() const override;
    bool Init(int32_t device, int32_t rate, uint32_t flags, int32_t window) override;
    bool Free() override;
    bool Pause() override;
    bool Start() override;
    int32_t GetConfig(int32_t option) const override;
    bool SetConfig(int32_t option, int32_t value) override;
    bool GetInfo(AudioDeviceInfo& info) const override;
    AudioHandle MusicLoad(std::span<const uint8_t> bytes, uint32_t flags) override;
    bool MusicFree(AudioHandle music) override;
    AudioHandle SampleLoad(std::span<const uint8_t> bytes, int32_t maxPlaybacks, uint32_t flags) override;
    bool SampleFree(AudioHandle sample) override;
    AudioHandle SampleGetChannel(AudioHandle sample) override;
    bool SampleStop(AudioHandle sample) override;
    bool ChannelPlay(AudioHandle channel, bool restart) override;
    bool ChannelStop(AudioHandle channel) override;
    bool ChannelSetAttributes(AudioHandle channel, int32_t rate, int32_t volume, int32_t pan) override;
    bool ChannelGetAttributes(AudioHandle channel, int32_t* rate, int32_t* volume, int32_t* pan) const override;
    bool ChannelSlideAttributes(AudioHandle channel, int32_t rate, int32_t volume, int32_t pan,
                                int32_t timeMs) override;
    uint32_t ChannelIsSliding(AudioHandle channel) const override;
    ChannelState ChannelIsActive(AudioHandle channel) const override;
    int64_t ChannelGetPosition(AudioHandle channel) const override;
    bool ChannelSetPosition(AudioHandle channel, int64_t position) override;
    // A device output plays the mix itself: nothing here (the null output renders on request).
    std::vector<float> RenderFrames(int32_t frames) override;

protected:
    // Opens the output at `rate` Hz and tells its latency; false when it cannot start.
    virtual bool OpenOutput(int32_t rate, int32_t& latencyMs) = 0;
    // Starts the opened output playing.
    virtual void StartOutput() = 0;
    // Closes the output if open. Called without the lock: closing waits for a running callback,
    // which may itself be waiting for the lock.
    virtual void CloseOutput() = 0;
    // Mixes the next `frames` frames into `out` (left, right, ...) under the lock; false, with
    // `out` untouched, when the layer is not started.
    bool Mix(float* out, int32_t frames);

private:
    // Runs `fn` on the mixer under the lock; a layer that is not started answers with the
    // result type's zero (false, 0, "stopped").
    template <typename Fn>
    auto WithMixer(Fn fn) const -> decltype(fn(std::declval<AudioMixer&>())) {
        std::lock_guard lock(mutex_);
        if (!mixer_) return {};
        return fn(*mixer_);
    }

    bool Started() const;
    bool SetPaused(bool paused);

    mutable std::mutex mutex_;
    std::unique_ptr<AudioMixer> mixer_;  // null while not started
    AudioDeviceInfo info_;
    int32_t bufferMs_ = 500;  // the playback buffer length, ms, until the engine sets it
};

}  // namespace plm::platform

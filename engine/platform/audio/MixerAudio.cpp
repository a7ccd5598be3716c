/*
 * Forwards the engine's audio calls to one AudioMixer under one mutex, which the output's thread
 * also takes in Mix, so the two threads never touch the mix at once. Init builds the mixer and
 * opens the output before putting the mixer in place under the lock, then starts the output. Free
 * closes the output before dropping the mixer. Loads decode outside the lock so that a long decode
 * does not hold up the output's mix. Most channel calls go through WithMixer, which answers with
 * the result type's zero while the layer is not started.
 */
#include "platform/audio/MixerAudio.h"

#include <algorithm>
#include <libopenmpt/libopenmpt.hpp>

#include "platform/audio/AudioCodec.h"

namespace plm::platform {
namespace {

constexpr int32_t kMinOutputRate = 8000, kMaxOutputRate = 192000;
constexpr int32_t kMinBufferMs = 10, kMaxBufferMs = 5000;

}  // namespace

uint32_t MixerAudio::GetVersion() const { return kAudioVersion; }

bool MixerAudio::Init(int32_t device, int32_t rate, uint32_t flags, int32_t /*window*/) {
    // Init on a started layer first tears down the old output and mixer, so a failure below leaves
    // the layer not started.
    Free();
    if (device != kDefaultAudioDevice && device != 1) return false;
    if (rate < kMinOutputRate || rate > kMaxOutputRate) return false;
    // Until the mixer is moved in under the lock, mixer_ stays null, so an early output callback
    // gets false from Mix and writes silence.
    auto mixer = std::make_unique<AudioMixer>(rate);
    int32_t latencyMs = 0;
    // If the output cannot open, the new mixer is dropped and the layer stays not started.
    if (!OpenOutput(rate, latencyMs)) return false;
    {
        std::lock_guard lock(mutex_);
        mixer_ = std::move(mixer);
        info_ = AudioDeviceInfo{};
        info_.flags = kInfoContinuousRate | kInfoSoftwareMixing;
        info_.minRate = kMinRate;
        info_.maxRate = kMaxRate;
        // minBuf is never below 10 ms: a 256-frame device at 48000 Hz reports 256 * 1000 / 48000 =
        // 5 ms latency, and minBuf becomes 10.
        info_.minBuf = std::max(kMinBufferMs, latencyMs);
        info_.latency = latencyMs;
        info_.initFlags = static_cast<int32_t>(flags);
        info_.speakers = 2;
    }
    // Started only once the mixer is in place, so the first callbacks already mix.
    StartOutput();
    return true;
}

bool MixerAudio::Free() {
    // The output is closed first and without the lock (see CloseOutput).
    CloseOutput();
    std::lock_guard lock(mutex_);
    if (!mixer_) return false;
    mixer_.reset();
    return true;
}

bool MixerAudio::Pause() { return SetPaused(true); }

bool MixerAudio::Start() { return SetPaused(false); }

int32_t MixerAudio::GetConfig(int32_t option) const {
    std::lock_guard lock(mutex_);
    // Any option other than the buffer length gives -1.
    return option == kConfigBufferMs ? bufferMs_ : -1;
}

bool MixerAudio::SetConfig(int32_t option, int32_t value) {
    if (option != kConfigBufferMs) return false;
    std::lock_guard lock(mutex_);
    // Out-of-range values are held to the range rather than refused: 0 becomes 10 and 9000 becomes
    // 5000.
    bufferMs_ = std::clamp(value, kMinBufferMs, kMaxBufferMs);
    return true;
}

bool MixerAudio::GetInfo(AudioDeviceInfo& info) const {
    std::lock_guard lock(mutex_);
    if (!mixer_) return false;
    info = info_;
    return true;
}

AudioHandle MixerAudio::MusicLoad(std::span<const uint8_t> bytes, uint32_t flags) {
    // A layer that is not started refuses before spending time on the decode.
    if (!Started()) return kNoAudio;
    auto module = DecodeModule(bytes);  // decoded outside the lock: the output keeps playing
    if (!module) return kNoAudio;
    std::lock_guard lock(mutex_);
    // mixer_ is checked again because Free may have run on another thread during the decode.
    return mixer_ ? mixer_->AddMusic(std::move(module), flags) : kNoAudio;
}

bool MixerAudio::MusicFree(AudioHandle music) {
    return WithMixer([&](AudioMixer& m) { return m.FreeMusic(music); });
}

AudioHandle MixerAudio::SampleLoad(std::span<const uint8_t> bytes, int32_t maxPlaybacks, uint32_t flags) {
    // The output rate is read under the lock, then the WAV is converted to it without the lock.
    int32_t rate = 0;
    {
        std::lock_guard lock(mutex_);
        if (!mixer_) return kNoAudio;
        rate = mixer_->OutputRate();
    }
    SampleData data;
    if (maxPlaybacks < 1 || !DecodeWav(bytes, rate, data)) return kNoAudio;
    std::lock_guard lock(mutex_);
    // Checked again, as a Free during the decode leaves no mixer to add to.
    return mixer_ ? mixer_->AddSample(std::move(data), maxPlaybacks, flags) : kNoAudio;
}

bool MixerAudio::SampleFree(AudioHandle sample) {
    return WithMixer([&](AudioMixer& m) { return m.FreeSample(sample); });
}

AudioHandle MixerAudio::SampleGetChannel(AudioHandle sample) {
    return WithMixer([&](AudioMixer& m) { return m.GetChannel(sample); });
}

bool MixerAudio::SampleStop(AudioHandle sample) {
    return WithMixer([&](AudioMixer& m) { return m.StopSample(sample); });
}

bool MixerAudio::ChannelPlay(AudioHandle channel, bool restart) {
    return WithMixer([&](AudioMixer& m) { return m.Play(channel, restart); });
}

bool MixerAudio::ChannelStop(AudioHandle channel) {
    return WithMixer([&](AudioMixer& m) { return m.Stop(channel); });
}

bool MixerAudio::ChannelSetAttributes(AudioHandle channel, int32_t rate, int32_t volume, int32_t pan) {
    return WithMixer([&](AudioMixer& m) { return m.SetAttributes(channel, rate, volume, pan); });
}

bool MixerAudio::ChannelGetAttributes(AudioHandle channel, int32_t* rate, int32_t* volume, int32_t* pan) const {
    return WithMixer([&](AudioMixer& m) { return m.GetAttributes(channel, rate, volume, pan); });
}

bool MixerAudio::ChannelSlideAttributes(AudioHandle channel, int32_t rate, int32_t volume, int32_t pan, int32_t timeMs) {
    return WithMixer([&](AudioMixer& m) { return m.Slide(channel, rate, volume, pan, timeMs); });
}

uint32_t MixerAudio::ChannelIsSliding(AudioHandle channel) const {
    return WithMixer([&](AudioMixer& m) { return m.IsSliding(channel); });
}

ChannelState MixerAudio::ChannelIsActive(AudioHandle channel) const {
    return WithMixer([&](AudioMixer& m) { return m.IsActive(channel); });
}

int64_t MixerAudio::ChannelGetPosition(AudioHandle channel) const {
    std::lock_guard lock(mutex_);
    // Not started answers -1, not the zero WithMixer would give, so it stays distinct from
    // position 0.
    return mixer_ ? mixer_->GetPosition(channel) : -1;
}

bool MixerAudio::ChannelSetPosition(AudioHandle channel, int64_t position) {
    return WithMixer([&](AudioMixer& m) { return m.SetPosition(channel, position); });
}

std::vector<float> MixerAudio::RenderFrames(int32_t) { return {}; }

bool MixerAudio::Mix(float* out, int32_t frames) {
    std::lock_guard lock(mutex_);
    if (!mixer_) return false;
    mixer_->Render(out, frames);
    return true;
}

bool MixerAudio::Started() const {
    std::lock_guard lock(mutex_);
    return mixer_ != nullptr;
}

// Only the mixer pauses; the output keeps asking for the mix and receives silence from Render.
bool MixerAudio::SetPaused(bool paused) {
    std::lock_guard lock(mutex_);
    if (!mixer_) return false;
    mixer_->SetPaused(paused);
    return true;
}

}  // namespace plm::platform

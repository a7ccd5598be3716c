/*
 * Holds the sound procedures shared by Bass, Music and Sample, all going through one audio layer
 * that is created lazily in the engine state. InitBass checks the layer's version, starts it and
 * raises SoundReady; FreeBass, PauseSoundOutput and ResumeSoundOutput act only while that flag is
 * set. The channel helpers wrap single layer calls on a handle, and the pan helpers turn the
 * engine's balance and screen positions into the layer's -100..100 pan.
 */
#include "core/SoundProcs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

#include "common/Convert.h"
#include "common/FileIO.h"
#include "core/EngineState.h"
#include "platform/Backends.h"

namespace plm {

platform::Audio& SoundLayer() {
    EngineState& s = State();
    // The first call of any sound procedure creates the layer, so later calls reuse the same
    // object.
    if (!s.Audio) s.Audio = platform::CreateAudio(platform::DefaultAudioOutput());
    return *s.Audio;
}

std::string ReadSoundFile(const std::string& path) {
    std::string bytes;
    try {
        // An oversized or unreadable file and an allocation failure while reading all end in the
        // same empty result.
        if (!ReadWholeFile(path, bytes, kMaxSoundFileBytes)) bytes.clear();
    } catch (const std::bad_alloc&) {
        bytes.clear();
    }
    return bytes;
}

bool InitBass(int32_t window, int32_t rate) {
    EngineState& s = State();
    // The flag is cleared first, so a failed version check or init leaves SoundReady false.
    s.SoundReady = false;
    platform::Audio& audio = SoundLayer();
    if (audio.GetVersion() != static_cast<uint32_t>(MakeLong(2, 2))) return false;
    if (!audio.Init(platform::kDefaultAudioDevice, rate, 0, window)) return false;
    s.MusicCount = 0;
    s.SampleCount = 0;
    s.SoundReady = true;
    return true;
}

void FreeBass() {
    if (State().SoundReady) SoundLayer().Free();
}

void PauseSoundOutput() {
    if (State().SoundReady) SoundLayer().Pause();
}

void ResumeSoundOutput() {
    if (State().SoundReady) SoundLayer().Start();
}

int32_t SetChannelPosition(uint32_t handle, int32_t position) {
    // Going through uint32_t keeps the bits rather than the sign: -1 becomes 4294967295, not a
    // negative 64-bit position.
    int64_t pos = static_cast<int64_t>(static_cast<uint32_t>(position));
    return SoundLayer().ChannelSetPosition(handle, pos) ? 1 : 0;
}

int32_t MakeLong(int32_t low, int32_t high) {
    // Only the low 16 bits of low are kept: MakeLong(2, 2) gives 0x00020002, which is 131074.
    return static_cast<int32_t>((static_cast<uint32_t>(low) & 0xFFFFu) | (static_cast<uint32_t>(high) << 16));
}

SoundSlot* SlotForLoad(Table<SoundSlot>& table, int32_t& count, int32_t index) {
    if (index < 1 || index > kMaxSoundSlots) return nullptr;
    // The count only ever grows: loading slot 5 when the count is 8 leaves it at 8.
    if (index > count) {
        count = index;
        table.grow(index);
    }
    return table.find(index);
}

void FadeInChannel(uint32_t handle, int32_t volume, int32_t ms, bool fromStart) {
    platform::Audio& audio = SoundLayer();
    // The volume drops to 0 before play starts, so the channel is not heard at its old volume
    // before the slide begins.
    audio.ChannelSetAttributes(handle, platform::kKeepRate, 0, platform::kKeepPan);
    audio.ChannelPlay(handle, fromStart);
    audio.ChannelSlideAttributes(handle, platform::kKeepRate, volume, platform::kKeepPan, ms);
}

void FadeOutChannel(uint32_t handle, int32_t ms) {
    SoundLayer().ChannelSlideAttributes(handle, platform::kKeepRate, platform::kSlideToSilenceAndStop,
                                        platform::kKeepPan, ms);
}

bool ChannelIsFading(uint32_t handle) { return (SoundLayer().ChannelIsSliding(handle) & platform::kSlidingVolume) != 0; }

bool ChannelIsPlaying(uint32_t handle) { return (SoundLayer().ChannelIsActive(handle) & 1) != 0; }

void SetChannelVolume(uint32_t handle, int32_t volume) {
    SoundLayer().ChannelSetAttributes(handle, platform::kKeepRate, volume, platform::kKeepPan);
}

int32_t ChannelVolume(uint32_t handle) {
    int32_t volume = 0;
    SoundLayer().ChannelGetAttributes(handle, nullptr, &volume, nullptr);
    return volume;
}

int32_t ChannelPosition(uint32_t handle) {
    // Only the low 32 bits survive: a position of 4294967301 reads back as 5.
    return static_cast<int32_t>(static_cast<uint64_t>(SoundLayer().ChannelGetPosition(handle)) & 0xFFFFFFFFu);
}

int32_t BalanceToPan(int32_t pan) {
    // Worked in 64 bits so extreme inputs cannot overflow before the clamp: 0 gives -100, 50 gives
    // 0, 100 gives 100.
    int64_t v = static_cast<int64_t>(pan) * 2 - 100;
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

int32_t ScreenXToPan(float x, float width) {
    if (width == 0) return 0;
    // For a width of 640, x = 480 gives 480 / 640 x 200 - 100 = 50, and x = 320 gives 0.
    double pan = static_cast<double>(x) / width * 200.0 - 100.0;
    // A NaN x or width falls back to the centre instead of reaching the clamp and rounding.
    if (std::isnan(pan)) return 0;
    return RoundHalfEven(std::clamp(pan, -100.0, 100.0));
}

}  // namespace plm

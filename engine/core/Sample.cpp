/*
 * Each member turns a slot index into the audio handle stored in the engine state's sample table
 * and passes it to the sound layer or the shared channel helpers. Load frees any sample already in
 * the slot before loading the new file. Play and PlayPan start a fresh channel from the sample;
 * the rest work on the handle itself.
 */
#include "core/Sample.h"

#include <limits>

#include "common/FileIO.h"
#include "core/EngineState.h"
#include "core/Paths.h"
#include "core/SoundProcs.h"

namespace plm {
namespace {

// Every member but Load finds its handle here; Load goes through SlotForLoad instead, which can
// refuse the index.
uint32_t HandleOf(int32_t index) { return State().SampleTable(index).Handle; }

// A new playback of the sample at these attributes, from its start.
void PlayChannel(uint32_t sample, int32_t rate, int32_t volume, int32_t pan) {
    platform::Audio& audio = SoundLayer();
    platform::AudioHandle channel = audio.SampleGetChannel(sample);
    // Attributes are set before ChannelPlay, so the playback starts with them rather than changing
    // mid-sound.
    audio.ChannelSetAttributes(channel, rate, volume, pan);
    audio.ChannelPlay(channel, true);
}

}  // namespace

bool Sample::Load(int32_t Index, const std::string& FileNameOnly, int32_t Instances, bool LoopSample) {
    EngineState& s = State();
    const int32_t flags = kLoadFlags | (LoopSample ? platform::kAudioLoop : 0);
    SoundSlot* slot = SlotForLoad(s.SampleTable, s.SampleCount, Index);
    if (!slot) return false;
    // The old sample is stopped and freed first; otherwise its handle would be lost when it is
    // overwritten.
    if (slot->Handle != 0) {
        StopSample(Index);
        FreeSampleSlot(Index);
    }
    const std::string bytes = ReadSoundFile(FilePath(FileNameOnly));
    slot->Handle = SoundLayer().SampleLoad(AsBytes(bytes), Instances, static_cast<uint32_t>(flags));
    // On failure the slot keeps handle 0 and its earlier Flags, and the old sample is already
    // gone.
    if (slot->Handle == 0) return false;
    slot->Flags = flags;
    return true;
}

void Sample::FreeSampleSlot(int32_t Index) { SoundLayer().SampleFree(HandleOf(Index)); }

void Sample::Play(int32_t Index, int32_t Volume, int32_t Pan) {
    // BalanceToPan turns the 0..100 balance into the layer's pan; kKeepRate leaves the sample's
    // rate unchanged.
    PlayChannel(HandleOf(Index), platform::kKeepRate, Volume, BalanceToPan(Pan));
}

void Sample::PlayPan(int32_t Index, float XPos, int32_t Volume, int32_t Freq) {
    int32_t pan = ScreenXToPan(XPos, State().SoundPanWidth);
    // The rate sent is one below Freq, so Freq 0 sends -1 (keep the rate); the lowest Freq is
    // sent as it is rather than wrapped round to the highest.
    const int32_t rate = Freq == std::numeric_limits<int32_t>::min() ? Freq : Freq - 1;
    // For example, Freq 22051 sends a rate of 22050.
    PlayChannel(HandleOf(Index), rate, Volume, pan);
}

void Sample::StopSample(int32_t Index) { SoundLayer().SampleStop(HandleOf(Index)); }

void Sample::FadeIn(int32_t Index, int32_t FadeToVolume, int32_t FadeSpeedMS) {
    FadeInChannel(HandleOf(Index), FadeToVolume, FadeSpeedMS, true);
}
void Sample::FadeOut(int32_t Index, int32_t FadeSpeedMS) { FadeOutChannel(HandleOf(Index), FadeSpeedMS); }
bool Sample::IsFading(int32_t Index) { return ChannelIsFading(HandleOf(Index)); }
bool Sample::IsPlaying(int32_t Index) { return ChannelIsPlaying(HandleOf(Index)); }

int32_t Sample::Volume(int32_t Index) { return ChannelVolume(HandleOf(Index)); }
void Sample::Volume(int32_t Index, int32_t value) { SetChannelVolume(HandleOf(Index), value); }

int32_t Sample::Frequency(int32_t Index) {
    int32_t rate = 0;
    // Only the rate is read; the null pointers skip volume and pan.
    SoundLayer().ChannelGetAttributes(HandleOf(Index), &rate, nullptr, nullptr);
    return rate;
}
void Sample::Frequency(int32_t Index, int32_t value) {
    // The two keep values change the rate alone.
    SoundLayer().ChannelSetAttributes(HandleOf(Index), value, platform::kKeepVolume, platform::kKeepPan);
}

int32_t Sample::Position(int32_t Index) { return ChannelPosition(HandleOf(Index)); }
void Sample::Position(int32_t Index, int32_t value) { SetChannelPosition(HandleOf(Index), value); }

}  // namespace plm

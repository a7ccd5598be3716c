/*
 * Each call except Load maps a slot number to the handle stored in the music table, through
 * HandleOf, and passes that handle to the shared sound helpers. Only Load changes the table.
 */
#include "core/Music.h"

#include "common/FileIO.h"
#include "core/EngineState.h"
#include "core/Paths.h"
#include "core/SoundProcs.h"

namespace plm {
namespace {
// Every call below acts on whatever handle the slot holds at the moment of the call.
uint32_t HandleOf(int32_t index) { return State().MusicTable(index).Handle; }
}  // namespace

bool Music::Load(int32_t Index, const std::string& FileNameOnly, bool LoopMusic) {
    EngineState& s = State();
    // The loop flag is ORed onto the fixed load flags only when LoopMusic is set.
    const int32_t flags = kLoadFlags | (LoopMusic ? platform::kAudioLoop : 0);
    SoundSlot* slot = SlotForLoad(s.MusicTable, s.MusicCount, Index);
    // A null slot from SlotForLoad ends the load before anything is freed.
    if (!slot) return false;
    if (slot->Handle != 0) {
        // Stop runs before free. Both reach the old handle through HandleOf, which still returns
        // it because slot->Handle is replaced only after the new module has loaded.
        StopMusic(Index);
        FreeMusicSlot(Index);
    }
    platform::Audio& audio = SoundLayer();
    const std::string bytes = ReadSoundFile(FilePath(FileNameOnly));
    slot->Handle = audio.MusicLoad(AsBytes(bytes), static_cast<uint32_t>(flags));
    slot->Volume = static_cast<float>(ChannelVolume(slot->Handle));
    if (slot->Handle == 0) return false;
    // Flags are recorded only for a module that loaded; a failed load leaves Handle at 0.
    slot->Flags = flags;
    return true;
}

void Music::FreeMusicSlot(int32_t Index) { SoundLayer().MusicFree(HandleOf(Index)); }

void Music::Play(int32_t Index, bool FromStart) { SoundLayer().ChannelPlay(HandleOf(Index), FromStart); }
void Music::StopMusic(int32_t Index) { SoundLayer().ChannelStop(HandleOf(Index)); }

void Music::FadeIn(int32_t Index, int32_t FadeToVolume, int32_t FadeSpeedMS, bool FromStart) {
    FadeInChannel(HandleOf(Index), FadeToVolume, FadeSpeedMS, FromStart);
}
void Music::FadeOut(int32_t Index, int32_t FadeSpeedMS) { FadeOutChannel(HandleOf(Index), FadeSpeedMS); }
bool Music::IsFading(int32_t Index) { return ChannelIsFading(HandleOf(Index)); }
bool Music::IsPlaying(int32_t Index) { return ChannelIsPlaying(HandleOf(Index)); }

int32_t Music::Volume(int32_t Index) { return ChannelVolume(HandleOf(Index)); }
void Music::Volume(int32_t Index, int32_t value) { SetChannelVolume(HandleOf(Index), value); }

// The value packs order and row. For example, order 3 at row 16 reads as 16 * 65536 + 3 = 1048579.
int32_t Music::Position(int32_t Index) { return ChannelPosition(HandleOf(Index)); }
void Music::Position(int32_t Index, int32_t value) { SetChannelPosition(HandleOf(Index), value); }

}  // namespace plm

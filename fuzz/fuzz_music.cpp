// Fuzzes Music.Load with arbitrary module files on the null audio layer, then plays what loaded,
// seeks and mixes it. The load's answer must match the slot, and the mix must stay finite.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "core/Bass.h"
#include "core/EngineState.h"
#include "core/Music.h"
#include "platform/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plmfuzz::FuzzFolder folder;
    static const bool started = [] {
        plm::State().LogState = false;
        plm::State().Audio = plm::platform::CreateAudio(plm::platform::AudioOutput::Null);
        return plm::Bass().Init(0, 44100);
    }();
    if (!started) std::abort();
    folder.Put("m.mod", std::string(reinterpret_cast<const char*>(data), size));
    plm::Music music;
    const bool loaded = music.Load(1, "m.mod", size % 2 == 1);
    if (loaded != (plm::State().MusicTable(1).Handle != 0)) std::abort();
    if (loaded) {
        music.Play(1, true);
        plm::platform::Audio& audio = *plm::State().Audio;
        std::vector<float> mix = audio.RenderFrames(512);
        music.Position(1, 1);
        music.Volume(1, 50);
        const std::vector<float> more = audio.RenderFrames(512);
        mix.insert(mix.end(), more.begin(), more.end());
        for (float v : mix)
            if (!std::isfinite(v)) std::abort();
        music.StopMusic(1);
    }
    folder.CheckAndClear();
    return 0;
}

// Fuzzes Sample.Load with arbitrary WAV files on the null audio layer, then plays what loaded
// twice at once (at its own rate, and panned at another) and mixes it. The load's answer must
// match the slot, and the mix must stay finite and within the two playbacks' full scale.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "core/Bass.h"
#include "core/EngineState.h"
#include "core/Sample.h"
#include "platform/Audio.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plmfuzz::FuzzFolder folder;
    static const bool started = [] {
        plm::State().LogState = false;
        plm::State().Audio = plm::platform::CreateAudio(plm::platform::AudioOutput::Null);
        plm::Bass bass;
        bass.PanWidth(800);
        // A low output rate keeps each input cheap: a file of a few bytes at a rate of 1 Hz is
        // resampled to output-rate times its frames at load, which at 44.1 kHz takes most of a run.
        return bass.Init(0, 8000);
    }();
    if (!started) std::abort();
    folder.Put("s.wav", std::string(reinterpret_cast<const char*>(data), size));
    plm::Sample sample;
    const bool loaded = sample.Load(1, "s.wav", 2, size % 2 == 1);
    if (loaded != (plm::State().SampleTable(1).Handle != 0)) std::abort();
    if (loaded) {
        sample.Play(1, 100, 20);
        sample.PlayPan(1, 600, 100, 22051);
        for (float v : plm::State().Audio->RenderFrames(1024))
            if (!std::isfinite(v) || std::fabs(v) > 2.0f) std::abort();
        sample.StopSample(1);
    }
    folder.CheckAndClear();
    return 0;
}

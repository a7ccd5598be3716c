#pragma once
// Internal to the audio layer: decoding sound files' bytes, read by the caller, into what the
// mixer plays.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace openmpt {
class module;
}

namespace plm::platform {

// A sound held in memory as float frames at the output rate, one or two channels interleaved,
// with what the file said about itself (its rate, and its bytes per frame for positions).
struct SampleData {
    std::vector<float> frames;
    int32_t channels = 1;
    int32_t fileRate = 44100;
    int32_t fileBytesPerFrame = 2;
    size_t FrameCount() const { return channels > 0 ? frames.size() / static_cast<size_t>(channels) : 0; }
};

// Decodes a WAV file and converts it to float at `outputRate`, each value held to full scale;
// false for no bytes, a damaged file, a rate above 1 MHz, or one that would take more than
// 256 MiB at the output rate.
bool DecodeWav(std::span<const uint8_t> bytes, int32_t outputRate, SampleData& out);

// Decodes a MOD, XM, S3M or IT module; null for no bytes or a damaged file.
std::unique_ptr<openmpt::module> DecodeModule(std::span<const uint8_t> bytes);

}  // namespace plm::platform

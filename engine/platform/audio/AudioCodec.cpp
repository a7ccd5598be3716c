#include "platform/audio/AudioCodec.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <libopenmpt/libopenmpt.hpp>
#include <memory>
#include <new>
#include <ostream>
#include <streambuf>
#include <vector>

namespace plm::platform {
namespace {

// libopenmpt reports load warnings on a stream; the layer has no log of its own, so they go nowhere.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
};

// The most memory one sample takes once converted to float at the output rate.
constexpr uint64_t kMaxSampleBytes = uint64_t{256} << 20;
// SDL's rate converter miscomputes its buffer sizes for source rates from about 4.2 MHz; no real
// sound file comes near the highest rate accepted here.
constexpr int kMaxWavRate = 1000000;

uint32_t ReadLE32(const std::vector<uint8_t>& b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 | static_cast<uint32_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(b[at + 3]) << 24;
}

// SDL reserves as many bytes as a chunk's header announces before it reads the chunk, so a few
// bytes announcing a 4 GiB chunk would reserve 4 GiB. Each chunk's length is cut down to what
// the file still holds after its header, which is all SDL could read of it anyway.
void ClampChunkLengths(std::vector<uint8_t>& wav) {
    // The chunks follow "RIFF", the file's length and "WAVE"; SDL also reads a file that starts
    // at "WAVE" with no RIFF header, its chunks right after it.
    size_t at = wav.size() >= 4 && std::memcmp(wav.data(), "WAVE", 4) == 0 ? 4 : 12;
    while (at + 8 <= wav.size()) {
        const size_t room = wav.size() - at - 8;
        uint32_t length = ReadLE32(wav, at + 4);
        if (length > room) {
            length = static_cast<uint32_t>(room);
            for (size_t i = 0; i < 4; ++i) wav[at + 4 + i] = static_cast<uint8_t>(length >> (8 * i));
        }
        at += 8 + length + (length & 1);  // chunks start on even offsets
    }
}

}  // namespace

bool DecodeWav(std::span<const uint8_t> bytes, int32_t outputRate, SampleData& out) {
    if (bytes.empty() || bytes.size() > size_t(INT_MAX) || outputRate <= 0) return false;
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    ClampChunkLengths(file);
    SDL_AudioSpec spec{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    // The memory stream is freed by the load (its second argument), whether it succeeds or not.
    SDL_RWops* src = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    if (!src || !SDL_LoadWAV_RW(src, 1, &spec, &buf, &len)) return false;
    // SDL's buffer and stream are freed however this returns, a refused allocation included.
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> wav(buf, &SDL_FreeWAV);
    if (spec.freq <= 0 || spec.freq > kMaxWavRate || spec.channels == 0) return false;
    const int outChannels = spec.channels >= 2 ? 2 : 1;
    // A few kilobytes at a rate of a few hertz would grow a thousandfold at the output rate.
    const uint64_t inFrames = len / (SDL_AUDIO_BITSIZE(spec.format) / 8u * spec.channels);
    const uint64_t outFrames = inFrames * static_cast<uint64_t>(outputRate) / static_cast<uint64_t>(spec.freq) + 1;
    if (outFrames * static_cast<uint64_t>(outChannels) * sizeof(float) > kMaxSampleBytes) return false;
    std::unique_ptr<SDL_AudioStream, decltype(&SDL_FreeAudioStream)> stream(
        SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(outChannels),
                           outputRate),
        &SDL_FreeAudioStream);
    if (!stream || SDL_AudioStreamPut(stream.get(), buf, static_cast<int>(len)) != 0 ||
        SDL_AudioStreamFlush(stream.get()) != 0)
        return false;
    SampleData data;
    try {
        data.frames.resize(static_cast<size_t>(SDL_AudioStreamAvailable(stream.get())) / sizeof(float));
    } catch (const std::bad_alloc&) {
        return false;  // converted to the output rate it would not fit in memory: refused
    }
    int got = SDL_AudioStreamGet(stream.get(), data.frames.data(), static_cast<int>(data.frames.size() * sizeof(float)));
    if (got < 0) return false;
    data.frames.resize(static_cast<size_t>(got) / sizeof(float));
    // Float files may hold any value: one beyond full scale, infinite or not a number would
    // spoil the whole mix it is added to, so each is held to full scale (NaN to silence).
    for (float& v : data.frames) v = std::isnan(v) ? 0.0f : std::clamp(v, -1.0f, 1.0f);
    data.channels = outChannels;
    data.fileRate = spec.freq;
    data.fileBytesPerFrame = static_cast<int32_t>(SDL_AUDIO_BITSIZE(spec.format) / 8) * spec.channels;
    out = std::move(data);
    return true;
}

std::unique_ptr<openmpt::module> DecodeModule(std::span<const uint8_t> bytes) {
    // The module keeps the stream for messages while it plays, so it must outlive every module.
    static NullBuffer nothing;
    static std::ostream quiet(&nothing);
    // A module too large for memory is refused like a damaged one.
    try {
        if (bytes.empty()) return nullptr;
        return std::make_unique<openmpt::module>(bytes.data(), bytes.size(), quiet);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace plm::platform

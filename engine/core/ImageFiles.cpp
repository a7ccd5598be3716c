/*
 * Connects files on disk to the platform image codec. LoadImageFile reads the whole file, up to
 * kMaxImageFileBytes, and then decodes it. SaveImageFile encodes into memory first and writes only
 * once encoding has succeeded. Both return false and explain why in the error string.
 */
#include "core/ImageFiles.h"

#include <cstdint>
#include <new>
#include <string_view>
#include <vector>

#include "common/FileIO.h"

namespace plm {
namespace {

// The largest file read: an uncompressed image of the largest size, with room for its headers.
constexpr uint64_t kMaxImageFileBytes =
    uint64_t(4) * platform::kMaxImageSide * platform::kMaxImageSide + (uint64_t(1) << 20);

}  // namespace

bool LoadImageFile(const std::string& path, platform::Image& out, std::string& error) {
    std::string bytes;
    // A failed allocation while reading becomes an error text, so no exception reaches the caller.
    try {
        if (!ReadWholeFile(path, bytes, kMaxImageFileBytes)) return error = "cannot open " + path, false;
    } catch (const std::bad_alloc&) {
        return error = "out of memory", false;
    }
    return platform::DecodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), out, error);
}

bool SaveImageFile(const std::string& path, const platform::Image& image, platform::ImageFormat format,
                   std::string& error) {
    std::vector<uint8_t> bytes;
    // Encoding before any write means a failed encode leaves the target file untouched.
    if (!platform::EncodeImage(image, format, bytes, error)) return false;
    if (!WriteWholeFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return error = "cannot write " + path, false;
    return true;
}

}  // namespace plm

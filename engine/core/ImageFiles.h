#pragma once
// Image files on disk: the whole file is read and handed to the image codec, and a saved image is
// encoded first and then written whole or not at all.
#include <string>

#include "platform/ImageCodec.h"

namespace plm {

bool LoadImageFile(const std::string& path, platform::Image& out, std::string& error);

// Writes the whole file or nothing: a temporary file beside the target, then a rename.
bool SaveImageFile(const std::string& path, const platform::Image& image, platform::ImageFormat format,
                   std::string& error);

}  // namespace plm

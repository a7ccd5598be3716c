/*
 * Wraps plm::WriteWholeFile so that a failed write throws std::runtime_error naming the path.
 */
#include "FileOut.h"

#include <stdexcept>

#include "common/FileIO.h"

namespace media {

void WriteWhole(const std::string& path, const std::string& bytes) {
    if (!plm::WriteWholeFile(path, bytes)) throw std::runtime_error("cannot write " + path);
}

}  // namespace media

/*
 * These helpers turn caller paths written with backslashes into slash paths. FilePath and
 * ProgramFolderPath build on the EnginePath and ProgramFolder values of the shared state.
 */
#include "core/Paths.h"

#include <filesystem>
#include <system_error>

#include "core/EngineState.h"

namespace plm {

std::string NativePath(const std::string& path) {
    std::string out = path;
    for (char& c : out)
        if (c == '\\') c = '/';
    return out;
}

// For example, "C:\Game" becomes "C:/Game/", and "" becomes "/".
std::string NormalizeFolder(const std::string& folder) {
    std::string out = NativePath(folder);
    if (out.empty() || out.back() != '/') out += '/';
    return out;
}

std::string FilePath(const std::string& fileNameOnly) { return State().EnginePath + NativePath(fileNameOnly); }

std::string ProgramFolderPath() {
    const std::string& set = State().ProgramFolder;
    if (!set.empty()) return NormalizeFolder(set);
    std::error_code ec;
    // When the executable link cannot be read, the answer falls back to "./".
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("./") : NormalizeFolder(exe.parent_path().string());
}

bool IsSafeFileName(const std::string& name) {
    // A name is refused when it contains "/", "\", ":" or a NUL character.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
    return true;
}

std::string FileNameFromPath(const std::string& path) {
    // For example, "a\b/c.txt" gives "c.txt".
    size_t p = path.find_last_of("\\/");
    return (p == std::string::npos) ? path : path.substr(p + 1);
}

bool FileHasData(const std::string& fullPath) {
    std::error_code ec;
    std::filesystem::path p(NativePath(fullPath));
    // A folder or a missing path answers false.
    if (!std::filesystem::is_regular_file(p, ec) || ec) return false;
    auto size = std::filesystem::file_size(p, ec);
    return !ec && size >= 2;
}

}  // namespace plm

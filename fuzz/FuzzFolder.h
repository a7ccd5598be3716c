#pragma once
// The sandbox of a fuzz target: an engine folder inside a parent folder of its own, so that a
// file written anywhere but the engine folder is seen at once. The parent holds a lock file that
// the target keeps locked while it runs; a target that died without removing its folder (a crash
// or a sanitizer report ends it with abort) leaves it unlocked, and the next target to start
// removes it.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/FileIO.h"
#include "core/EngineState.h"

namespace plmfuzz {

class FuzzFolder {
public:
    FuzzFolder() {
        std::string base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path().string();
        RemoveStale(base);
        std::string tmpl = base + "/plmfuzz-XXXXXX";
        std::vector<char> buf(tmpl.begin(), tmpl.end());
        buf.push_back('\0');
        if (!mkdtemp(buf.data())) std::abort();
        parent_ = buf.data();
        // Locked before it takes its name, so a lock file that can be seen is locked while its
        // target lives.
        lock_ = ::open((parent_ + "/lock.new").c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0600);
        if (lock_ < 0 || ::flock(lock_, LOCK_EX) != 0 ||
            std::rename((parent_ + "/lock.new").c_str(), (parent_ + "/lock").c_str()) != 0)
            std::abort();
        engine_ = parent_ + "/engine/";
        std::filesystem::create_directory(engine_);
        plm::State().EnginePath = engine_;
    }
    ~FuzzFolder() {
        std::error_code ec;
        std::filesystem::remove_all(parent_, ec);
        ::close(lock_);
    }
    const std::string& engine() const { return engine_; }

    void Put(const std::string& name, std::string_view bytes) const {
        if (!plm::WriteWholeFile(engine_ + name, bytes)) std::abort();
    }

    // Aborts when anything was written beside the engine folder; empties the engine folder.
    void CheckAndClear() const {
        for (const auto& e : std::filesystem::directory_iterator(parent_)) {
            if (e.path().filename() != "engine" && e.path().filename() != "lock") {
                std::fprintf(stderr, "file written outside the engine folder: %s\n", e.path().c_str());
                std::abort();
            }
        }
        for (const auto& e : std::filesystem::directory_iterator(engine_)) std::filesystem::remove_all(e.path());
    }

private:
    // Removes the sandboxes under base whose lock file no running target holds. A sandbox without
    // a lock file is being made, or was made by an older target that cannot be told from a
    // running one: it is left alone.
    static void RemoveStale(const std::string& base) {
        std::error_code ec;
        for (const auto& e : std::filesystem::directory_iterator(base, ec)) {
            if (e.path().filename().string().rfind("plmfuzz-", 0) != 0) continue;
            int fd = ::open((e.path() / "lock").c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0) continue;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
                std::error_code gone;
                std::filesystem::remove_all(e.path(), gone);
            }
            ::close(fd);
        }
    }

    std::string parent_, engine_;
    int lock_ = -1;
};

}  // namespace plmfuzz

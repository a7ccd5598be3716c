// Fuzzes the launcher's link file reader. The address it finds must be text of the file, and it
// reaches the shell exactly when it is an http(s) address, as it stands.
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzFolder.h"
#include "game/Launcher.h"
#include "game/desktop/DesktopRecorder.h"
#include "game/desktop/Shell.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plmfuzz::FuzzFolder folder;
    const std::string text(reinterpret_cast<const char*>(data), size);
    folder.Put("othergames.dat ", text);
    const std::string link = tessaly::ReadLinkFile(folder.engine() + "othergames.dat ");
    if (text.find(link) == std::string::npos) std::abort();
    tessaly::desktop::DesktopRecorder recorder;
    const bool opened = tessaly::desktop::OpenWebAddress(link, &recorder);
    std::string head = link.substr(0, 8);
    for (char& c : head) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const bool web = head.rfind("http://", 0) == 0 || head.rfind("https://", 0) == 0;
    if (opened != web || recorder.ShellTargets.size() != (web ? 1u : 0u)) std::abort();
    if (web && recorder.ShellTargets[0] != link) std::abort();
    folder.CheckAndClear();
    return 0;
}

#include "platform/Backends.h"

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/sdl/SdlAudio.h"
#include "platform/sdl/SdlEventHub.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/software/SoftwareDevice.h"
#include "platform/test/HeadlessInput.h"
#include "platform/test/NullAudio.h"

namespace plm::platform {
namespace {

// Windows by handle, so the engine can find the window a game names by the handle it stored in
// its device settings. A destroyed window's entry expires with it and is dropped on the next add.
std::map<int32_t, std::weak_ptr<Window>>& Registry() {
    static std::map<int32_t, std::weak_ptr<Window>> windows;
    return windows;
}

void Register(const std::shared_ptr<Window>& window) {
    std::erase_if(Registry(), [](const auto& entry) { return entry.second.expired(); });
    Registry()[window->Handle()] = window;
}

// Headless windows have no SDL id; their handles lie far above any SDL window id (SDL counts its
// ids up from 1 and never reuses one), so the two kinds never share a handle.
int32_t NextHeadlessHandle() {
    static int32_t next = 0x40000000;
    return ++next;  // never 0, never reused
}

}  // namespace

std::shared_ptr<GraphicsDevice> CreateGraphicsDevice(const DeviceSettings& settings) {
    return CreateSoftwareDevice(settings);
}

std::shared_ptr<Input> CreateInput() {
    // SDL's drivers without a display deliver no input worth reading.
    if (sdl::RealVideoDriver()) return std::make_shared<SdlInput>();
    return std::make_shared<HeadlessInput>();
}

AudioOutput DefaultAudioOutput() {
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0 ? AudioOutput::Null : AudioOutput::Device;
}

std::shared_ptr<Audio> CreateAudio(AudioOutput output) {
    if (output == AudioOutput::Null) return std::make_shared<NullAudio>();
    return std::make_shared<SdlAudio>();
}

std::shared_ptr<Window> CreateWindow(const WindowSettings& settings) {
    auto window = std::make_shared<SdlWindow>(settings, settings.headless ? NextHeadlessHandle() : 0);
    if (!window->Ok()) return nullptr;
    Register(window);
    return window;
}

std::shared_ptr<Window> FindWindow(int32_t handle) {
    if (handle == 0) return nullptr;
    auto it = Registry().find(handle);
    if (it != Registry().end()) {
        if (auto window = it->second.lock()) return window;
    }
    // Not one of ours: a window someone else opened over SDL, named by its SDL window id.
    std::shared_ptr<Window> window = SdlWindow::Adopt(handle);
    if (window) Register(window);
    return window;
}

}  // namespace plm::platform

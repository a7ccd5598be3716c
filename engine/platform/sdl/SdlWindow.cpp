#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "common/FrameWindow.h"
#include "platform/sdl/SdlEventHub.h"

namespace plm::platform {
namespace {

void OnSdlEvent(const SDL_Event& event, void* user) { static_cast<SdlWindow*>(user)->HandleEvent(event); }

// Whether the renderer is a GL that draws on the processor (Mesa's llvmpipe, softpipe or swrast:
// no graphics card, as in a virtual machine or on a virtual display). Such a GL spends several
// threads converting, uploading and drawing a frame that the window system could be handed as it
// is. Asked of the GL context the renderer has just made current.
bool DrawsOnTheProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    if (!name) return false;
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(reinterpret_cast<const char*>(name), soft)) return true;
    return false;
}

// How many leading pixels of two frames of n pixels are the same, in whole blocks: the frame
// skip's compare, which also tells the copy of the shown frame where the new pixels start.
size_t SameLeadingBlocks(const uint32_t* a, const uint32_t* b, size_t n) {
    constexpr size_t kBlock = 1024;
    for (size_t i = 0; i < n; i += kBlock)
        if (std::memcmp(a + i, b + i, std::min(kBlock, n - i) * 4) != 0) return i;
    return n;
}

}  // namespace

SdlWindow::SdlWindow(const WindowSettings& settings, int32_t headlessHandle)
    : headless_(settings.headless),
      handle_(headlessHandle),
      width_(settings.width),
      height_(settings.height),
      fullScreen_(settings.fullScreen),
      caption_(settings.caption) {
    if (headless_) {
        ok_ = true;
        return;
    }
    if (!sdl::InitSubsystem(SDL_INIT_VIDEO)) return;
    videoUp_ = true;
    showsNothing_ = !sdl::RealVideoDriver();
    window_ = OpenFrameWindow(caption_, width_, height_, fullScreen_, true);
    if (!window_) return;
    handle_ = static_cast<int32_t>(SDL_GetWindowID(window_));
    if (!OpenRenderer()) return;
    sdl::AddEventListener(&OnSdlEvent, this);
    ok_ = true;
}

SdlWindow::SdlWindow(SDL_Window* adopted) : adopted_(true) {
    if (!adopted || !sdl::InitSubsystem(SDL_INIT_VIDEO)) return;
    videoUp_ = true;
    showsNothing_ = !sdl::RealVideoDriver();
    window_ = adopted;
    handle_ = static_cast<int32_t>(SDL_GetWindowID(adopted));
    const Uint32 flags = SDL_GetWindowFlags(adopted);
    fullScreen_ = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    minimised_ = (flags & SDL_WINDOW_MINIMIZED) != 0;
    SDL_GetWindowSize(adopted, &width_, &height_);
    caption_ = SDL_GetWindowTitle(adopted);
    // The renderer waits for the first frame: a window looked up only for its state gets none.
    sdl::AddEventListener(&OnSdlEvent, this);
    ok_ = true;
}

SdlWindow::~SdlWindow() {
    if (!videoUp_) return;
    sdl::RemoveEventListener(&OnSdlEvent, this);
    if (LiveWindow()) {
        if (texture_) SDL_DestroyTexture(texture_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_ && !adopted_) SDL_DestroyWindow(window_);
    } else if (renderer_) {
        // An adopted window its owner has destroyed took the renderer's textures and innards with
        // it; the renderer itself is still ours to free.
        SDL_DestroyRenderer(renderer_);
    }
    sdl::QuitSubsystem(SDL_INIT_VIDEO);
}

SDL_Window* SdlWindow::LiveWindow() const {
    if (!window_ || !adopted_) return window_;
    return SDL_GetWindowFromID(static_cast<Uint32>(handle_)) == window_ ? window_ : nullptr;
}

bool SdlWindow::OpenRenderer() {
    // SDL's OpenGL renderer, asked for by name and only of a window that takes it as it is
    // (common/FrameWindow): for any other window, or for a driver SDL picks by itself (which
    // reads SDL_RENDER_DRIVER, and goes on to OpenGL ES after a failure), SDL destroys the window
    // and makes it anew under another X id, beneath its owner and whoever else holds that id.
    // A GL that draws on the processor is left for the software renderer unless the player asks
    // for OpenGL in SDL_RENDER_DRIVER; asked for software, GL is not tried at all.
    const RendererAsked asked = RendererAskedFor(SDL_GetHint(SDL_HINT_RENDER_DRIVER));
    const int gl = RenderDriverIndex("opengl");
    if (asked != RendererAsked::Software && gl >= 0 && WindowTakesGl(window_))
        renderer_ = SDL_CreateRenderer(window_, gl, SDL_RENDERER_ACCELERATED);
    if (renderer_ && asked != RendererAsked::OpenGl && DrawsOnTheProcessor(renderer_)) {
        SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
    }
    if (!renderer_) renderer_ = OpenSoftwareRenderer(window_);
    if (!renderer_) return false;
    // Frames are scaled into the client area with their aspect kept (full screen letterboxes).
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (vsync_) SDL_RenderSetVSync(renderer_, 1);
    return true;
}

void SdlWindow::PumpMessages() {
    if (videoUp_) sdl::PumpEvents();
}

void SdlWindow::HandleEvent(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        closeRequested_ = true;
        return;
    }
    // Compared by id: the window itself may already be gone (an adopted window its owner closed).
    if (event.type != SDL_WINDOWEVENT || !window_ || event.window.windowID != static_cast<Uint32>(handle_)) return;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_MINIMIZED: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
        minimised_ = false;
        shownStale_ = true;
        break;
    case SDL_WINDOWEVENT_CLOSE: closeRequested_ = true; break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: shownStale_ = true; break;
    default: break;
    }
}

void SdlWindow::SetCaption(const std::string& caption) {
    caption_ = caption;
    if (SDL_Window* w = LiveWindow()) SDL_SetWindowTitle(w, caption_.c_str());
}

void SdlWindow::ShowCursor(bool show) {
    if (videoUp_) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void SdlWindow::CursorPosition(int32_t& x, int32_t& y) const {
    int gx = 0, gy = 0;
    if (videoUp_) SDL_GetGlobalMouseState(&gx, &gy);
    x = gx;
    y = gy;
}

void SdlWindow::SetVsync(bool on) {
    vsync_ = on;
    // A renderer that cannot wait for the blank (the software one) just presents at once.
    if (renderer_ && LiveWindow()) SDL_RenderSetVSync(renderer_, on ? 1 : 0);
}

int32_t SdlWindow::ClientWidth() const {
    int w = width_, h = height_;
    if (SDL_Window* live = LiveWindow()) SDL_GetWindowSize(live, &w, &h);
    return w;
}

int32_t SdlWindow::ClientHeight() const {
    int w = width_, h = height_;
    if (SDL_Window* live = LiveWindow()) SDL_GetWindowSize(live, &w, &h);
    return h;
}

void SdlWindow::PresentFrame(const uint32_t* argb, int32_t width, int32_t height) {
    if (!argb || width <= 0 || height <= 0) return;
    if (headless_) {
        ++framesPresented_;
        return;
    }
    if (!LiveWindow()) return;
    // SDL's dummy and offscreen drivers show nothing: a frame sent there would be converted and
    // copied twice for nobody.
    if (showsNothing_) {
        ++framesPresented_;
        return;
    }
    // The same frame again (the engine's warm-up frames, a still screen) is already on the window:
    // sending it costs a full upload and a round trip to the window system for nothing. With
    // vertical sync on, every frame still goes, as the wait for the blank paces the loop.
    const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
    size_t same = 0;  // leading pixels the window shows already
    if (!shownStale_ && shown_.size() == pixels && textureWidth_ == width && textureHeight_ == height) {
        same = SameLeadingBlocks(shown_.data(), argb, pixels);
        if (same == pixels && !vsync_) {
            ++framesPresented_;
            return;
        }
    }
    if (!renderer_ && (!adopted_ || !OpenRenderer())) return;
    if (!texture_ || textureWidth_ != width || textureHeight_ != height) {
        if (texture_) SDL_DestroyTexture(texture_);
        // The frame's alpha byte means nothing on the screen (a back buffer has none): a texture
        // without alpha is copied as it is, where one with alpha would be blended over the clear.
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!texture_) return;
        textureWidth_ = width;
        textureHeight_ = height;
        scaleModeSet_ = false;
        SDL_RenderSetLogicalSize(renderer_, width, height);
    }
    // Shown at its own size the frame needs no filtering: texel for pixel, the nearest texel is the
    // same picture as the linear blend and cheaper to draw. Scaled, it is filtered.
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const bool oneToOne = outW == width && outH == height;
    if (oneToOne != oneToOne_ || !scaleModeSet_) {
        SDL_SetTextureScaleMode(texture_, oneToOne ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        oneToOne_ = oneToOne;
        scaleModeSet_ = true;
    }
    if (SDL_UpdateTexture(texture_, nullptr, argb, width * 4) != 0) return;
    // Scaled, the frame may leave bars around it (letterboxed); at its own size it covers the
    // window, and clearing first would only write every pixel twice.
    if (!oneToOne) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    if (shown_.size() != pixels) shown_.resize(pixels);
    std::copy(argb + same, argb + pixels, shown_.data() + same);
    shownStale_ = false;
    ++framesPresented_;
}

std::string SdlWindow::RendererName() const {
    SDL_RendererInfo info{};
    if (!renderer_ || SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "";
    return info.name;
}

std::shared_ptr<SdlWindow> SdlWindow::Adopt(int32_t id) {
    if (id <= 0 || !SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;
    SDL_Window* sdlWindow = SDL_GetWindowFromID(static_cast<Uint32>(id));
    if (!sdlWindow) return nullptr;
    auto window = std::make_shared<SdlWindow>(sdlWindow);
    if (!window->Ok()) return nullptr;
    return window;
}

}  // namespace plm::platform

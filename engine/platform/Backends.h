#pragma once
// The one place that chooses which backend serves each concern of a start-up, from the
// environment the program runs in: SDL's video driver (a real display, or its dummy or offscreen
// driver when there is none) and SDL_AUDIODRIVER ("dummy": no sound card, as in the test runs).
// The engine asks here, and in CreateWindow and FindWindow (platform/Window.h, made here too),
// and never names a backend itself.
#include <memory>

#include "platform/Audio.h"
#include "platform/GraphicsDevice.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace plm::platform {

// The graphics device for the settings: the software rasteriser, presenting into
// settings.window (none: a headless device). Never null.
std::shared_ptr<GraphicsDevice> CreateGraphicsDevice(const DeviceSettings& settings);

// The input of the running program: the SDL backend when SDL video runs on a real display,
// otherwise a headless input that opens and reads nothing.
std::shared_ptr<Input> CreateInput();

// The output the engine's sound starts with: the null output when SDL_AUDIODRIVER is "dummy",
// the SDL audio device otherwise. Tests may put a layer of their choice into the engine state
// before the engine starts sound.
AudioOutput DefaultAudioOutput();

}  // namespace plm::platform

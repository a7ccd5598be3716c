/*
 * Connects the shared EngineState to the platform input backend. init_di picks or creates the
 * backend and opens it. The keyboard, mouse and pad readers each read once, re-acquire and retry
 * on failure, and store a zeroed snapshot when the device stays unreadable. ReadInputSnapshot
 * turns raw mouse deltas into a bounded pointer position, which RenderMousePointer draws.
 */
#include "core/InputProcs.h"

#include <algorithm>
#include <limits>

#include "common/Convert.h"
#include "core/ClockProcs.h"
#include "core/DrawProcs.h"
#include "core/EngineState.h"
#include "core/TextureProcs.h"
#include "platform/Backends.h"
#include "sprites/AnimationProcs.h"

namespace plm {
namespace {

using platform::InputDevice;
using platform::ReadResult;

// One device read, answered by an acquire and a second read when it fails.
template <typename Read>
bool ReadWithAcquire(platform::Input& input, InputDevice device, Read read) {
    // A successful first read skips the acquire; a failed acquire gives no second read.
    if (read() == ReadResult::Ok) return true;
    return input.Acquire(device) && read() == ReadResult::Ok;
}

bool ReadMouseSnapshot() {
    EngineState& s = State();
    platform::MouseReading m;
    bool ok = s.InputDevices &&
              ReadWithAcquire(*s.InputDevices, InputDevice::Mouse, [&] { return s.InputDevices->ReadMouse(m); });
    // A mouse that cannot be read holds no button and moves nowhere.
    if (!ok) m = platform::MouseReading{};
    // The reading is stored even when it failed, so stale deltas cannot keep moving the pointer.
    s.MouseState.lX = m.dx;
    s.MouseState.lY = m.dy;
    s.MouseState.lZ = m.dz;
    s.MouseState.Buttons = m.buttons;
    return ok;
}

}  // namespace

void SetInputBackend(std::shared_ptr<platform::Input> input) {
    EngineState& s = State();
    // The old backend is closed only when a different one replaces it; reinstalling the same
    // pointer keeps it open.
    if (s.InputDevices && s.InputDevices != input) s.InputDevices->Close();
    // The flag marks a caller-installed backend that ReleaseInput must keep; installing null
    // clears it.
    s.InputInstalled = input != nullptr;
    s.InputDevices = std::move(input);
}

bool init_di() {
    EngineState& s = State();
    // A null result from CreateInput makes init_di return false below.
    if (!s.InputDevices) s.InputDevices = platform::CreateInput();
    // Snapshots are cleared first, so nothing read before init_di counts as held.
    s.KeyState.fill(0);
    s.MouseState = MouseStateRecord{};
    return s.InputDevices && s.InputDevices->Open();
}

void ReleaseInput() {
    EngineState& s = State();
    if (!s.InputDevices) return;
    s.InputDevices->Close();
    // A backend created by init_di is dropped, so the next init_di creates a fresh one; an
    // installed one is only closed.
    if (!s.InputInstalled) s.InputDevices.reset();
}

bool ReadKeyboardSnapshot() {
    EngineState& s = State();
    platform::KeyboardState keys{};
    bool ok = s.InputDevices && ReadWithAcquire(*s.InputDevices, InputDevice::Keyboard,
                                                [&] { return s.InputDevices->ReadKeyboard(keys); });
    if (!ok) keys.fill(0);
    s.KeyState = keys;
    return ok;
}

bool ReadPadSnapshot(int32_t pad, PLMPadState& state) {
    EngineState& s = State();
    platform::PadReading read;
    // Any pad other than 1 maps to Pad2 here, but the range check below rejects it before use.
    auto device = pad == 1 ? InputDevice::Pad1 : InputDevice::Pad2;
    bool ok = (pad == 1 || pad == 2) && s.InputDevices &&
              ReadWithAcquire(*s.InputDevices, device, [&] { return s.InputDevices->ReadPad(pad - 1, read); });
    if (!ok) read = platform::PadReading{};
    state = PLMPadState{read.x, read.y, read.z, read.rx, read.ry, read.rz, read.buttons};
    return ok;
}

void ReadInputSnapshot() {
    EngineState& s = State();
    ReadKeyboardSnapshot();
    ReadMouseSnapshot();
    // Movement is capped before scaling: with MouseMaxMoveX 20 and lX 50, xm is 20, and at
    // MouseSpeed 1.5 MouseX moves by 30.
    int32_t xm = std::clamp(s.MouseState.lX, -s.MouseMaxMoveX, s.MouseMaxMoveX);
    int32_t ym = std::clamp(s.MouseState.lY, -s.MouseMaxMoveY, s.MouseMaxMoveY);
    s.MouseX += static_cast<float>(xm) * s.MouseSpeed;
    s.MouseY += static_cast<float>(ym) * s.MouseSpeed;
    // std::clamp needs lo <= hi, so std::max lifts the upper bound to at least the lower one; a
    // maximum below the minimum pins the pointer at the minimum.
    s.MouseX = std::clamp(s.MouseX, s.MouseMinX, std::max(s.MouseMinX, s.MouseMaxX));
    s.MouseY = std::clamp(s.MouseY, s.MouseMinY, std::max(s.MouseMinY, s.MouseMaxY));
}

void AdvanceTimers() {
    EngineState& s = State();
    uint32_t now = GetTickMs();
    // Unsigned difference: right across a wrap of the millisecond counter.
    uint32_t elapsed = now - s.TimerLastTick;
    s.TimerLastTick = now;
    for (TimerRecord& t : s.Timers) {
        // Elapsed saturates instead of wrapping: at 4294967290, adding 10 stops at 4294967295.
        uint32_t room = std::numeric_limits<uint32_t>::max() - t.Elapsed;
        t.Elapsed += std::min(elapsed, room);
    }
}

void RenderMousePointer() {
    EngineState& s = State();
    MousePointerRecord& p = s.MousePointer;
    if (!p.Enabled) return;
    const AnimationRecord& a = s.Animations(p.Animation);
    // Mode 1 repeats; mode 2 plays once and then stands on frame 1 (mode 0).
    if (p.Mode == 1 || p.Mode == 2) {
        p.Frame += s.Delta * p.Speed;
        if (!(p.Frame >= 1.0f)) p.Frame = 1.0f;  // a negative speed holds the first frame
        // With Length 4, a Frame of 5.2 exceeds the last frame and goes back to 1.
        if (Int(p.Frame) > a.Length) {
            p.Frame = 1.0f;
            if (p.Mode == 2) p.Mode = 0;
        }
    }
    // Frames advance before this check, so the animation keeps time even without a device to draw
    // on.
    if (!s.D3DDevice) return;
    const int32_t k = FrameSlot(Int(p.Frame));
    platform::Rect src;
    src.left = FrameLeft(a, k);
    src.top = FrameTop(a, k);
    src.right = src.left + a.FrameWidth;
    src.bottom = src.top + a.FrameHeight;
    float x = s.MouseX, y = s.MouseY;
    // Unless OriginTopLeft is set, the frame is centred on the mouse position.
    if (!p.OriginTopLeft) {
        x -= static_cast<float>(a.FrameWidth) / 2.0f;
        y -= static_cast<float>(a.FrameHeight) / 2.0f;
    }
    // An empty texture slot draws nothing and sends no blend states, as for every drawing class.
    const platform::SurfaceId texture = TextureDrawSource(a.Texture[static_cast<size_t>(k)]);
    if (texture == platform::kNoSurface) return;
    SetBlend(p.BlendSrc, p.BlendDest);
    auto draw = [&](float dx, float dy, uint32_t color) {
        // The position is passed through Int so sprites land on whole pixels.
        const platform::Vec2 at{static_cast<float>(Int(dx)), static_cast<float>(Int(dy))};
        s.D3DDevice->SpriteDraw(texture, &src, platform::Vec2{1, 1}, platform::Vec2{0, 0}, 0, at, color);
    };
    // The shadow is drawn first in black at ShadowAlpha, so the pointer lies on top of it.
    if (p.Shadow) draw(x + p.ShadowXOffset, y + p.ShadowYOffset, DrawColor(p.ShadowAlpha, 0, 0, 0));
    draw(x, y, DrawColor(p.Alpha, 255, 255, 255));
}

}  // namespace plm

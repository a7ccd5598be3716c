/*
 * Input for a run without a display: opening, acquiring and focus always succeed, keyboard and
 * mouse reads give zeroed state with Ok, and the pointer stays at 0, 0.
 */
#include "platform/test/HeadlessInput.h"

namespace plm::platform {

bool HeadlessInput::Open() { return true; }
void HeadlessInput::Close() {}
void HeadlessInput::Pump() {}
bool HeadlessInput::Acquire(InputDevice) { return true; }

ReadResult HeadlessInput::ReadKeyboard(KeyboardState& keys) {
    keys.fill(0);
    return ReadResult::Ok;
}

ReadResult HeadlessInput::ReadMouse(MouseReading& mouse) {
    mouse = MouseReading{};
    return ReadResult::Ok;
}

void HeadlessInput::PointerPosition(int32_t& x, int32_t& y) { x = y = 0; }
int32_t HeadlessInput::PadCount() const { return 0; }
// With PadCount at 0 there is no pad to read, so every pad read fails.
ReadResult HeadlessInput::ReadPad(int32_t, PadReading&) { return ReadResult::Failed; }
bool HeadlessInput::HasFocus() const { return true; }
uint32_t HeadlessInput::CloseRequests() const { return 0; }

}  // namespace plm::platform

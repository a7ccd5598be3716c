#pragma once
// The input of a run without a display: it opens and reads nothing, no key held, no move, no
// pad, and every read succeeds.
#include "platform/Input.h"

namespace plm::platform {

class HeadlessInput : public Input {
public:
    bool Open() override;
    void Close() override;
    void Pump() override;
    bool Acquire(InputDevice device) override;
    ReadResult ReadKeyboard(KeyboardState& keys) override;
    ReadResult ReadMouse(MouseReading& mouse) override;
    void PointerPosition(int32_t& x, int32_t& y) override;
    int32_t PadCount() const override;
    ReadResult ReadPad(int32_t pad, PadReading& state) override;
    bool HasFocus() const override;
    uint32_t CloseRequests() const override;
};

}  // namespace plm::platform

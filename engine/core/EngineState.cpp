#include "core/EngineState.h"

namespace plm {

namespace {
// Never destroyed: a program that ends through exit() (a library's fatal error handler, a
// return from main with an engine still held) would otherwise destroy the state, and its windows
// and devices, while other statics it reaches are already gone. The system frees it all.
EngineState& Instance() {
    static EngineState* state = [] {
        auto* s = new EngineState;
        s->Clock = platform::CreateSteadyClock();
        return s;
    }();
    return *state;
}
}  // namespace

EngineState& State() { return Instance(); }

void ResetState() {
    Instance() = EngineState{};
    Instance().Clock = platform::CreateSteadyClock();
}

}  // namespace plm

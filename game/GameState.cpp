#include "GameState.h"

namespace tessaly {

// Never destroyed, like the engine's state: at exit() the engine root it may still hold would be
// released after the engine's own statics. The system frees it all.
GameState& Game() {
    static auto* state = new GameState;
    return *state;
}

void ResetGame() { Game() = GameState{}; }

plm::PelmarEngine& E() { return *Game().Run.Engine; }

}  // namespace tessaly

#pragma once
// X errors about windows the game has destroyed. SDL wakes its own waiting event loop by sending
// a message to its newest window through a second X connection of its own. The server keeps no
// order between two connections: it may read that message after the main connection's
// DestroyWindow of the same window and answer with BadWindow, which waits on SDL's second
// connection until SDL closes it when its video stops, where the X library's default handler
// would print it and exit(1). An error about a window the game has destroyed is expected and
// dropped; any other goes on to the handler that was there before, which reports it as before.
struct SDL_Window;

namespace tessaly::desktop {

// Installs the handler, once. Called before SDL video starts: SDL puts back the handler it found
// when its video stops, and a late error is read only then.
void CatchStaleWindowErrors();

// Destroys `window`, noting its X window as one the game has finished with.
void DestroyWindow(SDL_Window* window);

}  // namespace tessaly::desktop

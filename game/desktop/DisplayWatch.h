#pragma once
// The window system's connection breaking under a running program (the X server killed or gone):
// instead of the X library ending the process on the spot, with the media unpacked and the
// session's scores unsaved, the break becomes a quit and the program ends as it ends on a
// terminate signal, then exits with a failure code. After the break the game's windows ask
// nothing more of the window system (SDL would wait for ever for a reply that cannot come).
#include <string>

struct SDL_Window;

namespace tessaly::desktop {

// Watches the connection `window` was opened on (once per connection; nothing off X11).
void WatchDisplayOf(SDL_Window* window);

// True once the connection broke.
bool DisplayLost();
// The name of the display whose connection broke (":1").
std::string LostDisplayName();

}  // namespace tessaly::desktop

#pragma once
// The X errors of a display's GL while SDL sets GL up for a window. When SDL first loads GL for a
// window it asks the X server's GLX for a context, with no handler of its own for a refusal; a
// GLX that refuses one (indirect GLX, which current X servers leave off, is what a program meets
// over ssh -X) answers with an X error, and the X library's default handler would print it and
// end the program. Caught here, such an error only tells that GL cannot draw on this display.
struct SDL_Window;

namespace plm {

class GlxErrorCatch {
public:
    // Catches every X error from now on, until End. One catch at a time.
    GlxErrorCatch();
    // Ends a catch not ended yet, as End(nullptr).
    ~GlxErrorCatch();
    GlxErrorCatch(const GlxErrorCatch&) = delete;
    GlxErrorCatch& operator=(const GlxErrorCatch&) = delete;

    // Ends the catch once the X server has answered every request made so far on the display of
    // `window` (when given); whether a GLX request failed meanwhile. Every other error goes on to
    // the handler that was there before, in the order the errors came, as without the catch.
    bool End(SDL_Window* window);

private:
    bool ended_ = false;
};

}  // namespace plm

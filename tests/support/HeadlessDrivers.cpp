// Every test program runs without a screen or a sound card: SDL's offscreen video and dummy audio
// drivers, unless the caller chose others. Set here rather than only by ctest, whose test
// properties cut a list of variables at the first semicolon and lost the audio driver.
#include <cstdlib>

namespace {
const bool driversSet = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

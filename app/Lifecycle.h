#pragma once
// What the system tells the program about its life, and what the program does then. A phone
// sends the SDL_APP_* events; a desktop window is minimised, restored and loses focus.
//   - To the background (SDL_APP_WILLENTERBACKGROUND, a window minimised): components hear
//     OnApplicationFocus(false), then OnApplicationPause(true); drawing and sound stop. A phone
//     may take the drawing surface away until the app is back, so nothing is drawn until then.
//   - Back (SDL_APP_DIDENTERFOREGROUND, a window restored): OnApplicationPause(false), then
//     OnApplicationFocus(true); drawing and sound go on.
//   - Focus alone (a window losing the keyboard, a system dialog over the game):
//     OnApplicationFocus.
//   - Low memory (SDL_APP_LOWMEMORY): cached text pictures and textures nobody uses are freed.
//   - The end (SDL_QUIT, SDL_APP_TERMINATING): the run ends.
// While in the background the world is not stepped at all (time, routines, physics and the
// level stand still) and the first frame back is one frame long, whatever time passed hidden.
// Each hook is sent once for each change, however many events tell the same news (a phone going
// to the background also loses its window's focus).

#include <SDL.h>

#include <optional>

namespace eng {
class World;
class RenderSystem;
}  // namespace eng

namespace app {

class Lifecycle {
public:
    /// For the world's components; render may be nullptr (nothing to stop drawing).
    Lifecycle(eng::World& world, eng::RenderSystem* render) : world_(world), render_(render) {}

    /// Acts on an event about the app's life; false for any other event.
    bool Handle(const SDL_Event& event);

    bool inBackground() const { return background_; }
    /// The time the next world frame takes, given the measured time since the last one: none
    /// while in the background (the world stands still), one frame's time at the first frame back.
    std::optional<double> FrameDelta(double measured);
    bool focused() const { return focused_; }
    /// Whether the system asked the program to end.
    bool quitRequested() const { return quit_; }

private:
    void Background(bool background);
    void Focus(bool focused);

    eng::World& world_;
    eng::RenderSystem* render_;
    bool background_ = false;
    bool resumed_ = false;  // the next frame is the first one back from the background
    bool focused_ = true;
    bool quit_ = false;
};

}  // namespace app

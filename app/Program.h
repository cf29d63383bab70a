#pragma once
// The program around the engine: it sets up logging, the store, the clock and the random
// source, makes the world with its systems, and runs the frame loop in a window (real time) or
// headless (exactly 1/60 s a frame, input from a script). Windowed and headless runs take the
// same frame path; only where input comes from and where pictures go differ.

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "app/LevelRuns.h"
#include "app/Lifecycle.h"
#include "app/Options.h"
#include "engine/core/InputScript.h"
#include "engine/core/World.h"

namespace eng {
class RenderSystem;
}

namespace app {

class Program {
public:
    explicit Program(Options options);
    ~Program();
    /// Runs to the end; returns the exit code (0 success, 2 a usage or content error).
    int Run();

private:
    bool SetUp(std::string& error);
    /// Shared picture pages only where the renderer draws from them.
    void PackPicturesForTheDevice();
    int RunHeadless();
    int RunWindow();
    /// Opens the window, its device and the scene; 0, or the exit code of a failure.
    int StartWindow();
    /// One windowed frame: events, the world's frame, presenting. False once the run is over.
    bool WindowFrame();
    /// After the last windowed frame: the level browser's end, then Finish; the exit code.
    int EndWindow();
    /// One frame: input already fed, then the world's frame.
    void Frame(double realDelta);
    /// Whether --frames / --seconds say the run is over.
    bool Done() const;
    /// Ends the run: the world goes, the summary line is printed; returns the exit code.
    int Finish();
    /// Loads --scene into the world; false with a message when the file is missing or unreadable.
    bool OpenScene(std::string& error);
    /// Writes the --screenshot pictures due after this frame (last: this is the final frame).
    void TakeScreenshots(bool last);
    /// Whether a --screenshot wants frame number `frame` (lasting dt); headless runs draw only those.
    bool ScreenshotDue(int64_t frame, double dt) const;
    /// The frame number the --script reads next: with --play it counts from the level's set-up
    /// (0 until the level is up), as solutions do; otherwise from the start of the run.
    int64_t ScriptFrame() const;

    Options options_;
    std::unique_ptr<eng::World> world_;
    std::optional<eng::InputScript> script_;
    LevelWatch watch_;                     ///< the level being played, for --play scripts
    std::optional<LevelBrowser> browser_;  ///< window runs: the level browser and --record
    std::optional<Lifecycle> lifecycle_;   ///< window runs: what the system says about the app's life
    int64_t frame_ = 0;
    bool screenshotFailed_ = false;
    bool quit_ = false;
    uint64_t lastFrame_ = 0;  // performance counter at the last windowed frame
    double elapsed_ = 0;
    SDL_Window* window_ = nullptr;
    eng::RenderSystem* render_ = nullptr;  // owned by the world
};

}  // namespace app

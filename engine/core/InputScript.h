#pragma once
// Timed input for headless runs: a list of steps, each at a frame number, that feed eng::Input
// through the same calls a window uses. The text form, one step a line:
//
//     # comment
//     10 press 270 480        pointer down at screen pixels (x right, y up from the bottom left)
//     12 move 300 500
//     14 release 300 500
//     20 drag 100 100 400 700 30   press, 30 frames of moves, release on the last
//     30 back                 the back key (Escape / Android back)
//     40 shake                a strong accelerometer shake (side to side, 12 frames)
//     42 pinch 250 480 290 480 150 480 390 480 30
//                             two touches (fingers 1 and 2) moving from the first two points to
//                             the last two over 30 frames, lifted on the last
//     44 touch 1 press 250 480   one touch by its finger (press, move or release), as a pinch writes it
//     45 tilt 180             the device turned clockwise by degrees (0 upright, 180 upside down) ...
//     46 tilt 0.5 -0.8 0      ... or the accelerometer's reading in units of gravity; it stays
//     50 text hello world     typed text (the rest of the line)
//     60 key space            a key by its SDL name, pressed and released the next frame
//     world                   points of the lines below are world units (x, y) ...
//     screen                  ... and from here on screen pixels again (the default)
//
// Steps of one frame apply in file order. World points are turned into screen pixels when they
// are applied, through the caller's mapping (the main camera), so a script written in world units
// plays the same at every window size.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/Math.h"

namespace eng {

class InputScript {
public:
    enum class Kind { Press, Move, Release, Back, Shake, Tilt, Text, KeyDown, KeyUp };
    struct Step {
        int64_t frame = 0;
        Kind kind = Kind::Press;
        Vec2 point;
        std::string text;
        SDL_Keycode key = SDLK_UNKNOWN;
        bool world = false;  ///< point is in world units
        Vec3 acceleration;   ///< Tilt: the reading, in units of gravity
        int finger = 0;      ///< Press, Move, Release: the touch (0 is the mouse or first finger)
    };
    /// Turns a world point into screen pixels when a step is applied.
    using WorldToScreen = std::function<Vec2(Vec2)>;

    /// Parses the text form; on failure returns nothing and sets error to "line N: reason".
    static std::optional<InputScript> Parse(const std::string& text, std::string& error);
    /// Reads and parses a file; the error names the file.
    static std::optional<InputScript> Load(const std::string& path, std::string& error);

    void Add(Step step);
    /// Feeds the steps of this frame into Input (call after Input::NewFrame()). World points go
    /// through toScreen; without one they are taken as they stand.
    void Apply(int64_t frame, const WorldToScreen& toScreen = {});
    /// The text form of the steps: one line each, world points after a "world" line.
    std::string Text() const;
    /// Starts applying from the first step again.
    void Rewind() { next_ = 0; }
    const std::vector<Step>& steps() const { return steps_; }
    /// The last frame that has a step (0 when empty).
    int64_t lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

private:
    std::vector<Step> steps_;  // sorted by frame, stable
    size_t next_ = 0;
};

}  // namespace eng

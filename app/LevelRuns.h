#pragma once
// Running levels from the command line, for designers and CI:
//   --verify-levels [MODE[/N]]  plays each level headless from a fresh player record with the
//       solution script beside it (Level N.solution) and requires a win; then plays it again
//       with no input for 20 s and requires no win (a level whose rule is to wait says so with a
//       "#! wait-rule press X Y" line, and is pressed there instead, where it tells the player
//       not to touch). One line a level, then "levels: N won, M failed".
//   the level browser in a window: R restarts, N and P go to the next and previous level, S
//       restarts the level and plays its solution (F3, the colliders, is the physics' own key);
//   --record FILE: what the player does in the window, from the last set-up of the level on,
//       written as a solution script in world units when the window closes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/InputScript.h"
#include "engine/core/Math.h"
#include "game/core/GameTypes.h"

namespace eng {
class World;
}

namespace game {
class LevelMap;
}

namespace app {

struct Options;

/// A level by mode and number.
struct LevelId {
    game::GameMode mode = game::GameMode::ReverOroz;
    int level = 1;
    std::string Name() const;  ///< "ReverOroz/7"
};

/// A level's solution: the input script and, for a level whose rule is to wait, where the idle
/// check presses instead of doing nothing.
struct Solution {
    eng::InputScript script;
    std::optional<eng::Vec2> waitRulePress;
};

/// A tempting wrong answer of a level (its "Level N.wrong" file holds them, separated by lines
/// "---"): the script, and the reaction it must get.
struct WrongAnswer {
    enum class Reaction { Mark, Restart, Nothing, Win };
    std::string name;  ///< its first comment line, or "wrong answer K"
    eng::InputScript script;
    Reaction expected = Reaction::Mark;
};

std::string WrongAnswersFile(const LevelId& id);
/// A level's wrong answers (none without a file); nothing, with the reason and its place, when
/// the file is malformed.
std::optional<std::vector<WrongAnswer>> LoadWrongAnswers(const LevelId& id, std::string& error);

/// The solution file of a level.
std::string SolutionFile(const LevelId& id);
/// Reads a solution; nothing (with the reason) when it is missing or malformed.
std::optional<Solution> LoadSolution(const LevelId& id, std::string& error);
/// The levels "MODE/N", "MODE" or "" (every mode) names: those whose template file exists, in
/// the order of their numbers. Numbers missing below a mode's highest level go to `gaps`.
/// False with a message for a name that is not a mode or a level.
bool ListLevels(const std::string& target, std::vector<LevelId>& out, std::string& error,
                std::vector<LevelId>* gaps = nullptr);

/// Follows the level being played, frame by frame: when it was set up (a fresh clone), and
/// whether the play has been won or lost.
class LevelWatch {
public:
    enum class State { NoLevel, Playing, Won, Lost };
    /// Call once after every frame.
    void Observe();
    State state() const { return state_; }
    /// Frames since the current play was set up (1 in the first frame after it).
    int64_t framesSinceSetUp() const { return frames_; }
    /// The current play began in the last observed frame.
    bool setUpNow() const { return setUpNow_; }

private:
    const void* clone_ = nullptr;
    int64_t frames_ = 0;
    bool setUpNow_ = false;
    State state_ = State::NoLevel;
};

/// One play of a level in a world of its own, from a fresh player record, as --verify-levels
/// plays it: the main scene opens the level (drawing off), then each Step is one frame with the
/// script's input for it, its frames counted from the level's set-up.
class LevelPlay {
public:
    ~LevelPlay();
    /// False when the level does not come up.
    bool Open(const LevelId& id, int width, int height, uint64_t seed, const eng::InputScript* script);
    void Step();
    /// One frame with the input of `input` for `frame`, counted from the play's opening (so it
    /// goes on across restarts), instead of the opening script.
    void Step(eng::InputScript& input, int64_t frame);
    const LevelWatch& watch() const { return watch_; }
    eng::World& world() { return *world_; }

private:
    std::unique_ptr<eng::World> world_;
    LevelWatch watch_;
    eng::InputScript steps_;
};

/// Runs --verify-levels; returns the exit code (0 all won, 1 a level failed, 2 a solution missing).
int VerifyLevels(const Options& options);

/// The window's level browser and recorder; the program calls it around every frame.
class LevelBrowser {
public:
    explicit LevelBrowser(std::string recordFile) : recordFile_(std::move(recordFile)) {}
    /// After the frame's events are in: the browser keys, the solution being played, recording.
    void BeforeFrame();
    /// After the frame.
    void AfterFrame() { watch_.Observe(); }
    /// Writes the recording (when asked for); false with a message when it cannot be written.
    bool Finish(std::string& error);

private:
    void Open(int level);
    LevelWatch watch_;
    std::optional<eng::InputScript> playing_;
    std::string recordFile_;
    eng::InputScript recording_;
    eng::Vec2 lastPoint_;
};

}  // namespace app

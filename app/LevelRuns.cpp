/*
 * Plays game levels frame by frame from input scripts, judges how they end, and replays or records
 * plays in the window. VerifyLevels lists the levels, loads the scripts beside each one and runs
 * them through LevelPlay, which builds a world of its own for a play. LevelWatch learns the
 * outcome by looking at the selected map after a frame, and its frame count is the clock the
 * scripts run on, so a step goes in the order input, world frame, Observe. LevelBrowser uses the
 * same watch and scripts on the running program's world. Preferences, time, input and the random
 * source are shared by the whole process, so LevelPlay::Open resets them and plays must follow one
 * another, not overlap.
 */
#include "app/LevelRuns.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Options.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/data/SceneManager.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/Prefs.h"
#include "game/core/Controller.h"
#include "game/core/Events.h"
#include "game/core/GameController.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/mechanics/Pointer.h"

namespace app {
namespace {

// Plays advance by this fixed step instead of measured time, so a script's frame number means the
// same moment on a fast or a slow machine: frame 90 is at 1.5 s.
constexpr double FRAME = 1.0 / 60.0;
constexpr int64_t WIN_LIMIT_FRAMES = 60 * 60;  // a solution must win within 60 s
constexpr int64_t IDLE_FRAMES = 20 * 60;       // and the level must not win by itself in 20 s
constexpr int64_t WAIT_RULE_PRESS_FRAME = 60;  // where a wait-rule level is pressed in the idle check
constexpr int START_FRAMES = 120;              // the main scene opens the level within these
constexpr const char* LEVEL_SCENE = "main";
constexpr int64_t WRONG_ANSWER_SETTLE_FRAMES = 3 * 60;  // a wrong answer's reaction comes within 3 s

// Scripts hold world points while input works in screen points, so InputScript::Apply is handed
// this function and the point is converted with the main camera as it stands at that moment. With
// no main camera the point passes through unchanged.
eng::Vec2 WorldToScreen(eng::Vec2 world) {
    eng::Camera* camera = eng::Camera::main();
    return camera ? camera->WorldToScreenPoint(world) : world;
}

// SolutionFile and WrongAnswersFile build their names by cutting the last five characters,
// ".json", off this path. A new extension here has to be carried to both of them, and to
// LevelNumber, which takes the same name apart.
std::string TemplateFile(const LevelId& id) {
    return eng::Resources::ContentDir() + "/levels/" + std::string(game::ModeName(id.mode)) + "/Level " +
           std::to_string(id.level) + ".json";
}

// N of a file named "Level N.json" (N written plainly, 1 to 100000), or 0.
int LevelNumber(const std::string& name) {
    const std::string prefix = "Level ", suffix = ".json";
    // The length test comes first because it guarantees at least one character between prefix and
    // suffix. Without it the subtraction below could wrap around and digits[0] would look into an
    // empty string. "Level 12.json" has 13 characters against 11 for both ends, which leaves "12".
    if (name.size() <= prefix.size() + suffix.size() || name.rfind(prefix, 0) != 0 || !name.ends_with(suffix)) return 0;
    std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    // At most six digits keeps std::stoi within int, so it can't throw here. A leading zero is
    // refused because TemplateFile never writes one: "Level 07.json" would list a level 7 whose
    // path is "Level 7.json".
    if (digits.size() > 6 || digits[0] == '0' ||
        !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    int n = std::stoi(digits);
    return n <= 100000 ? n : 0;
}

std::string Seconds(int64_t frames) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(frames) * FRAME);
    return text;
}

// One play of a level in a world of its own, from a fresh player record.
struct Outcome {
    enum Kind { Won, Lost, NoWin, FailedToLoad } kind = NoWin;
    int64_t frames = 0;
};

// Steps the level until it is won, lost, restarted or the limit is reached. A restart counts as a
// loss because the script's frames are counted from the set-up and would start over on the new
// clone. The seed defaults to 1, not to the clock, so a run without a seed option repeats itself.
Outcome Play(const LevelId& id, const Options& options, const eng::InputScript* script, int64_t limit) {
    LevelPlay play;
    if (!play.Open(id, options.width, options.height, options.seed ? *options.seed : 1, script))
        return {Outcome::FailedToLoad, 0};
    const LevelWatch& watch = play.watch();
    while (watch.framesSinceSetUp() < limit) {
        // Taken before the step because a restart sets the watch's count back to 0. A restart in
        // the step after frame 200 is therefore reported as 201 frames, not 0.
        int64_t before = watch.framesSinceSetUp();
        play.Step();
        if (watch.state() == LevelWatch::State::Won) return {Outcome::Won, watch.framesSinceSetUp()};
        // A loss, or a restart after a wrong move (a fresh clone), ends the attempt.
        if (watch.state() == LevelWatch::State::Lost || watch.setUpNow()) return {Outcome::Lost, before + 1};
    }
    return {Outcome::NoWin, watch.framesSinceSetUp()};
}

// How a level answered a wrong answer.
const char* ReactionName(WrongAnswer::Reaction r) {
    // There is no default case, so a compiler that warns about switches can point at a Reaction
    // added without a name. The return after the switch serves values outside the enum.
    switch (r) {
        case WrongAnswer::Reaction::Mark: return "mark";
        case WrongAnswer::Reaction::Restart: return "restart";
        case WrongAnswer::Reaction::Nothing: return "nothing";
        case WrongAnswer::Reaction::Win: return "a win";
    }
    return "?";
}

// Plays one wrong answer from a fresh record: its script, then a moment for the level to answer.
WrongAnswer::Reaction PlayWrongAnswer(const LevelId& id, const Options& options, const WrongAnswer& wrong) {
    // Declared before the subscription, which is declared before the play. Locals are destroyed in
    // reverse order, so the counter outlives the listener that writes to it, and the listener
    // stays for the whole play.
    int marks = 0;
    game::Subscription heard = game::Listen<game::WrongMove>([&marks](const game::WrongMove&) { ++marks; });
    LevelPlay play;
    if (!play.Open(id, options.width, options.height, options.seed ? *options.seed : 1, &wrong.script))
        return WrongAnswer::Reaction::Nothing;
    // The wait runs from the script's last step, not from the set-up: with a last step at frame
    // 200 the play goes on to frame 380.
    const int64_t until = wrong.script.lastFrame() + WRONG_ANSWER_SETTLE_FRAMES;
    const LevelWatch& watch = play.watch();
    while (watch.framesSinceSetUp() < until) {
        play.Step();
        // A win or a restart returns at once and so outranks a mark. A wrong move that both raises
        // WrongMove and restarts the level is reported as Restart; Mark is the answer only when
        // the whole wait passes without either.
        if (watch.state() == LevelWatch::State::Won) return WrongAnswer::Reaction::Win;
        if (watch.state() == LevelWatch::State::Lost || watch.setUpNow()) return WrongAnswer::Reaction::Restart;
    }
    return marks > 0 ? WrongAnswer::Reaction::Mark : WrongAnswer::Reaction::Nothing;
}

}  // namespace

std::string WrongAnswersFile(const LevelId& id) {
    // The cut removes ".json", so "Level 7.json" gives "Level 7.wrong" in the same folder.
    std::string t = TemplateFile(id);
    return t.substr(0, t.size() - 5) + ".wrong";
}

// Reads line by line, gathering one answer in `part`, and turns it into a WrongAnswer through
// `close` at a "---" line or at the end of the file. The first error gives up the whole file, so a
// caller never gets a partial list. An empty list and nullopt differ: the first means there is
// nothing to check, the second that the file must be mended.
std::optional<std::vector<WrongAnswer>> LoadWrongAnswers(const LevelId& id, std::string& error) {
    std::vector<WrongAnswer> answers;
    const std::string path = WrongAnswersFile(id);
    if (!eng::IsReadableFile(path)) return answers;  // a level without tempting wrong answers
    std::string text;
    if (!eng::ReadFile(path, text)) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    // Scripts separated by lines "---", each ending with its "expect mark|restart|nothing".
    struct Part {
        std::string body, title;
        std::optional<WrongAnswer::Reaction> expected;
        int firstLine = 1;
        // True for any text that is not blank, comments included, so a last part holding just a
        // comment still needs its "expect" line.
        bool HasSteps() const { return body.find_first_not_of(" \t\r\n") != std::string::npos; }
    } part;
    int lineNumber = 0;
    auto place = [&](int line) { return path + ":" + std::to_string(line) + ": "; };
    // Ends the current part: checks that it has an expectation, parses its body, stores it and
    // starts an empty one. On failure `error` is filled in and the caller returns nullopt.
    auto close = [&]() -> bool {
        if (!part.expected) {
            error = place(lineNumber) + "the wrong answer from line " + std::to_string(part.firstLine) +
                    " does not end with \"expect mark\", \"expect restart\" or \"expect nothing\"";
            return false;
        }
        std::string parseError;
        auto script = eng::InputScript::Parse(part.body, parseError);
        if (!script) {
            error = path + " (the wrong answer from line " + std::to_string(part.firstLine) + "): " + parseError;
            return false;
        }
        // The number is the answer's place in the file, counted from 1: with two answers already
        // stored, an untitled third is "wrong answer 3".
        std::string name = part.title.empty() ? "wrong answer " + std::to_string(answers.size() + 1) : part.title;
        answers.push_back({name, std::move(*script), *part.expected});
        part = Part{};
        part.firstLine = lineNumber + 1;
        return true;
    };
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        ++lineNumber;
        std::istringstream in(line);
        std::string first, what;
        in >> first;
        if (first == "---") {
            if (!close()) return std::nullopt;
        } else if (first == "expect") {
            in >> what;
            if (what == "mark")
                part.expected = WrongAnswer::Reaction::Mark;
            else if (what == "restart")
                part.expected = WrongAnswer::Reaction::Restart;
            else if (what == "nothing")
                part.expected = WrongAnswer::Reaction::Nothing;
            else {
                error = place(lineNumber) + "expect mark, restart or nothing, not \"" + what + "\"";
                return std::nullopt;
            }
        } else if (part.expected && !first.empty() && first[0] != '#') {
            // An "expect" line closes the steps of its part, so after it just blank lines,
            // comments, "---" or another "expect" are accepted; a second "expect" replaces the
            // first. This catches a forgotten "---", which would otherwise merge two answers into
            // one script.
            error = place(lineNumber) + "a step after the wrong answer's \"expect\" line";
            return std::nullopt;
        } else {
            // The first comment with text names the answer. A bare "#" leaves the title empty, so
            // the next comment gets its chance. The line also stays in the body, which is handed
            // to the script parser with its comments.
            if (part.title.empty() && first.rfind('#', 0) == 0) {
                part.title = line.substr(line.find('#') + 1);
                part.title.erase(0, part.title.find_first_not_of(' '));
            }
            part.body += line + "\n";
        }
    }
    // The last part needs no "---" after it. When the file ends with a separator and blank lines,
    // the part is empty and is dropped instead of being reported as lacking its "expect".
    if ((part.HasSteps() || part.expected) && !close()) return std::nullopt;
    return answers;
}

// Resets the shared state first, then builds the world, its offscreen device and physics, and
// steps the main scene until the watch sees a level. Call it once on a new LevelPlay: watch_ is
// not reset here, and a state left from an earlier level would skip the waiting loop below.
bool LevelPlay::Open(const LevelId& id, int width, int height, uint64_t seed, const eng::InputScript* script) {
    eng::Prefs::UseMemory();
    eng::Time::Reset();
    eng::Input::Reset();
    eng::Input::SetScreenSize(width, height);
    eng::Random::Seed(seed);
    world_ = std::make_unique<eng::World>();
    std::string error;
    auto device = eng::RenderDevice::CreateOffscreen(width, height, error);
    if (!device) return false;
    eng::RenderSystem::Install(*world_, std::move(device))->SetDrawing(false);  // nobody looks
    eng::PhysicsSystem::Of(world_.get());
    // The same start as --play: the main scene comes up and its controller opens the level.
    game::Controller::RequestStartLevel(id.mode, id.level);
    if (!eng::SceneManager::LoadScene(LEVEL_SCENE, world_.get())) return false;
    // The loop stops at the frame in which the level's clone first appears, so the watch stands at
    // 0 frames when Open returns and the first Step plays script frame 1. If no clone shows up
    // within 120 frames, the play counts as not opened.
    for (int i = 0; i < START_FRAMES && watch_.state() == LevelWatch::State::NoLevel; ++i) {
        eng::Input::NewFrame();
        world_->Frame(FRAME);
        watch_.Observe();
    }
    if (watch_.state() == LevelWatch::State::NoLevel) return false;
    // The script is copied, so the caller's stays unchanged and can serve another play. A null
    // script becomes an empty one, which means no input.
    steps_ = script ? *script : eng::InputScript();
    steps_.Rewind();
    return true;
}

void LevelPlay::Step() {
    eng::Input::NewFrame();
    // Observe counts this frame only after it has run, hence the + 1: the step after a set-up
    // applies the script's frame 1. Input goes in before the world's frame so that the frame can
    // react to it.
    steps_.Apply(watch_.framesSinceSetUp() + 1, WorldToScreen);
    world_->Frame(FRAME);
    watch_.Observe();
}

// Leaves steps_ alone and takes the frame number from the caller, so a restart, which sets the
// watch back to 0, does not turn the input back.
void LevelPlay::Step(eng::InputScript& input, int64_t frame) {
    eng::Input::NewFrame();
    input.Apply(frame, WorldToScreen);
    world_->Frame(FRAME);
    watch_.Observe();
}

// Defined here because the header only declares eng::World, and the unique_ptr needs the complete
// type to destroy it.
LevelPlay::~LevelPlay() = default;

std::string LevelId::Name() const {
    return std::string(game::ModeName(mode)) + "/" + std::to_string(level);
}

std::string SolutionFile(const LevelId& id) {
    std::string t = TemplateFile(id);
    return t.substr(0, t.size() - 5) + ".solution";
}

// Reads the same text twice: the script parser takes the input steps, then the loop below picks
// out the "#!" lines. On failure the message starts with or names the path, so VerifyLevels can
// print it as it is.
std::optional<Solution> LoadSolution(const LevelId& id, std::string& error) {
    std::string path = SolutionFile(id), text;
    if (std::string why; !eng::ReadFile(path, text, eng::FileKind::Script, &why)) {
        error = why == eng::NO_SUCH_FILE ? "no solution file " + path : path + ": " + why;
        return std::nullopt;
    }
    Solution solution;
    auto script = eng::InputScript::Parse(text, error);
    if (!script) {
        error = path + ": " + error;
        return std::nullopt;
    }
    solution.script = std::move(*script);
    // Directives ride on comment lines, so the file stays a plain input script.
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream in(line);
        std::string mark, word, how;
        float x = 0, y = 0;
        // The mark must stand as a word of its own. "#! wait-rule press 1 2" is a directive, while
        // "# note" and input steps are passed over.
        if (!(in >> mark) || mark != "#!") continue;
        // Both numbers must be readable and both words must match; anything else after "#!" is an
        // error, so a misspelt directive can't quietly turn the wait-rule check into a plain idle
        // one. If the directive is given twice, the last one holds.
        if (in >> word >> how >> x >> y && word == "wait-rule" && how == "press") {
            solution.waitRulePress = eng::Vec2{x, y};
        } else {
            error = path + ": unknown directive \"" + line + "\" (#! wait-rule press X Y)";
            return std::nullopt;
        }
    }
    return solution;
}

// Appends to `out` and does not clear it. A target with a number is checked against its own
// template file and returns early, without looking for gaps; otherwise the content listing is read
// for each chosen mode.
bool ListLevels(const std::string& target, std::vector<LevelId>& out, std::string& error, std::vector<LevelId>* gaps) {
    std::string modeName = target, number;
    // "emoji/3" splits into "emoji" and "3". "emoji/" leaves the number empty and so lists the
    // whole mode, as "emoji" does.
    if (size_t slash = target.find('/'); slash != std::string::npos) {
        modeName = target.substr(0, slash);
        number = target.substr(slash + 1);
    }
    std::vector<game::GameMode> modes;
    if (modeName.empty()) {
        for (int m = 0; m < game::MODE_COUNT; ++m) modes.push_back(static_cast<game::GameMode>(m));
    } else if (auto mode = game::ModeFromName(modeName)) {
        modes.push_back(*mode);
    } else {
        error = "no mode \"" + modeName + "\" (ReverOroz, emoji, question, iqPack)";
        return false;
    }
    if (!number.empty()) {
        char* end = nullptr;
        long n = std::strtol(number.c_str(), &end, 10);
        LevelId id{modes.front(), static_cast<int>(n)};
        // strtol stops at the first character it can't use, so the end check refuses "7x" and
        // "abc" alike. The range is the one LevelNumber accepts for listed files.
        if (*end != '\0' || n < 1 || n > 100000 || !eng::IsReadableFile(TemplateFile(id))) {
            error = "no level " + target + " (looked for " + TemplateFile(id) + ")";
            return false;
        }
        out.push_back(id);
        return true;
    }
    // Every "Level N.json" of the mode's folder, in the order of N; a number missing below the
    // highest is a gap, not the end of the mode. The content's listing is what a package has too.
    const std::vector<std::string> files = eng::Resources::ListFiles(eng::Resources::ContentDir());
    for (game::GameMode mode : modes) {
        std::vector<int> numbers;
        const std::string folder = "levels/" + std::string(game::ModeName(mode)) + "/";
        for (const std::string& rel : files) {
            // A further slash after the folder means a file in a subfolder, which is not a level
            // of the mode.
            if (!rel.starts_with(folder) || rel.find('/', folder.size()) != std::string::npos) continue;
            if (int n = LevelNumber(rel.substr(folder.size())); n > 0) numbers.push_back(n);
        }
        // The gap search needs rising numbers, and an order by name would put "Level 10" before
        // "Level 2".
        std::sort(numbers.begin(), numbers.end());
        int expected = 1;
        for (int n : numbers) {
            // With levels 1, 2 and 5, `expected` is 3 when 5 comes up, so 3 and 4 go to the gaps
            // and `expected` moves on to 6. It advances even when the caller wants no gaps.
            for (; expected < n; ++expected)
                if (gaps) gaps->push_back({mode, expected});
            out.push_back({mode, n});
            expected = n + 1;
        }
    }
    return true;
}

// Recognises a new play by the address of the map's content: another address than last time means
// the level was set up again. The pointer is only compared, never followed. A second call in the
// same frame would count that frame twice.
void LevelWatch::Observe() {
    game::LevelMap* map = game::SelectedLevelMap();
    const void* clone = map ? map->content.Get() : nullptr;
    setUpNow_ = false;
    if (!clone) {
        state_ = State::NoLevel;
        // Forgetting the address makes the next clone count as a new set-up, even if it is placed
        // where the old one was.
        clone_ = nullptr;
        return;
    }
    if (clone != clone_) {
        clone_ = clone;
        frames_ = 0;
        setUpNow_ = true;
    } else {
        ++frames_;
    }
    // A finished map counts as won only when the flow exists and says the level is done; finished
    // without that is a loss.
    game::GameController* flow = game::GameController::Instance.Get();
    // The map takes the first report; a win reaches the flow at once, a loss waits its clip.
    if (!map->isFinished)
        state_ = State::Playing;
    else
        state_ = flow && flow->isLevelDone ? State::Won : State::Lost;
}

// For each level: play the solution, then the idle check, then the wrong answers, and print one
// line with the verdict. The later plays are skipped once the level has failed, but the
// wrong-answer file is still read so that a malformed one is reported. An unusable target returns
// 2 before anything is played.
int VerifyLevels(const Options& options) {
    std::vector<LevelId> levels;
    std::string error;
    std::vector<LevelId> gaps;
    if (!ListLevels(options.verifyTarget, levels, error, &gaps)) {
        std::fprintf(stderr, "eureka: --verify-levels: %s\n", error.c_str());
        return 2;
    }
    eng::log::SetEcho(false);             // the stand-ins' chatter would bury the one line a level
    std::vector<std::string> errorLines;  // a level's, printed under its line when it had load errors
    // The callback holds a reference to errorLines, so it has to be removed before this function
    // returns; the SetCapture(nullptr) at the end does that. A return added in between must do it
    // too.
    eng::log::SetCapture([&](std::string_view text, bool isError) {
        if (isError) errorLines.emplace_back(text);
    });
    int won = 0, failed = 0;
    bool missing = false;
    // A number missing between levels is a failure of its own; the levels after it still play.
    for (const LevelId& id : gaps) {
        std::printf("%s is missing: no %s, though later levels of the mode exist\n", id.Name().c_str(),
                    std::filesystem::path(TemplateFile(id)).filename().string().c_str());
        ++failed;
    }
    for (const LevelId& id : levels) {
        auto solution = LoadSolution(id, error);
        if (!solution) {
            std::printf("%s has no solution: %s\n", id.Name().c_str(), error.c_str());
            // Remembered apart from the failures because it decides the exit code, while the level
            // also counts as failed in the summary.
            missing = true;
            ++failed;
            continue;
        }
        // A level that only wins with parts of it left out (a missing prefab) is not a working level.
        const size_t errorsBefore = eng::ReportedLoadErrors();
        errorLines.clear();
        Outcome win = Play(id, options, &solution->script, WIN_LIMIT_FRAMES);
        const size_t faults = eng::ReportedLoadErrors() - errorsBefore;  // the second play repeats them
        // Copied now because the capture stays on, and the idle and wrong-answer plays below would
        // add their own lines to errorLines.
        const std::vector<std::string> faultLines = errorLines;
        std::string line = id.Name() + " ";
        bool ok = false;
        switch (win.kind) {
            case Outcome::Won:
                line += "won in " + Seconds(win.frames);
                ok = true;
                break;
            case Outcome::Lost: line += "lost after " + Seconds(win.frames); break;
            case Outcome::NoWin: line += "no win after " + Seconds(win.frames); break;
            case Outcome::FailedToLoad: line += "failed to load"; break;
        }
        if (ok) {
            // Left alone (or pressed where it says not to), the level must not win.
            eng::InputScript idle;
            if (solution->waitRulePress) {
                // Press at frame 60 and release at frame 66 make a touch of a tenth of a second at
                // the point the solution file names.
                idle.Add({WAIT_RULE_PRESS_FRAME,
                          eng::InputScript::Kind::Press,
                          *solution->waitRulePress,
                          {},
                          SDLK_UNKNOWN,
                          true});
                idle.Add({WAIT_RULE_PRESS_FRAME + 6,
                          eng::InputScript::Kind::Release,
                          *solution->waitRulePress,
                          {},
                          SDLK_UNKNOWN,
                          true});
            }
            Outcome alone = Play(id, options, &idle, IDLE_FRAMES);
            // Only a win fails this check. A wait-rule level that is lost or restarts after the
            // press has reacted as it should, and so has one where nothing happens.
            if (alone.kind == Outcome::Won) {
                line += solution->waitRulePress ? ", but also won when pressed where it says not to, after "
                                                : ", but also won with no input after ";
                line += Seconds(alone.frames);
                ok = false;
            }
        }
        // The tempting wrong answers must each get the reaction the level promises, and never win.
        std::string wrongError;
        auto wrongs = LoadWrongAnswers(id, wrongError);
        if (!wrongs) {
            line += ", but " + wrongError;
            ok = false;
        } else if (ok && !wrongs->empty()) {
            int right = 0;
            for (const WrongAnswer& w : *wrongs) {
                WrongAnswer::Reaction got = PlayWrongAnswer(id, options, w);
                // Each answer that reacts differently adds its own remark to the line, so one run
                // shows them all instead of stopping at the first.
                if (got == w.expected) {
                    ++right;
                    continue;
                }
                line += std::string(", but \"") + w.name + "\" gave " + ReactionName(got) + ", not " +
                        ReactionName(w.expected);
                ok = false;
            }
            if (right == static_cast<int>(wrongs->size()))
                line += ", " + std::to_string(right) + (right == 1 ? " wrong answer" : " wrong answers") +
                        " answered as expected";
        }
        // Load errors fail the level even when its solution wins, and are listed indented under
        // its line. They were counted over the solution's play alone, so later plays of the same
        // content don't multiply them.
        if (faults > 0) {
            line += ", but its content had " + std::to_string(faults) + (faults == 1 ? " load error" : " load errors") +
                    ":";
            for (const std::string& e : faultLines) line += "\n  " + e;
            ok = false;
        }
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
        ok ? ++won : ++failed;
    }
    eng::log::SetCapture(nullptr);
    eng::log::SetEcho(true);
    std::printf("levels: %d won, %d failed\n", won, failed);
    // A missing or malformed solution outranks other failures: one such level among ten lost ones
    // still gives 2. Gaps count as ordinary failures and give 1.
    if (missing) return 2;
    return failed > 0 ? 1 : 0;
}

// --- the window's browser and recorder ---

void LevelBrowser::Open(int level) {
    game::GameController* flow = game::GameController::Instance.Get();
    if (!flow) return;
    LevelId id{game::Play::Current().mode, level};
    // P on level 1 asks for level 0 and N on the last level asks for a file that isn't there; in
    // both cases the current play goes on.
    if (level < 1 || !eng::IsReadableFile(TemplateFile(id))) return;  // no level there: stay
    flow->SetUp(level, game::Play::Current().mode);
    // Observing at once lets a clone made by SetUp count as frame 0 already in this BeforeFrame.
    // Otherwise the solution and the recording would go on for a frame with the old play's count.
    watch_.Observe();
}

// Handles the keys first, then starts a new recording if the level was set up, then feeds the
// solution, then records. The keys may change the play, so the frame number is taken after them.
void LevelBrowser::BeforeFrame() {
    game::GameController* flow = game::GameController::Instance.Get();
    if (flow && game::SelectedLevelMap()) {
        int level = game::Play::Current().level;
        if (eng::Input::GetKeyDown(SDLK_r)) {
            // A solution still running belongs to the play being left, so it is dropped before the
            // level changes.
            playing_.reset();
            Open(level);
        } else if (eng::Input::GetKeyDown(SDLK_n)) {
            playing_.reset();
            Open(level + 1);
        } else if (eng::Input::GetKeyDown(SDLK_p)) {
            playing_.reset();
            Open(level - 1);
        } else if (eng::Input::GetKeyDown(SDLK_s)) {
            std::string error;
            LevelId id{game::Play::Current().mode, level};
            // The solution is loaded before the level is touched, so a missing or malformed file
            // just logs its reason and leaves the current play as it is.
            if (auto solution = LoadSolution(id, error)) {
                Open(level);
                playing_ = std::move(solution->script);
                eng::Log("playing the solution of " + id.Name());
            } else {
                eng::LogError(error);
            }
        }
    }
    if (watch_.setUpNow() && !recordFile_.empty()) recording_ = eng::InputScript();  // a new play, a new recording
    int64_t frame = watch_.framesSinceSetUp() + 1;
    if (playing_) playing_->Apply(frame, WorldToScreen);
    if (recordFile_.empty() || !eng::Camera::main()) return;
    // Recorded in world units, the form that scripts are applied from, so the recording doesn't
    // depend on the window's size.
    eng::Vec2 point = eng::Camera::main()->ScreenToWorldPoint(eng::Input::mousePosition());
    using Kind = eng::InputScript::Kind;
    auto add = [&](Kind kind) { recording_.Add({frame, kind, point, {}, SDLK_UNKNOWN, true}); };
    // At most one step is recorded a frame. A held pointer adds a Move only when it went more than
    // 0.001 world units since the previous frame, so holding still doesn't fill the script.
    if (eng::Input::GetMouseButtonDown())
        add(Kind::Press);
    else if (eng::Input::GetMouseButtonUp())
        add(Kind::Release);
    else if (eng::Input::GetMouseButton() && (point - lastPoint_).Length() > 0.001f)
        add(Kind::Move);
    lastPoint_ = point;
}

bool LevelBrowser::Finish(std::string& error) {
    if (recordFile_.empty()) return true;
    std::ofstream out(recordFile_);
    // The heading is a comment line, so the file can be read back as an input script.
    out << "# recorded in a window run; frames count from the level's set-up\n" << recording_.Text();
    if (!out) {
        error = "--record: cannot write " + recordFile_;
        return false;
    }
    return true;
}

}  // namespace app

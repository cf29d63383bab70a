/*
 * Reads the command line into Options and prints the help, both from one table. A row holds an
 * option's name, its argument, its help text and a function that checks the argument and stores
 * it. ParseOptions splits the words, finds the row and calls that function, then checks rules that
 * span several options once all words are read. Errors travel as text: an empty string from a
 * reader means success, and the first reason found ends the parsing.
 */
#include "app/Options.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/core/Clock.h"
#include "engine/core/ParseNumber.h"
#include "engine/device/DeviceSettings.h"
#include "game/core/GameTypes.h"

namespace app {
namespace {

// One option. `argument` decides how ParseOptions treats the next word, and its text is also what
// the help and the "needs" message show, so the two can't drift apart.
struct OptionRow {
    const char* name;
    const char* argument;  // nullptr: a switch
    const char* help;
    // Reads the argument into the options; returns an error reason, or "" when fine.
    std::function<std::string(Options&, const std::string&)> read;
    bool optionalArgument = false;  // the argument may be left out (the next word is another option)
};

// Bounds of what a run may ask for: about 46 hours of frames, and screens no GPU refuses.
constexpr int64_t MAX_FRAMES = 10'000'000;
// 10,000,000 frames at 60 a second are about 166,667 s, so --seconds can't ask for more than
// --frames may.
constexpr double MAX_SECONDS = MAX_FRAMES / 60.0;
// These hold for each side on its own, not for the number of pixels.
constexpr int64_t MIN_SIDE = 16, MAX_SIDE = 8192;
constexpr int64_t MAX_LEVEL = 100000;  // far above any mode's level count, which the game checks

// Returns the reason for a refusal, or an empty string. `out` is written only on success, so a
// refused value leaves the option at what it was.
std::string ReadInteger(const std::string& text, int64_t min, int64_t max, int64_t& out) {
    std::string why;
    auto v = eng::ParseInteger(text, min, max, why);
    if (v) out = *v;
    return v ? std::string() : why;
}

// A path option must name a file: empty text or a folder is refused at once.
std::string ReadFilePath(const std::string& text, std::string& out) {
    if (text.empty()) return "expected a file path, got an empty one";
    std::error_code ec;
    // With the error code given, a path that doesn't exist yet just counts as no folder instead of
    // throwing. That matters for options such as --record, whose file is still to be written.
    if (std::filesystem::is_directory(text, ec)) return "\"" + text + "\" is a folder, not a file";
    out = text;
    return "";
}

// Built on the first call and kept for the whole run, so ParseOptions may hold a pointer to a row.
// The order here is the order of the help. A new option needs just a row, unless it depends on
// other options; such rules belong at the end of ParseOptions.
const std::vector<OptionRow>& Table() {
    static const std::vector<OptionRow> rows = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) {
             o.help = true;
             return std::string();
         }},
        {"--headless", nullptr, "run without a window (fixed 1/60 s frames; needs --frames or --seconds)",
         [](Options& o, const std::string&) {
             o.headless = true;
             return std::string();
         }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& a) { return ReadInteger(a, 0, MAX_FRAMES, o.frames); }},
        {"--seconds", "S", "stop after S seconds of frame time",
         [](Options& o, const std::string& a) {
             std::string why;
             // Fractions are allowed here; ParseOptions rounds them up to whole frames when it
             // looks for the last frame.
             auto v = eng::ParseDecimal(a, 0, MAX_SECONDS, why);
             if (v) o.seconds = *v;
             return v ? std::string() : why;
         }},
        {"--script", "FILE", "timed input steps for a headless run (see the README)",
         [](Options& o, const std::string& a) { return ReadFilePath(a, o.script); }},
        {"--prefs", "PATH", "the preferences store file (default: the platform's preference folder)",
         [](Options& o, const std::string& a) { return ReadFilePath(a, o.prefs); }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](Options& o, const std::string& a) {
             int64_t v = 0;
             // The lower bound of 0 keeps the cast to an unsigned seed from changing the number.
             // The seed is stored only when one was given, so code that reads it can tell "none"
             // from 0.
             std::string e = ReadInteger(a, 0, INT64_MAX, v);
             if (e.empty()) o.seed = static_cast<uint64_t>(v);
             return e;
         }},
        {"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "start the wall clock at this local time",
         [](Options& o, const std::string& a) {
             // Parsed only to refuse a bad time at once; the option keeps the text itself.
             if (!eng::DateTime::Parse(a)) return "expected \"YYYY-MM-DD HH:MM:SS\", got \"" + a + "\"";
             o.clock = a;
             return std::string();
         }},
        {"--size", "WxH", "the screen size in pixels (default 540x960)",
         [](Options& o, const std::string& a) {
             // "540x960" splits at index 3 into "540" and "960". Without an "x" the reason is set
             // first, so the height is not read.
             size_t x = a.find('x');
             int64_t w = 0, h = 0;
             std::string why = x == std::string::npos ? "expected WIDTHxHEIGHT such as 540x960, got \"" + a + "\""
                                                      : ReadInteger(a.substr(0, x), MIN_SIDE, MAX_SIDE, w);
             if (why.empty()) why = ReadInteger(a.substr(x + 1), MIN_SIDE, MAX_SIDE, h);
             if (!why.empty()) return "width and height: " + why;
             // Stored only after both sides are accepted, so a bad height can't leave a new width
             // beside an old height.
             o.width = static_cast<int>(w);
             o.height = static_cast<int>(h);
             return std::string();
         }},
        {"--scene", "PATH", "open a scene: a name under content/scenes (\"showcase\") or a .json file",
         [](Options& o, const std::string& a) {
             if (a.empty()) return std::string("expected a scene name or file");
             o.scene = a;
             return std::string();
         }},
        {"--screenshot", "FILE[@FRAME]",
         "write the picture of frame FRAME (default: the last) as a PNG; may be given more than once; "
         "window runs then take fixed 1/60 s frames too",
         [](Options& o, const std::string& a) {
             // Frame -1 stands for the last frame of the run, whichever that turns out to be.
             Options::Screenshot shot{a, -1};
             if (size_t at = a.rfind('@'); at != std::string::npos) {
                 int64_t frame = 0;
                 std::string e = ReadInteger(a.substr(at + 1), 1, MAX_FRAMES, frame);
                 if (!e.empty()) return "after @: " + e;
                 shot = {a.substr(0, at), frame};
             }
             if (shot.file.empty()) return std::string("expected a file name");
             // Added to the list, so repeating the option asks for more pictures; most other
             // options keep only the last value given.
             o.screenshots.push_back(shot);
             return std::string();
         }},
        {"--software", nullptr, "draw the window with the software renderer",
         [](Options& o, const std::string&) {
             o.softwareRenderer = true;
             return std::string();
         }},
        {"--debug-physics", nullptr, "draw colliders, joints and contacts over the frame (F3 in a window)",
         [](Options& o, const std::string&) {
             o.debugPhysics = true;
             return std::string();
         }},
        {"--lint", nullptr, "load every content file, print each error, exit 1 when there is any",
         [](Options& o, const std::string&) {
             o.lint = true;
             return std::string();
         }},
        {"--ranges", nullptr, "print every field whose numbers have a declared range, with the range, and exit",
         [](Options& o, const std::string&) {
             o.ranges = true;
             return std::string();
         }},
        {"--render-sounds", "DIR",
         "write every clip of the sound set as DIR/NAME.wav and their waveforms as DIR/sounds.png",
         [](Options& o, const std::string& a) {
             if (a.empty()) return std::string("expected a folder, got an empty path");
             o.renderSounds = a;
             return std::string();
         }},
        {"--store-sounds", "DIR",
         "render every sound recipe into a sound store at DIR (the build makes the one it packages) and exit",
         [](Options& o, const std::string& a) {
             if (a.empty()) return std::string("expected a folder, got an empty path");
             o.storeSounds = a;
             return std::string();
         }},
        {"--content", "DIR", "the content folder (default: content/ of the source tree)",
         [](Options& o, const std::string& a) {
             if (a.empty()) return std::string("expected a folder, got an empty path");
             o.content = a;
             return std::string();
         }},
        {"--play", "MODE/N", "start level N of MODE (ReverOroz, emoji, question, iqPack) once the main scene is up",
         [](Options& o, const std::string& a) {
             size_t slash = a.find('/');
             // When there is no slash, substr takes the whole text; the test below refuses that
             // case before `slash + 1` is used.
             std::string mode = a.substr(0, slash);
             if (slash == std::string::npos || !game::ModeFromName(mode))
                 return "expected MODE/N with MODE one of ReverOroz, emoji, question, iqPack, got \"" + a + "\"";
             int64_t level = 0;
             std::string e = ReadInteger(a.substr(slash + 1), 1, MAX_LEVEL, level);
             if (!e.empty()) return "after /: " + e;
             // Mode and level are stored together after both are accepted. Whether the level
             // exists is not looked up here.
             o.playMode = mode;
             o.playLevel = static_cast<int>(level);
             return std::string();
         }},
        {"--test-build", nullptr, "run as a test build: 50,000 coins, free skips and hints, no locks",
         [](Options& o, const std::string&) {
             o.testBuild = true;
             return std::string();
         }},
        {"--no-ads", nullptr, "run without advertisements",
         [](Options& o, const std::string&) {
             o.noAds = true;
             return std::string();
         }},
        {"--verify-levels", "[MODE[/N]]",
         "play each level's solution headless (all, one mode or one level) and report one line a level; "
         "exit 1 when a level fails, 2 when one has no solution",
         [](Options& o, const std::string& a) {
             o.verifyLevels = true;
             // Kept as typed, and empty when no target was given, which ListLevels takes as all
             // modes. A wrong mode or level is thus reported when the levels are listed, not while
             // parsing.
             o.verifyTarget = a;
             return std::string();
         },
         true},
        {"--random-plays", "[MODE[/N]]",
         "play each level (all, one mode or one level) with seeded random taps, drags, HUD presses and back "
         "(--runs plays of --frames frames, 20 of 1200 by default); exit 1 when any play wrote an error line",
         [](Options& o, const std::string& a) {
             o.randomPlays = true;
             o.randomPlaysTarget = a;
             return std::string();
         },
         true},
        {"--runs", "N", "with --random-plays: plays a level (default 20)",
         [](Options& o, const std::string& a) {
             int64_t n = 0;
             std::string e = ReadInteger(a, 1, 100000, n);
             if (e.empty()) o.runs = static_cast<int>(n);
             return e;
         }},
        {"--record", "FILE", "write what the player does in a window run as a solution script (world units)",
         [](Options& o, const std::string& a) { return ReadFilePath(a, o.record); }},
        {"--ads", "working|fail|absent", "how the simulated advertising network behaves (default: content/device.json)",
         [](Options& o, const std::string& a) {
             eng::AdNetworkMode mode;
             if (!eng::ParseAdNetworkMode(a, mode)) return "expected working, fail or absent, got \"" + a + "\"";
             o.adNetwork = a;
             return std::string();
         }},
        {"--opened-from-notification", "ID", "start as if the scheduled notification ID had been tapped",
         [](Options& o, const std::string& a) {
             int64_t id = 0;
             // Negative numbers are allowed, and the 32-bit range makes the cast to int below
             // exact.
             std::string e = ReadInteger(a, INT32_MIN, INT32_MAX, id);
             if (e.empty()) o.openedFromNotification = static_cast<int>(id);
             return e;
         }},
    };
    return rows;
}

}  // namespace

// Accepts both "--size 540x960" and "--size=540x960". Options read before an error stay stored, so
// after false the contents of `options` should not be used.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
        // The first "=" splits, so a value may contain more of them: "--prefs=a=b" gives "a=b".
        // Words that don't start with "--" are left whole and then refused as unknown options.
        if (size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
            inlineValue = true;
        }
        const OptionRow* row = nullptr;
        for (const OptionRow& r : Table())
            if (arg == r.name) row = &r;
        if (!row) {
            error = "unknown option " + arg + " (see --help)";
            return false;
        }
        if (row->argument && !inlineValue && row->optionalArgument) {
            // A following word is taken unless it starts with "--": "--verify-levels emoji" has a
            // target, "--verify-levels --seed 3" has none. The ++i steps over the word so that the
            // loop doesn't read it as an option.
            if (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0) value = argv[++i];
        } else if (row->argument && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + ": needs " + row->argument;
                return false;
            }
            // A required argument takes the next word whatever it looks like, so a negative number
            // such as -5 reaches its reader. It also means that "--prefs --headless" names a file
            // "--headless".
            value = argv[++i];
        } else if (!row->argument && inlineValue) {
            error = arg + ": takes no value";
            return false;
        }
        std::string reason = row->read(options, value);
        if (!reason.empty()) {
            error = arg + ": " + reason;
            return false;
        }
    }
    // Checked after the loop because options may come in any order. Negative values mean "not
    // given", so --frames 0 is enough to satisfy it. Asking for help lifts the rule.
    if (options.headless && options.frames < 0 && options.seconds < 0 && !options.help) {
        error = "--headless: needs --frames N or --seconds S";
        return false;
    }
    // A picture asked of a frame the run never reaches would silently not be written.
    int64_t lastFrame = options.frames >= 0 ? options.frames : -1;
    if (options.seconds >= 0) {
        // A part of a frame counts as a whole one: 0.51 s is 30.6 frames and gives 31. The tiny
        // subtraction keeps a product that rounding left just above a whole number from gaining a
        // frame, so 2.5 s stays at 150.
        auto bySeconds = static_cast<int64_t>(std::ceil(options.seconds * 60.0 - 1e-9));
        // With both limits given the earlier one holds: 100 frames and 2 s, which is 120 frames,
        // give 100.
        lastFrame = lastFrame < 0 ? bySeconds : std::min(lastFrame, bySeconds);
    }
    for (const Options::Screenshot& shot : options.screenshots) {
        // Without a limit lastFrame is -1 and no picture is refused. A picture without a frame
        // number carries -1 and so always passes.
        if (lastFrame >= 0 && shot.frame > lastFrame) {
            error = "--screenshot: frame " + std::to_string(shot.frame) + " is past the run's last frame " +
                    std::to_string(lastFrame);
            return false;
        }
    }
    return true;
}

std::string HelpText() {
    std::string out = "usage: eureka [options]\n\nWith no options the game opens in a window.\n\noptions:\n";
    for (const OptionRow& r : Table()) {
        // The help starts at column 30. "  --size WxH" has 12 characters and gets 18 spaces; a
        // left part of 30 or more, such as the 31 of --clock, stands on a line of its own with the
        // help indented below it.
        std::string left = std::string("  ") + r.name + (r.argument ? std::string(" ") + r.argument : "");
        if (left.size() < 30)
            left.resize(30, ' ');
        else
            left += "\n" + std::string(30, ' ');
        out += left + r.help + "\n";
    }
    return out;
}

}  // namespace app

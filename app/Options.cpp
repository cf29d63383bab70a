#include "app/Options.h"

#include <cstdlib>
#include <functional>

#include "engine/core/Clock.h"

namespace app {
namespace {

struct OptionRow {
    const char* name;
    const char* argument;  // nullptr: a switch
    const char* help;
    // Reads the argument into the options; returns an error reason, or "" when fine.
    std::function<std::string(Options&, const std::string&)> read;
};

std::string ReadInteger(const std::string& text, int64_t min, int64_t& out) {
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno == ERANGE) return "expected a whole number, got \"" + text + "\"";
    if (v < min) return "expected a number of " + std::to_string(min) + " or more, got " + text;
    out = v;
    return "";
}

const std::vector<OptionRow>& Table() {
    static const std::vector<OptionRow> rows = {
        {"--help", nullptr, "print this help and exit",
         [](Options& o, const std::string&) { o.help = true; return std::string(); }},
        {"--headless", nullptr, "run without a window (fixed 1/60 s frames; needs --frames or --seconds)",
         [](Options& o, const std::string&) { o.headless = true; return std::string(); }},
        {"--frames", "N", "stop after N frames",
         [](Options& o, const std::string& a) { return ReadInteger(a, 0, o.frames); }},
        {"--seconds", "S", "stop after S seconds of frame time",
         [](Options& o, const std::string& a) {
             char* end = nullptr;
             double v = std::strtod(a.c_str(), &end);
             if (a.empty() || *end != '\0' || !(v >= 0)) return "expected seconds of 0 or more, got \"" + a + "\"";
             o.seconds = v;
             return std::string();
         }},
        {"--script", "FILE", "timed input steps for a headless run (see the README)",
         [](Options& o, const std::string& a) { o.script = a; return std::string(); }},
        {"--prefs", "PATH", "the preferences store file (default: the platform's preference folder)",
         [](Options& o, const std::string& a) { o.prefs = a; return std::string(); }},
        {"--seed", "N", "seed of the random source (default: from the clock)",
         [](Options& o, const std::string& a) {
             int64_t v = 0;
             std::string e = ReadInteger(a, 0, v);
             if (e.empty()) o.seed = static_cast<uint64_t>(v);
             return e;
         }},
        {"--clock", "\"YYYY-MM-DD HH:MM:SS\"", "start the wall clock at this local time",
         [](Options& o, const std::string& a) {
             if (!eng::DateTime::Parse(a)) return "expected \"YYYY-MM-DD HH:MM:SS\", got \"" + a + "\"";
             o.clock = a;
             return std::string();
         }},
        {"--size", "WxH", "the screen size in pixels (default 540x960)",
         [](Options& o, const std::string& a) {
             int w = 0, h = 0;
             char tail = 0;
             if (std::sscanf(a.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
                 return "expected WIDTHxHEIGHT such as 540x960, got \"" + a + "\"";
             o.width = w;
             o.height = h;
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
             Options::Screenshot shot{a, -1};
             if (size_t at = a.rfind('@'); at != std::string::npos) {
                 int64_t frame = 0;
                 std::string e = ReadInteger(a.substr(at + 1), 1, frame);
                 if (!e.empty()) return "after @: " + e;
                 shot = {a.substr(0, at), frame};
             }
             if (shot.file.empty()) return std::string("expected a file name");
             o.screenshots.push_back(shot);
             return std::string();
         }},
        {"--software", nullptr, "draw the window with the software renderer",
         [](Options& o, const std::string&) { o.softwareRenderer = true; return std::string(); }},
        {"--debug-physics", nullptr, "draw colliders, joints and contacts over the frame (F3 in a window)",
         [](Options& o, const std::string&) { o.debugPhysics = true; return std::string(); }},
        {"--lint", nullptr, "load every content file, print each error, exit 1 when there is any",
         [](Options& o, const std::string&) { o.lint = true; return std::string(); }},
        {"--content", "DIR", "the content folder (default: content/ of the source tree)",
         [](Options& o, const std::string& a) { o.content = a; return std::string(); }},
    };
    return rows;
}

}  // namespace

bool ParseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        bool inlineValue = false;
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
        if (row->argument && !inlineValue) {
            if (i + 1 >= argc) {
                error = arg + ": needs " + row->argument;
                return false;
            }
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
    if (options.headless && options.frames < 0 && options.seconds < 0 && !options.help) {
        error = "--headless: needs --frames N or --seconds S";
        return false;
    }
    return true;
}

std::string HelpText() {
    std::string out = "usage: eureka [options]\n\nWith no options the game opens in a window.\n\noptions:\n";
    for (const OptionRow& r : Table()) {
        std::string left = std::string("  ") + r.name + (r.argument ? std::string(" ") + r.argument : "");
        if (left.size() < 30) left.resize(30, ' ');
        else left += "\n" + std::string(30, ' ');
        out += left + r.help + "\n";
    }
    return out;
}

}  // namespace app

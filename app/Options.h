#pragma once
// The program's command line: one table of options (name, argument, help, how to read it) that
// serves parsing and --help alike. Add an option by adding a field here and a row in Options.cpp.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    int64_t frames = -1;  ///< stop after this many frames (-1: run until quit)
    double seconds = -1;  ///< or after this many seconds of frame time
    std::string script;   ///< timed input steps for headless runs
    std::string prefs;    ///< the preferences file (default: the platform's preference folder)
    std::optional<uint64_t> seed;
    std::string clock;  ///< "YYYY-MM-DD HH:MM:SS": the wall clock starts there
    int width = 540, height = 960;
    std::string scene;  ///< a scene to open: a name under content/scenes, or a file path
    struct Screenshot {
        std::string file;
        int64_t frame = -1;  ///< the frame to take; -1: the last one
    };
    std::vector<Screenshot> screenshots;
    bool softwareRenderer = false;  ///< draw the window with the software renderer
    bool debugPhysics = false;      ///< draw colliders, joints and contacts over the frame
    bool lint = false;              ///< check every content file and exit
    bool ranges = false;            ///< print the declared ranges of every class's fields and exit
    std::string content;            ///< the content folder (default: the source tree's content/)
    std::string playMode;           ///< --play MODE/N: start level N of MODE once the main scene is up
    int playLevel = 0;
    bool testBuild = false;                     ///< run as a test build (the game's isTest switch)
    bool noAds = false;                         ///< run without advertisements (the game's isNoAds switch)
    bool verifyLevels = false;                  ///< play every level's solution headless and report
    std::string verifyTarget;                   ///< "MODE/N", "MODE" or "" (every level)
    bool randomPlays = false;                   ///< play every level with seeded random input, looking for faults
    std::string randomPlaysTarget;              ///< "MODE/N", "MODE" or "" (every level)
    int runs = 20;                              ///< random plays a level
    std::string record;                         ///< write what the player does in the window as a solution
    std::string renderSounds;                   ///< write every clip of the sound set and a sheet of them here
    std::string storeSounds;                    ///< render every sound recipe into a sound store here
    std::string adNetwork;                      ///< --ads: "working", "fail" or "absent" (default: the device settings)
    std::optional<int> openedFromNotification;  ///< start as if the notification with this id was tapped
};

/// Reads argv into options. On a bad command line returns false with a message naming the option.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
/// The --help text, made from the option table.
std::string HelpText();

}  // namespace app

/*
 * Starts the program with a given command line and judges it from outside, by its exit code, its
 * output and the files it leaves. Exit code 0 stands for a finished run, 2 for a command line or
 * input file that was refused, and 1 for a run that could not write its picture. Tests that need
 * files put them in a temporary folder of their own first and hand it over through --prefs or
 * --script. What the folder holds afterwards is then part of the result, above all for stores and
 * logs.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

using test::RunProgram;

TEST(Program, HeadlessRunCountsItsFrames) {
    std::string dir = test::TempFolder("eureka-program");
    // The "new" folder does not exist yet, so the program has to make it before it can open the
    // store there.
    auto run =
        RunProgram("--headless --frames 120 --prefs " + dir + "/new/prefs.db --seed 7 --clock '2026-12-22 10:00:00'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames: 120\n"), std::string::npos) << run.output;
    // The store and the engine log live in the (new) folder of --prefs.
    EXPECT_TRUE(std::filesystem::exists(dir + "/new/prefs.db"));
    std::ifstream log(dir + "/new/engine.log");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "preferences: " + dir + "/new/prefs.db");
    // Headless time runs at 60 frames a second: 0.5 s gives 30 frames.
    auto seconds = RunProgram("--headless --seconds 0.5 --prefs " + dir + "/prefs.db");
    EXPECT_NE(seconds.output.find("frames: 30\n"), std::string::npos) << seconds.output;
}

// A refused command line must also tell the user which option was at fault, so each row pairs the
// arguments with text the output has to contain.
TEST(Program, BadCommandLinesExitWithTwoAndNameTheOption) {
    struct Case {
        const char* arguments;
        const char* mentions;
    };
    // Several rows sit at an edge. "inf" and "0x10" are numbers to the C library's strtod, yet no
    // length of a run here. 4294967836 is 2^32 + 540, which would pass as a width of 540 if it
    // were cut to 32 bits. A run of 0.5 s ends at frame 30, so a picture at frame 31 would never
    // be taken and is refused before the start.
    const Case cases[] = {
        {"--headless --frames x", "--frames"},
        {"--headless --frames -3", "--frames"},
        {"--headless", "--headless"},
        {"--headless --frames 1 --seed", "--seed"},
        {"--headless --frames 1 --clock 2026-99-01", "--clock"},
        {"--headless --frames 1 --size 10", "--size"},
        {"--fly", "--fly"},
        {"--headless --frames 1 --script /no/such/file", "--script"},
        {"--headless --seconds inf", "--seconds: expected a number from 0 to"},
        {"--headless --seconds 0x10", "--seconds: expected a number"},
        {"--headless --frames 99999999999", "--frames: expected a whole number from 0 to 10000000"},
        {"--headless --frames 1 --size 4294967836x960", "--size: width and height: expected a whole number"},
        {"--headless --frames 1 --size 540x960x2", "--size: width and height"},
        {"--headless --frames 1 --prefs ''", "--prefs: expected a file path"},
        {"--headless --frames 1 --prefs /tmp", "--prefs: \"/tmp\" is a folder"},
        {"--headless --frames 1 --script /tmp", "--script: \"/tmp\" is a folder"},
        {"--headless --frames 1 --content ''", "--content: expected a folder"},
        {"--headless --frames 10 --screenshot out.png@11", "--screenshot: frame 11 is past the run's last frame 10"},
        {"--headless --seconds 0.5 --screenshot out.png@31", "--screenshot: frame 31 is past the run's last frame 30"},
    };
    for (const Case& c : cases) {
        auto run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(Program, ScriptWithAnErrorNamesFileAndLine) {
    std::string dir = test::TempFolder("eureka-script");
    // The unnamed stream closes the file at the end of this statement, so the script is complete
    // on disk before the run. Its first line is valid, which shows that the error's line number
    // counts from 1.
    std::ofstream(dir + "/bad.txt") << "1 press 10 10\n2 wiggle\n";
    auto run = RunProgram("--headless --frames 5 --script " + dir + "/bad.txt");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.txt: line 2: unknown command \"wiggle\""), std::string::npos) << run.output;
}

TEST(Program, HelpListsEveryOption) {
    auto run = RunProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    // The line break and two spaces before the name, and the space after it, match only an
    // option's own entry in the list, not a mention inside another's description or a longer
    // option that starts the same.
    for (const char* option : {"--help",
                               "--headless",
                               "--frames",
                               "--seconds",
                               "--script",
                               "--prefs",
                               "--seed",
                               "--clock",
                               "--size",
                               "--scene",
                               "--screenshot",
                               "--software",
                               "--debug-physics",
                               "--lint",
                               "--render-sounds",
                               "--content",
                               "--play",
                               "--test-build",
                               "--no-ads",
                               "--verify-levels",
                               "--record",
                               "--ads",
                               "--opened-from-notification"})
        EXPECT_NE(run.output.find(std::string("\n  ") + option + " "), std::string::npos) << option;
}

// The command line itself is valid and the failure comes only on writing the picture, hence exit
// code 1 and not 2.
TEST(Program, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto run = RunProgram("--headless --frames 2 --screenshot /no/such/folder/shot.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot: cannot write /no/such/folder/shot.png"), std::string::npos) << run.output;
}

TEST(Program, ADamagedStoreIsSetAsideUnderTheDateOfTheGivenClock) {
    // --clock is in place before the store opens, so the set-aside file bears its date.
    std::string dir = test::TempFolder("eureka-damaged");
    {
        std::ofstream damaged(dir + "/prefs.db", std::ios::binary);
        // The length is given because the header's 16th byte is a zero, where << would stop. With
        // this header the file counts as a damaged store, which is moved aside; without it, it
        // would be a foreign file and be refused, as in the next test.
        damaged.write("SQLite format 3\0", 16);
        damaged << "and nothing after it";
    }
    auto run = RunProgram("--headless --frames 1 --prefs " + dir + "/prefs.db --clock '2031-02-03 04:05:06'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // The time of day loses its colons in the file name: 04:05:06 becomes 040506.
    EXPECT_TRUE(std::filesystem::exists(dir + "/prefs.db.damaged-2031-02-03-040506")) << run.output;
}

TEST(Program, APrefsFileThatIsNotAStoreIsRefusedAndKept) {
    std::string dir = test::TempFolder("eureka-notes");
    std::ofstream(dir + "/notes.md") << "# my notes\n";
    auto run = RunProgram("--headless --frames 1 --prefs " + dir + "/notes.md");
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find("--prefs: " + dir + "/notes.md is not a preferences store"), std::string::npos)
        << run.output;
    std::ifstream kept(dir + "/notes.md");
    std::string line;
    std::getline(kept, line);
    EXPECT_EQ(line, "# my notes");
    // A refused file must not be renamed or copied as a damaged store is, so no name in the folder
    // may contain "damaged".
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

// The logs are written only as plain files of the game's own beside a store it accepted: a link in
// place of a log is not followed, and a refused store (a device, a foreign file) gets nothing beside it.
TEST(Program, LogsAreWrittenOnlyAsTheGamesOwnFiles) {
    namespace fs = std::filesystem;
    // A file that is absent reads as an empty string, so comparing with the expected text also
    // catches a deleted file.
    auto read = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    std::string dir = test::TempFolder("eureka-logs");
    std::ofstream(dir + "/victim.txt") << "keep";
    fs::create_symlink(dir + "/victim.txt", dir + "/error.log");
    // Opening such a link for writing would create its target, so the target's absence after the
    // run shows that the link was not followed.
    fs::create_symlink(dir + "/made-by-a-link.txt", dir + "/engine.log");  // a link to nothing yet
    auto run = RunProgram("--headless --frames 2 --prefs " + dir + "/prefs.db");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("log: " + dir + "/error.log is not written: it is a link"), std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("log: " + dir + "/engine.log is not written: it is a link"), std::string::npos)
        << run.output;
    EXPECT_EQ(read(dir + "/victim.txt"), "keep");
    EXPECT_FALSE(fs::exists(dir + "/made-by-a-link.txt"));

    std::string hard = test::TempFolder("eureka-logs-hard");
    std::ofstream(hard + "/victim.txt") << "keep";
    // A hard link looks like any regular file and shows only in its count of names, so it needs a
    // check apart from the one for symbolic links.
    fs::create_hard_link(hard + "/victim.txt", hard + "/error.log");
    run = RunProgram("--headless --frames 2 --prefs " + hard + "/prefs.db");
    EXPECT_NE(run.output.find("error.log is not written: it has another name (a hard link)"), std::string::npos)
        << run.output;
    EXPECT_EQ(read(hard + "/victim.txt"), "keep");
    // The refusal is for one log at a time: engine.log in the same folder is still written.
    EXPECT_NE(read(hard + "/engine.log").find("preferences: " + hard + "/prefs.db"), std::string::npos);

    // Refused stores: nothing is made beside them.
    std::string foreign = test::TempFolder("eureka-logs-foreign");
    std::ofstream(foreign + "/notes.db") << "my own notes";
    // The two stores fail for different reasons, one for not being a regular file, the other for
    // its contents, and the message has to say which.
    const std::pair<std::string, std::string> refused[] = {
        {"/dev/null", "--prefs: /dev/null is not a preferences store (not a regular file)"},
        {foreign + "/notes.db", "--prefs: " + foreign + "/notes.db is not a preferences store (not a database file)"},
    };
    for (const auto& [prefs, message] : refused) {
        run = RunProgram("--headless --frames 2 --prefs " + prefs);
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
        std::string folder = fs::path(prefs).parent_path().string();
        // SQLite names its journal after the database with "-journal" added, so the last two names
        // would show that it had begun to write to a refused store.
        for (const char* made : {"/engine.log", "/error.log", "/null-journal", "/notes.db-journal"})
            EXPECT_FALSE(fs::exists(folder + made)) << folder + made;
    }
    EXPECT_EQ(read(foreign + "/notes.db"), "my own notes");
}

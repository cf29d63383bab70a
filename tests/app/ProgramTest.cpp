#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

using test::RunProgram;

TEST(Program, HeadlessRunCountsItsFrames) {
    std::string dir = test::TempFolder("eureka-program");
    auto run = RunProgram("--headless --frames 120 --prefs " + dir + "/new/prefs.db --seed 7 --clock '2026-12-22 10:00:00'");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("frames: 120\n"), std::string::npos) << run.output;
    // The store and the engine log live in the (new) folder of --prefs.
    EXPECT_TRUE(std::filesystem::exists(dir + "/new/prefs.db"));
    std::ifstream log(dir + "/new/engine.log");
    std::string first;
    std::getline(log, first);
    EXPECT_EQ(first, "preferences: " + dir + "/new/prefs.db");
    auto seconds = RunProgram("--headless --seconds 0.5 --prefs " + dir + "/prefs.db");
    EXPECT_NE(seconds.output.find("frames: 30\n"), std::string::npos) << seconds.output;
}

TEST(Program, BadCommandLinesExitWithTwoAndNameTheOption) {
    struct Case {
        const char* arguments;
        const char* mentions;
    };
    const Case cases[] = {
        {"--headless --frames x", "--frames"},
        {"--headless --frames -3", "--frames"},
        {"--headless", "--headless"},
        {"--headless --frames 1 --seed", "--seed"},
        {"--headless --frames 1 --clock 2026-99-01", "--clock"},
        {"--headless --frames 1 --size 10", "--size"},
        {"--fly", "--fly"},
        {"--headless --frames 1 --script /no/such/file", "--script"},
    };
    for (const Case& c : cases) {
        auto run = RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.mentions), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

TEST(Program, ScriptWithAnErrorNamesFileAndLine) {
    std::string dir = test::TempFolder("eureka-script");
    std::ofstream(dir + "/bad.txt") << "1 press 10 10\n2 wiggle\n";
    auto run = RunProgram("--headless --frames 5 --script " + dir + "/bad.txt");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("bad.txt: line 2: unknown command \"wiggle\""), std::string::npos) << run.output;
}

TEST(Program, HelpListsEveryOption) {
    auto run = RunProgram("--help");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* option : {"--headless", "--frames", "--seconds", "--script", "--prefs", "--seed", "--clock"})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
}

TEST(Program, AScreenshotThatCannotBeWrittenFailsTheRun) {
    auto run = RunProgram("--headless --frames 2 --screenshot /no/such/folder/shot.png");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("screenshot: cannot write /no/such/folder/shot.png"), std::string::npos) << run.output;
}

// --verify-levels over a content folder whose levels have a gap: the gap is a failure of its own
// and the levels after it are still played.

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

TEST(VerifyLevels, AGapInTheNumbersFailsAndHidesNoLaterLevel) {
    // The real content, with a levels folder holding levels 1 and 3 only.
    std::string dir = test::TempFolder("eureka-gap");
    fs::path content = fs::path(EUREKA_SOURCE_DIR) / "content";
    for (const auto& entry : fs::directory_iterator(content))
        if (entry.path().filename() != "levels") fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::path levels = fs::path(dir) / "levels" / "ReverOroz";
    fs::create_directories(levels);
    for (const char* file : {"Level 1.json", "Level 1.solution", "Level 3.json", "Level 3.solution"})
        fs::copy_file(content / "levels" / "ReverOroz" / file, levels / file);
    fs::copy_file(content / "levels" / "ReverOroz" / "Level 2.json", levels / "Level 02.json");  // not a level's name

    auto run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/2 is missing: no Level 2.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/3 won in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levels: 2 won, 1 failed"), std::string::npos) << run.output;
}

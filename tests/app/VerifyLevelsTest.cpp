// --verify-levels over a content folder whose levels have a gap: the gap is a failure of its own
// and the levels after it are still played. A packaged folder's levels are those of its index.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/RunProgram.h"

namespace fs = std::filesystem;

namespace {
const fs::path CONTENT = fs::path(EUREKA_SOURCE_DIR) / "content";

// The real content in dir, linked folder by folder, but for an empty levels folder of the main
// mode, which it returns.
fs::path ContentWithoutLevels(const std::string& dir) {
    for (const auto& entry : fs::directory_iterator(CONTENT))
        if (entry.path().filename() != "levels")
            fs::create_directory_symlink(entry.path(), dir / entry.path().filename());
    fs::path levels = fs::path(dir) / "levels" / "ReverOroz";
    fs::create_directories(levels);
    return levels;
}
}  // namespace

TEST(VerifyLevels, AGapInTheNumbersFailsAndHidesNoLaterLevel) {
    // The real content, with a levels folder holding levels 1 and 3 only.
    std::string dir = test::TempFolder("eureka-gap");
    const fs::path& content = CONTENT;
    const fs::path levels = ContentWithoutLevels(dir);
    for (const char* file : {"Level 1.json", "Level 1.solution", "Level 3.json", "Level 3.solution"})
        fs::copy_file(content / "levels" / "ReverOroz" / file, levels / file);
    fs::copy_file(content / "levels" / "ReverOroz" / "Level 2.json", levels / "Level 02.json");  // not a level's name

    auto run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/2 is missing: no Level 2.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/3 won in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levels: 2 won, 1 failed"), std::string::npos) << run.output;

    // Packaged: the index is the listing, as a phone's assets cannot be walked. It leaves out
    // level 1, so level 1 is a gap too though its file is there.
    std::ofstream index(fs::path(dir) / "content.index");
    for (const auto& entry : fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink)) {
        std::string rel = fs::relative(entry.path(), dir).generic_string();
        if (entry.is_regular_file() && rel != "levels/ReverOroz/Level 1.json") index << rel << "\n";
    }
    index.close();
    run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/1 is missing: no Level 1.json"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/3 won in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levels: 1 won, 2 failed"), std::string::npos) << run.output;
}

// A level that wins with a part of it left out by a load error (here a missing prefab) fails, and
// the error is printed under its line with its place.
TEST(VerifyLevels, ALevelWithLoadErrorsFailsThoughItWins) {
    std::string dir = test::TempFolder("eureka-load-errors");
    const fs::path& content = CONTENT;
    const fs::path levels = ContentWithoutLevels(dir);
    fs::copy_file(content / "levels" / "ReverOroz" / "Level 1.solution", levels / "Level 1.solution");
    std::ifstream in(content / "levels" / "ReverOroz" / "Level 1.json");
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string mark = R"({ "use": "prefabs/level/mark" })";
    ASSERT_NE(text.find(mark), std::string::npos);
    text.replace(text.find(mark), mark.size(), mark + R"(, { "use": "prefabs/no-such-prefab" })");
    std::ofstream(levels / "Level 1.json") << text;

    auto run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Level 1.json:"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("missing include \"prefabs/no-such-prefab.json\""), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/1 won in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(", but its content had 1 load error:\n  "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("levels: 0 won, 1 failed"), std::string::npos) << run.output;
}

// A level's wrong answers are played too: each must get the reaction its script expects, and one
// that wins or gets another reaction fails the level, named in its line.
TEST(VerifyLevels, WrongAnswersMustGetTheReactionTheyExpect) {
    std::string dir = test::TempFolder("eureka-wrong");
    const fs::path& content = CONTENT;
    const fs::path levels = ContentWithoutLevels(dir);
    for (const char* file : {"Level 1.json", "Level 1.solution"})
        fs::copy_file(content / "levels" / "ReverOroz" / file, levels / file);
    auto write = [&](const std::string& text) { std::ofstream(levels / "Level 1.wrong") << text; };
    const std::string fish = "# the fish on the bowl\nworld\n30 drag -1.8 -2.6 0 0.3 30\n";
    const std::string bone = "# the bone, which is right\nworld\n30 drag 0 -2.6 0 0.3 30\n";

    write(fish + "expect mark\n---\n# a tap on the sky\nworld\n30 drag 2 3 2 3 2\nexpect nothing\n");
    auto run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("ReverOroz/1 won in"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("2 wrong answers answered as expected"), std::string::npos) << run.output;

    write(fish + "expect nothing\n---\n" + bone + "expect mark\n");
    run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("the fish on the bowl\" gave mark, not nothing"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("the bone, which is right\" gave a win, not mark"), std::string::npos) << run.output;

    write(fish);  // no expectation
    run = test::RunProgram("--content " + dir + " --verify-levels ReverOroz");
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("Level 1.wrong:3: the wrong answer from line 1 does not end with"), std::string::npos)
        << run.output;
}

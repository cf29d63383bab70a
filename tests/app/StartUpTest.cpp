#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/Image.h"
#include "engine/store/Prefs.h"
#include "tests/support/RunProgram.h"

namespace {

uint32_t PixelAt(const std::string& file, int x, int y) {
    std::string error;
    auto picture = eng::Image::Load(file, error);
    EXPECT_TRUE(picture) << error;
    return picture ? picture->Pixel(x, y) & 0xFFFFFF : 0;
}

uint32_t Corner(const std::string& file) {
    return PixelAt(file, 4, 4);
}

// Started from nothing, the program shows the loader scene (its cream background, caption and
// bar), goes on to the main scene after about 2.4 s, whose loading overlay lifts 1.5 s later.
// The home screen is then up, under the first start's advertising question.
TEST(StartUp, TheLoaderSceneThenTheMainScene) {
    std::string dir = test::TempFolder("eureka-start");
    auto run = test::RunProgram("--headless --seconds 4.5 --screenshot '" + dir + "/loader.png@30' --screenshot '" +
                                dir + "/overlay.png@180' --screenshot '" + dir + "/main.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t at = run.output.find("LOADER: main after ");
    ASSERT_NE(at, std::string::npos) << run.output;
    double shown = std::stod(run.output.substr(at + 19));
    EXPECT_NEAR(shown, 2.4, 0.1);

    EXPECT_EQ(Corner(dir + "/loader.png"), 0xFFF4D6u);
    // Half a second in, the bar is filled from its left end to about half way.
    EXPECT_EQ(PixelAt(dir + "/loader.png", 100, 640), 0xFFB703u);
    EXPECT_EQ(PixelAt(dir + "/loader.png", 440, 640), 0x2B2D42u);
    uint32_t overlay = Corner(dir + "/overlay.png");  // the main scene's sky under the white overlay
    EXPECT_NE(overlay, 0xFFF4D6u);
    EXPECT_GT(overlay & 0xFF, (overlay >> 16) & 0xFF);
    // The first start asks the advertising question over the home screen: its sky under the dim.
    EXPECT_EQ(Corner(dir + "/main.png"), 0x385A6Fu);
}

}  // namespace

namespace {

// --play starts a level once the main scene is up; its solution wins it, and the win is in the
// store the run leaves behind.
TEST(StartUp, PlayStartsALevelThatAScriptWins) {
    std::string dir = test::TempFolder("eureka-play");
    std::string solution = std::string(EUREKA_SOURCE_DIR) + "/content/levels/ReverOroz/Level 1.solution";
    auto run = test::RunProgram("--headless --play ReverOroz/1 --frames 300 --prefs '" + dir + "/p.db' --script '" +
                                solution + "'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    for (const char* line : {"SET UP GAME 1 ReverOroz\n", "LEVEL MANAGER: 1 mode 0\n", "FINISH LEVEL 1\n"})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << run.output;
    EXPECT_EQ(run.output.find("LOADER:"), std::string::npos);  // straight to the main scene

    ASSERT_TRUE(eng::Prefs::Open(dir + "/p.db"));
    EXPECT_EQ(eng::Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    EXPECT_EQ(eng::Prefs::GetString("Stats_1_ReverOroz"), "31");
    eng::Prefs::Close();
}

}  // namespace

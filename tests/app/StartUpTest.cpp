#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/Image.h"
#include "tests/support/RunProgram.h"

namespace {

uint32_t Corner(const std::string& file) {
    std::string error;
    auto picture = eng::Image::Load(file, error);
    EXPECT_TRUE(picture) << error;
    return picture ? picture->Pixel(4, 4) & 0xFFFFFF : 0;
}

// Started from nothing, the program shows the loader scene (its cream background, caption and
// bar), goes on to the main scene after about 2.4 s, whose loading overlay lifts 1.5 s later.
TEST(StartUp, TheLoaderSceneThenTheMainScene) {
    std::string dir = test::TempFolder("eureka-start");
    auto run = test::RunProgram("--headless --seconds 4.5 --screenshot '" + dir + "/loader.png@30' --screenshot '" + dir +
                                "/overlay.png@180' --screenshot '" + dir + "/main.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    size_t at = run.output.find("LOADER: main after ");
    ASSERT_NE(at, std::string::npos) << run.output;
    double shown = std::stod(run.output.substr(at + 19));
    EXPECT_NEAR(shown, 2.4, 0.1);

    EXPECT_EQ(Corner(dir + "/loader.png"), 0xFFF4D6u);
    uint32_t overlay = Corner(dir + "/overlay.png");  // the main scene's sky under the white overlay
    EXPECT_NE(overlay, 0xFFF4D6u);
    EXPECT_GT(overlay & 0xFF, (overlay >> 16) & 0xFF);
    EXPECT_EQ(Corner(dir + "/main.png"), 0x9AD7F5u);
}

}  // namespace

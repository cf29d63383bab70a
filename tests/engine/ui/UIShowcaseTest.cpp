// The UI showcase played by the program headless: a script presses the Open button, and the
// pictures before the press, while it is held (the pressed sprite) and after the click (the
// second panel open) are held against golden pictures. Set EUREKA_UPDATE_GOLDEN=1 to rewrite
// them after a deliberate change, then look at them before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/render/Image.h"
#include "engine/render/ImageCompare.h"
#include "tests/support/RunProgram.h"

namespace {

std::string Golden(const std::string& name) {
    return std::string(EUREKA_SOURCE_DIR) + "/tests/engine/ui/golden/" + name + ".png";
}

void ExpectGolden(const std::string& file, const std::string& name) {
    std::string error;
    auto picture = eng::Image::Load(file, error);
    ASSERT_TRUE(picture) << error;
    if (std::getenv("EUREKA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture->SavePng(Golden(name)));
        return;
    }
    auto golden = eng::Image::Load(Golden(name), error);
    ASSERT_TRUE(golden) << error;
    // Drawn by the same software renderer as the golden picture: only rounding may differ.
    eng::ImageDifference d;
    EXPECT_TRUE(eng::ImageCompare::SameRendererMatch(*picture, *golden, &d))
        << name << ": " << d.Describe(eng::ImageCompare::SAME_RENDERER_TOLERANCE) << " (picture: " << file << ")";
}

TEST(UIShowcaseTest, TheButtonShowsItsPressedSpriteAndItsClickOpensTheSecondPanel) {
    std::string dir = test::TempFolder("ui-showcase");
    {
        // The Open button's centre: (540, 840) of the 1080 x 1920 canvas, at half scale.
        std::ofstream script(dir + "/press.txt");
        script << "10 press 270 420\n14 release 270 420\n";
    }
    test::ProgramRun run = test::RunProgram("--headless --scene ui-showcase --frames 20 --prefs '" + dir +
                                            "/prefs.db' --script '" + dir + "/press.txt' --screenshot '" + dir +
                                            "/before.png@9' --screenshot '" + dir + "/held.png@12' --screenshot '" +
                                            dir + "/after.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    ExpectGolden(dir + "/before.png", "ui-showcase-before");
    ExpectGolden(dir + "/held.png", "ui-showcase-held");
    ExpectGolden(dir + "/after.png", "ui-showcase-after");
}

}  // namespace

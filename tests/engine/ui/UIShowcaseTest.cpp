// The UI showcase played by the program headless: a script presses the Open button, and the
// pictures before the press, while it is held (the pressed sprite) and after the click (the
// second panel open) are held against golden pictures. Set EUREKA_UPDATE_GOLDEN=1 to rewrite
// them after a deliberate change, then look at them before committing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/anim/Animator.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/data/SceneManager.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCompare.h"
#include "tests/engine/ui/UIFixture.h"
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
    test::ProgramRun run =
        test::RunProgram("--headless --scene ui-showcase --frames 32 --prefs '" + dir + "/prefs.db' --script '" + dir +
                         "/press.txt' --screenshot '" + dir + "/before.png@9' --screenshot '" + dir +
                         "/held.png@12' --screenshot '" + dir + "/after.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find("error"), std::string::npos) << run.output;
    ExpectGolden(dir + "/before.png", "ui-showcase-before");
    ExpectGolden(dir + "/held.png", "ui-showcase-held");
    ExpectGolden(dir + "/after.png", "ui-showcase-after");
}

// The second panel's Close button while the game is paused: its animator runs on real time, so
// the "Close" clip plays and deactivates the panel at time scale 0.
class UIShowcasePaused : public test::UIFixture {
protected:
    ~UIShowcasePaused() override { eng::Time::SetTimeScale(1); }
};

TEST_F(UIShowcasePaused, TheSecondPanelClosesAtTimeScaleZero) {
    eng::RegisterEngineClasses();
    ASSERT_TRUE(eng::SceneManager::LoadScene("ui-showcase", world.get()));
    Frame();
    eng::GameObject* second = world->Find("Canvas/Second Panel");
    ASSERT_TRUE(second);
    Press({270, 420});  // Open
    Release({270, 420});
    ASSERT_TRUE(second->activeSelf());
    eng::Time::SetTimeScale(0);
    for (int i = 0; i < 20; ++i) Frame();
    auto* animator = second->GetComponent<eng::Animator>();
    EXPECT_EQ(animator->currentState(), "Open");
    EXPECT_NEAR(second->transform()->localScale().x, 1, 1e-4f) << "opened in full while paused";
    Press({270, 405});  // Close, in the middle of the card
    Release({270, 405});
    EXPECT_EQ(animator->currentState(), "Close");
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_FALSE(second->activeSelf());
}

}  // namespace

// The showcase scene, drawn three ways and held against its golden picture: loaded and drawn
// in this process, drawn by the program headless (--scene, --screenshot), and drawn by the
// program in a real window under a virtual X server, and drawn by the browser build in headless
// Chromium. Set EUREKA_UPDATE_GOLDEN=1 to rewrite the
// golden picture after a deliberate change (then look at it before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "engine/classes/EngineClasses.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Resources.h"
#include "engine/render/ImageCompare.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/support/RunProgram.h"

namespace {
namespace fs = std::filesystem;

// Pictures of the offscreen software renderer must match the golden one exactly but for
// rounding (ImageCompare::SameRendererMatch). Pictures from other renderers (a window: another
// renderer, or the software one blending into the window's own pixel format) differ in texture
// filtering and place edges a fraction of a pixel apart: there a channel may be off by TOLERANCE,
// an edge may move by SHIFT pixels, and a share of the pixels smaller than one missing emoji
// (about 1.2 % of the picture) may differ.
constexpr int TOLERANCE = 40;
constexpr int SHIFT = 1;
constexpr double OTHER_RENDERER_SHARE = 0.01;

std::string GoldenPath() {
    return std::string(EUREKA_SOURCE_DIR) + "/tests/engine/render/golden/showcase.png";
}

std::shared_ptr<eng::Image> Golden() {
    std::string error;
    auto golden = eng::Image::Load(GoldenPath(), error);
    EXPECT_TRUE(golden) << error;
    return golden;
}

// Compares a picture with the golden one, exactly when it comes from the same renderer; on a
// mismatch the picture and a difference map are written beside the test's temporary files.
void ExpectMatchesGolden(const eng::Image& picture, const std::string& what, bool sameRenderer) {
    if (std::getenv("EUREKA_UPDATE_GOLDEN")) {
        ASSERT_TRUE(picture.SavePng(GoldenPath()));
        GTEST_SKIP() << "golden picture rewritten from " << what;
    }
    auto golden = Golden();
    ASSERT_TRUE(golden);
    int tolerance = sameRenderer ? eng::ImageCompare::SAME_RENDERER_TOLERANCE : TOLERANCE;
    int shift = sameRenderer ? 0 : SHIFT;
    eng::ImageDifference d;
    bool match =
        sameRenderer
            ? eng::ImageCompare::SameRendererMatch(picture, *golden, &d)
            : (d = eng::ImageCompare::Compare(picture, *golden, tolerance, shift)).Within(OTHER_RENDERER_SHARE);
    if (!match) {
        std::string dir = test::TempFolder("showcase-" + what);
        picture.SavePng(dir + "/actual.png");
        if (d.sameSize)
            eng::ImageCompare::DifferenceImage(picture, *golden, tolerance, shift)->SavePng(dir + "/difference.png");
        ADD_FAILURE() << what << " does not match the golden picture: " << d.Describe(tolerance) << " (see " << dir
                      << ")";
    }
}

class ShowcaseTest : public test::RenderFixture {
protected:
    void SetUp() override {
        eng::RegisterEngineClasses();
        MakeWorld(540, 960, false);
    }
};

TEST_F(ShowcaseTest, LoadsCleanlyAndDrawsTheGoldenPicture) {
    std::string file = eng::Resources::ContentDir() + "/scenes/showcase.json";
    auto job = eng::LoadJob::FromFile(file, eng::LoadJob::Kind::Scene);
    job.RunToEnd();
    EXPECT_TRUE(job.errors().empty()) << eng::JoinErrors(job.errors());
    ASSERT_TRUE(job.hasTree());
    job.AttachScene();
    Frames(60);
    ExpectMatchesGolden(*render->Capture(), "in-process", true);
}

TEST_F(ShowcaseTest, SmallChangesOfTheSceneFailTheCompare) {
    // What a regression looks like: one letter, one colour a little off, one emoji for another.
    if (std::getenv("EUREKA_UPDATE_GOLDEN")) GTEST_SKIP();
    struct Case {
        const char* what;
        const char* object;
        std::function<void(eng::GameObject*)> change;
        bool matches = false;
    } cases[] = {
        {"nothing (the control)", "Card/Title", [](eng::GameObject*) {}, true},
        {"a letter of the title", "Card/Title",
         [](eng::GameObject* o) { o->GetComponent<eng::TextRenderer>()->text = "Eureka showcose"; }},
        {"a shape's colour off by 31", "Shapes/Square",
         [](eng::GameObject* o) { o->GetComponent<eng::SpriteRenderer>()->color.g -= 31.0f / 255.0f; }},
        {"one emoji for another", "Emoji Row/Apple",
         [](eng::GameObject* o) { o->GetComponent<eng::SpriteRenderer>()->SetSprite("emoji:🍏"); }},
    };
    auto golden = Golden();
    ASSERT_TRUE(golden);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MakeWorld(540, 960, false);
        auto job =
            eng::LoadJob::FromFile(eng::Resources::ContentDir() + "/scenes/showcase.json", eng::LoadJob::Kind::Scene);
        job.RunToEnd();
        ASSERT_TRUE(job.hasTree());
        job.AttachScene();
        Frames(59);
        eng::GameObject* target = world->Find(c.object);
        ASSERT_TRUE(target);
        c.change(target);
        Frames(1);
        EXPECT_EQ(eng::ImageCompare::SameRendererMatch(*render->Capture(), *golden), c.matches);
    }
}

TEST(ShowcaseProgramTest, HeadlessRunWritesTheGoldenPicture) {
    std::string dir = test::TempFolder("showcase-headless");
    test::ProgramRun run =
        test::RunProgram("--headless --scene showcase --frames 60 --prefs '" + dir + "/prefs.db' --screenshot '" + dir +
                         "/early.png@2' --screenshot '" + dir + "/out.png'");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto picture = eng::Image::Load(dir + "/out.png", error);
    ASSERT_TRUE(picture) << error << "\n" << run.output;
    ExpectMatchesGolden(*picture, "headless", true);
    // The frame-2 picture was taken too, and it is a different moment of the scene.
    auto early = eng::Image::Load(dir + "/early.png", error);
    ASSERT_TRUE(early) << error;
    EXPECT_GT(eng::ImageCompare::Compare(*early, *picture, TOLERANCE).differingPixels, 100);
}

TEST(ShowcaseProgramTest, BadScreenshotAndSceneArgumentsAreRefused) {
    struct Case {
        const char* arguments;
        const char* message;
    } cases[] = {{"--headless --frames 1 --screenshot out.png@0", "--screenshot"},
                 {"--headless --frames 1 --screenshot @5", "--screenshot"},
                 {"--headless --frames 1 --scene no-such-scene", "no-such-scene"}};
    for (const Case& c : cases) {
        test::ProgramRun run = test::RunProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.arguments << ": " << run.output;
    }
}

bool OnPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

TEST(ShowcaseWindowTest, WindowUnderVirtualDisplayMatchesTheOffscreenPicture) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not installed; the window picture is not checked";
    std::string dir = test::TempFolder("showcase-window");
    for (const char* renderer : {"", "--software"}) {
        std::string shot = dir + "/window" + (renderer[0] ? "-software" : "") + ".png";
        // The window program runs its own frame loop; a 60-frame run with a screenshot steps
        // fixed 1/60 s frames, so the moving parts are where the headless run has them. The X
        // and GL libraries keep a few allocations to the end, so leak checking (sanitizer
        // builds) is left to the headless runs.
        std::string command =
            "xvfb-run -a -s '-screen 0 1024x1100x24' env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "
            "ASAN_OPTIONS=detect_leaks=0 '" +
            std::string(EUREKA_BINARY) + "' --scene showcase --frames 60 " + renderer + " --prefs '" + dir +
            "/prefs.db' --screenshot '" + shot + "' > '" + dir + "/log.txt' 2>&1";
        int status = std::system(command.c_str());
        ASSERT_EQ(status, 0) << command;
        std::string error;
        auto picture = eng::Image::Load(shot, error);
        ASSERT_TRUE(picture) << error;
        ASSERT_EQ(picture->width(), 540);
        ASSERT_EQ(picture->height(), 960);
        ExpectMatchesGolden(*picture, renderer[0] ? "window-software" : "window", false);
    }
}

// The browser build draws with WebGL: another renderer, held to the window's share.
TEST(ShowcaseBrowserTest, BrowserPictureMatchesTheOffscreenPicture) {
    std::string dir = test::TempFolder("showcase-browser");
    test::ProgramRun run = test::RunBrowserChecks("showcase", dir);
    if (run.exitCode == test::NOTHING_TO_TEST && !test::BrowserTestsRequired()) GTEST_SKIP() << run.output;
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::string error;
    auto picture = eng::Image::Load(dir + "/showcase.png", error);
    ASSERT_TRUE(picture) << error;
    ASSERT_EQ(picture->width(), 540);
    ASSERT_EQ(picture->height(), 960);
    ExpectMatchesGolden(*picture, "browser", false);
}

}  // namespace

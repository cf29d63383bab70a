/*
 * Checks the application controller's start-up and the progress rules it answers for, together
 * with the stopwatch and the loader scene. MakeController builds a controller that starts as soon
 * as its object is activated; tests that watch the flow or the home screen call MakeRoots before
 * it. Whatever start-up reads, such as build switches or a requested level, must be set before
 * MakeController. Delays pass only as frames are stepped, so timing is checked just before and
 * just after the expected moment.
 */
#include "game/core/Controller.h"

#include <gmock/gmock.h>

#include "engine/data/Localization.h"
#include "engine/data/SceneManager.h"
#include "game/core/GameLoader.h"
#include "game/core/PrefInfo.h"
#include "game/core/TimerHelper.h"
#include "tests/game/GameFixture.h"

using eng::Prefs;
using game::Controller;
using game::GameMode;
using game::PrefInfo;

namespace {

struct ControllerTest : test::GameTest {
    game::Controller* app = nullptr;
    eng::GameObject* loading = nullptr;

    // The switches are static and would carry over into the next test.
    void TearDown() override {
        game::BuildSwitches::isTest = false;
        game::BuildSwitches::isNoAds = false;
        GameTest::TearDown();
    }
    /// The application controller of the main scene, with its loading overlay.
    void MakeController() {
        eng::GameObject* root = world.CreateObject("Controller");
        // The root stays inactive until loadingObj is assigned, because activating it runs the
        // controller's start, which shows the overlay.
        root->SetActive(false);
        loading = world.CreateObject("Loading", root);
        loading->SetActive(false);
        app = root->AddComponent<Controller>();
        app->loadingObj = loading;
        root->SetActive(true);
    }
};

TEST_F(ControllerTest, UnlockThresholdsAnnounceAtEvenColumns) {
    struct Case {
        int level;
        int row;
        bool isFirst;
    };
    for (Case c : {Case{15, 0, true}, Case{25, 0, false}, Case{35, 1, true}, Case{45, 1, false}, Case{16, -1, false},
                   Case{1000, -1, false}, Case{315, 0, false}}) {
        // Preset to the opposite of the expected value, so the call has to write it even when it
        // returns -1 for no unlock.
        bool isFirst = !c.isFirst;
        EXPECT_EQ(Controller::IsAtUnlockLevel(c.level, isFirst), c.row) << c.level;
        EXPECT_EQ(isFirst, c.isFirst) << c.level;
    }
}

TEST_F(ControllerTest, ChallengeModesOpenFiveLevelsPerThresholdPassed) {
    MakeRoots();
    struct Case {
        int unlocked;
        GameMode mode;
        int max;
    };
    // A threshold counts once it is passed, not when it is reached: 15 gives emoji nothing, 16
    // gives 5 and 26 gives 10. At 276 the 70 and 60 stand for fourteen and twelve thresholds; the
    // last two modes get none.
    for (Case c :
         {Case{15, GameMode::emoji, 0}, Case{16, GameMode::emoji, 5}, Case{26, GameMode::emoji, 10},
          Case{35, GameMode::question, 0}, Case{36, GameMode::question, 5}, Case{276, GameMode::emoji, 70},
          Case{276, GameMode::question, 60}, Case{276, GameMode::iqPack, 0}, Case{276, GameMode::ReverOroz, 0}}) {
        Prefs::SetInt("TotalUnlockedLevel_ReverOroz", c.unlocked);
        EXPECT_EQ(Controller::GetMaxLevel(c.mode), c.max) << c.unlocked << " " << game::ModeName(c.mode);
    }
}

TEST_F(ControllerTest, TheIQIsSeededOnceAtTheFirstStart) {
    MakeController();
    EXPECT_EQ(Prefs::GetInt("IQTest"), 1);
    float iq = PrefInfo::GetIQ();
    EXPECT_GE(iq, 80.35f - 1e-4f);
    EXPECT_LE(iq, 80.45f + 1e-4f);

    // IQTest is 1 by now, so this call must leave the stored value alone.
    Controller::SeedIQ();  // a later start
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), iq);

    // A player who had got further before the seeding existed starts from their progress.
    Prefs::SetInt("IQTest", 0);
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 101);
    Controller::SeedIQ();
    // With 101 levels unlocked the seed must lie between 114.8 and 125.05.
    EXPECT_GT(PrefInfo::GetIQ(), 80 + 99 * 0.35f + 0.15f);
    EXPECT_LT(PrefInfo::GetIQ(), 80 + 99 * 0.45f + 0.50f);
}

TEST_F(ControllerTest, TheHomeScreenComesAfterTheLoadingOverlay) {
    MakeRoots();
    // Serves as a marker: the moment it turns false is the moment the home screen was set up, here
    // between 1.4 and 1.6 s.
    flow->isLevelDone = true;  // what the home screen's set-up clears
    MakeController();
    EXPECT_EQ(Controller::Instance.Get(), app);
    EXPECT_TRUE(loading->activeSelf());
    Seconds(1.4);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(flow->isLevelDone);
    Seconds(0.2);
    EXPECT_FALSE(flow->isLevelDone);
    EXPECT_FALSE(loading->activeSelf());

    // A second controller runs only the first steps.
    eng::GameObject* other = world.CreateObject("Other");
    other->AddComponent<Controller>();
    EXPECT_EQ(Controller::Instance.Get(), app);
}

TEST_F(ControllerTest, BuildSwitchesApplyAtEveryStart) {
    game::BuildSwitches::isTest = true;
    game::BuildSwitches::isNoAds = true;
    MakeController();
    EXPECT_TRUE(app->isTest);
    EXPECT_EQ(PrefInfo::GetCoin(), 50000);
    EXPECT_FALSE(PrefInfo::IsUsingAd());
}

TEST_F(ControllerTest, PlayChallengeStartsTheLevelOrEndsOnTheEndOfContent) {
    MakeRoots();
    MakeController();
    // Lets the loading overlay and the home screen's set-up pass first.
    Seconds(2);
    app->PlayChallenge(12, GameMode::ReverOroz, true);
    EXPECT_TRUE(home->isStarted);
    // With true the level starts after roughly half a second: not yet at 0.4 s, but by 0.6 s. With
    // false, below, the attempt is made within 0.1 s.
    Seconds(0.4);
    EXPECT_EQ(Logged("SET UP GAME"), 0);
    Seconds(0.2);
    EXPECT_EQ(Logged("SET UP GAME 12 ReverOroz"), 1);

    app->PlayChallenge(71, GameMode::emoji, false);
    Seconds(0.1);
    EXPECT_EQ(Logged("no level emoji/Level 71"), 1);
    EXPECT_EQ(Logged("END OF CONTENT"), 1);
    // Still the one from level 12: the missing level never reached a set-up.
    EXPECT_EQ(Logged("SET UP GAME"), 1);
}

TEST_F(ControllerTest, ALevelAskedForAtStartReplacesTheHomeScreen) {
    MakeRoots();
    Controller::RequestStartLevel(GameMode::ReverOroz, 12);
    MakeController();
    Frames(2);
    EXPECT_EQ(Logged("SET UP GAME 12 ReverOroz"), 1);
    EXPECT_FALSE(loading->activeSelf());
    // Runs past the time at which the home screen would normally appear; the requested level must
    // not be set up again.
    Seconds(2);
    EXPECT_EQ(Logged("SET UP GAME"), 1);
}

TEST_F(ControllerTest, ModeNamesFollowTheLanguage) {
    MakeController();
    eng::Localization::AddTable("en", R"({"Common": {"Mode0": "MAIN", "Mode1": "EMOJI", "Mode2": "QUIZ"}})");
    app->OnLanguageChanged();
    EXPECT_EQ(Controller::MODE_NAMES[0], "MAIN");
    EXPECT_EQ(Controller::MODE_NAMES[2], "QUIZ");
    eng::Localization::Reset();
    // MODE_NAMES is static and resetting the localization does not restore it, so the names are
    // put back by hand.
    Controller::MODE_NAMES = {"REVER OROZ", "表情", "问题"};
}

TEST_F(ControllerTest, TheStopwatchCountsRealTime) {
    game::TimerHelper timer = game::TimerHelper::Create();
    eng::Time::SetTimeScale(0);  // a paused game does not stop it
    Seconds(0.5);
    // The tolerance is a little more than one frame of 1/60 s.
    EXPECT_NEAR(timer.Get(), 0.5, 0.02);
    EXPECT_NEAR(timer.GetMillisecs(), 500, 20);
    timer.Reset();
    EXPECT_NEAR(timer.Get(), 0, 1e-6);
}

TEST_F(ControllerTest, TheLoaderHoldsTheNextSceneForAboutTwoSeconds) {
    eng::Localization::AddTable("fr", R"({"Loader": {"Caption": "Chargement"}})");
    eng::Localization::SetLanguage("fr");  // the caption is the player's language's
    // A Ref, because the loader is destroyed when the next scene arrives; it then tests false, as
    // checked below.
    eng::Ref<game::GameLoader> loader = world.CreateObject("Loader")->AddComponent<game::GameLoader>();
    loader->scene = "next";
    std::vector<std::string> captions;
    int shownAt = -1;
    float lastFill = 0;
    // Gives up after 240 frames, four seconds; shownAt then stays -1 and the timing check fails.
    for (int frame = 1; frame <= 240 && shownAt < 0; ++frame) {
        Frames(1);
        if (world.Find("Next")) {
            shownAt = frame;
        } else {
            // Read only while the next scene is absent, so lastFill ends as the value of the
            // loader's last frame.
            lastFill = loader->fill();
            // Repeats in a row are dropped, which leaves the sequence of caption changes whatever
            // the number of frames each one lasts.
            if (captions.empty() || captions.back() != loader->caption()) captions.push_back(loader->caption());
        }
    }
    EXPECT_NEAR(shownAt / 60.0, 2.4, 0.1);
    EXPECT_FALSE(loader);  // the loader scene made way
    EXPECT_FLOAT_EQ(lastFill, 1.0f);
    // Must stop the test when there are fewer, since the next check copies the first seven.
    ASSERT_GE(captions.size(), 7u);
    EXPECT_THAT(std::vector<std::string>(captions.begin(), captions.begin() + 7),
                testing::ElementsAre("Chargement", "Chargement.", "Chargement..", "Chargement...", "Chargement..",
                                     "Chargement.", "Chargement"));
    eng::Localization::Reset();
}

}  // namespace

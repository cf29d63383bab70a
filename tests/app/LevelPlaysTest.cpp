// Plays of real levels that once ended the wrong way: each script is what a player did, and the
// outcome is what the level's rule says it must be.

#include <gtest/gtest.h>

#include <string>

#include "app/LevelRuns.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/data/Resources.h"
#include "engine/physics/PhysicsSettings.h"
#include "game/core/GameController.h"
#include "game/core/GameTypes.h"
#include "game/core/PrefInfo.h"
#include "game/registry.h"
#include "game/ui/GameUI.h"

namespace {

using State = app::LevelWatch::State;

struct Case {
    const char* name;
    int level;
    const char* script;  // world units, frames from the level's set-up
    State outcome;       // how the play stands when the frames are up
    int frames;
};

class LevelPlays : public testing::TestWithParam<Case> {};

void RegisterOnce() {
    static bool registered = [] {
        eng::log::SetEcho(false);
        eng::Resources::SetContentDir(EUREKA_SOURCE_DIR "/content");
        eng::RegisterEngineClasses();
        game::RegisterGameClasses();
        eng::PhysicsSettings::Get().Load(eng::Resources::ContentDir() + "/physics.json");
        return true;
    }();
    (void)registered;
}

TEST_P(LevelPlays, EndAsTheRuleSays) {
    const Case& c = GetParam();
    RegisterOnce();
    std::string error;
    auto script = eng::InputScript::Parse(std::string("world\n") + c.script, error);
    ASSERT_TRUE(script) << error;
    app::LevelPlay play;
    ASSERT_TRUE(play.Open({game::GameMode::ReverOroz, c.level}, 540, 960, 1, &*script));
    State last = State::Playing;
    for (int i = 0; i < c.frames && last == State::Playing; ++i) {
        play.Step();
        last = play.watch().state();
        if (play.watch().setUpNow() && i > 0) last = State::Lost;  // a restart after a wrong move
    }
    EXPECT_EQ(static_cast<int>(last), static_cast<int>(c.outcome))
        << c.name << " after " << play.watch().framesSinceSetUp() << " frames";
}

INSTANTIATE_TEST_SUITE_P(Faults, LevelPlays,
                         testing::Values(
                             // The cat set down beside the hat, at the hat's own height, is the cat on the hat: the
                             // spot on the cat's head belongs to the hat being put on the cat, not to the cat moving.
                             Case{"CatBesideTheHatWins", 5, "30 drag -1.4 -2.4 1.4 -2.6 40\n", State::Won, 300},
                             // The habit the level is built on still loses: the hat onto the cat's head.
                             Case{"HatOntoTheCatLoses", 5, "30 drag 1.4 -2.6 -1.65 -1.8 40\n", State::Lost, 300},
                             // The blind is pulled by its ring, the handle a player reaches for.
                             Case{"BlindPulledByItsRing", 6, "30 drag 1.1 2.15 1.1 -0.15 40\n", State::Won, 400},
                             // The sofa lifted until most of the girl's face shows has found her; half a face has not.
                             Case{"SofaLiftedShowsTheGirl", 9, "30 drag 0.8 -1.6 0.8 -0.7 40\n", State::Won, 400},
                             Case{"SofaPushedAsideShowsTheGirl", 9, "30 drag 0.8 -1.6 -0.3 -1.6 40\n", State::Won, 400},
                             Case{"HalfAFaceIsNotFound", 9, "30 drag 0.8 -1.6 0.8 -0.85 40\n", State::Playing, 400},
                             // Left alone, the hare wakes after its 8 s and wins the race: the level restarts (its
                             // countdown once hid the whole level with itself, and nothing came back).
                             Case{"HareWakesAndTheRaceRestarts", 33, "", State::Lost, 800}),
                         [](const testing::TestParamInfo<Case>& p) { return std::string(p.param.name); });

}  // namespace

namespace {

// The win and its coins stand from the moment the rule is met, whatever is pressed next.
TEST(LevelWins, StandFromTheMomentTheRuleIsMet) {
    RegisterOnce();
    std::string error;
    auto script = eng::InputScript::Parse("world\n30 drag -1.4 -2.4 1.4 -1.85 40\n", error);  // level 5's solution
    ASSERT_TRUE(script) << error;
    {
        // Retry in the moment between the winning drop and the win report: the win still comes.
        app::LevelPlay play;
        ASSERT_TRUE(play.Open({game::GameMode::ReverOroz, 5}, 540, 960, 1, &*script));
        for (int i = 0; i < 120; ++i) play.Step();
        ASSERT_EQ(static_cast<int>(play.watch().state()), static_cast<int>(State::Playing)) << "the win is on its way";
        ASSERT_NE(game::GameUI::Instance.Get(), nullptr);
        game::GameUI::Instance->Retry();
        for (int i = 0; i < 300 && play.watch().state() == State::Playing; ++i) play.Step();
        EXPECT_EQ(static_cast<int>(play.watch().state()), static_cast<int>(State::Won));
        // The HUD's retry does nothing once the level is won (the result screen has its own).
        game::GameUI::Instance->Retry();
        for (int i = 0; i < 30; ++i) {
            play.Step();
            ASSERT_FALSE(play.watch().setUpNow()) << "a won level was restarted from the HUD";
        }
    }
    {
        // Left at once for the level list: the coins and the unlock are already stored.
        app::LevelPlay play;
        ASSERT_TRUE(play.Open({game::GameMode::ReverOroz, 5}, 540, 960, 1, &*script));
        for (int i = 0; i < 400 && play.watch().state() != State::Won; ++i) play.Step();
        ASSERT_EQ(static_cast<int>(play.watch().state()), static_cast<int>(State::Won));
        game::GameController::Instance->ToLevelMenu();
        play.Step();
        EXPECT_EQ(game::PrefInfo::GetCoin(), 30);
        EXPECT_EQ(game::PrefInfo::GetTotalUnlockedLevel(game::GameMode::ReverOroz), 2);
    }
}

}  // namespace

// The interstitial rules in the main scene over a hand-driven network: the two budgets at each
// tier, the stored lists read with care, a failure restarting both budgets, and an allowed
// interstitial waiting for a break between levels.

#include "engine/store/Prefs.h"
#include "game/core/LevelManager.h"
#include "game/core/LevelMap.h"
#include "game/core/Play.h"
#include "game/core/PrefInfo.h"
#include "game/services/MasterAdsController.h"
#include "tests/game/services/ServicesFixture.h"

namespace {

using eng::AdFormat;
using game::GameMode;
using game::PrefInfo;
namespace prefkey = game::prefkey;

struct MasterAdsControllerTest : test::ServicesTest {
    game::MasterAdsController* rules = nullptr;
    void StartRules() {
        Start();
        rules = game::MasterAdsController::Instance.Get();
        ASSERT_NE(rules, nullptr);
    }
    /// The player has finished `finished` levels, played `games` since the last interstitial, and
    /// the interval began `seconds` ago.
    void Progress(int finished, int games, int seconds) {
        PrefInfo::SetTotalUnlockedLevel(finished + 1, GameMode::ReverOroz);
        rules->countGame = games;
        eng::DateTime now = eng::clock::Current().Now();
        PrefInfo::SetDate(prefkey::TimeToShowAds, eng::DateTime::FromSeconds(now.ToSeconds() - seconds));
    }
};

TEST_F(MasterAdsControllerTest, EitherBudgetOpensAnInterstitialAtTheTiersThresholds) {
    StartRules();
    struct Case {
        int finished, games, seconds;
        bool allowed;
    };
    for (Case c : {Case{0, 50, 5000, false}, Case{4, 50, 5000, false},  // before 5 levels
                   Case{5, 1, 30, false}, Case{5, 2, 0, true}, Case{5, 0, 60, true}, Case{5, 1, 59, false},  // tier 0
                   Case{15, 1, 54, false}, Case{15, 2, 0, true}, Case{15, 0, 55, true},                      // tier 1
                   Case{35, 0, 49, false}, Case{35, 1, 0, true}, Case{35, 0, 50, true},                      // tier 2
                   Case{60, 0, 47, false}, Case{60, 0, 48, true}, Case{300, 1, 0, true}}) {                  // tier 3
        SCOPED_TRACE(std::to_string(c.finished) + " finished, " + std::to_string(c.games) + " games, " +
                     std::to_string(c.seconds) + " s");
        Progress(c.finished, c.games, c.seconds);
        EXPECT_EQ(rules->isAllowShowInter(false), c.allowed);
    }
}

TEST_F(MasterAdsControllerTest, ARewardedVideoLengthensTheTimeBudget) {
    StartRules();
    Progress(5, 0, 70);
    rules->isReward = true;
    EXPECT_FALSE(rules->isAllowShowInter(false)) << "60 + 15 seconds";
    Progress(5, 0, 75);
    EXPECT_TRUE(rules->isAllowShowInter(false));
}

TEST_F(MasterAdsControllerTest, StoredListsThatAreNotListsOfPositiveNumbersFallBackToTheDefaults) {
    struct Case {
        const char* key;
        const char* stored;
        std::vector<int> read;
    };
    for (Case c :
         {Case{"AdSetting_play", "3,3,2,2,2", {3, 3, 2, 2, 2}}, Case{"AdSetting_play", "2,x,1,1,1", {2, 2, 1, 1, 1}},
          Case{"AdSetting_play", "2,2", {2, 2, 1, 1, 1}}, Case{"AdSetting_play", "0,0,0,0", {2, 2, 1, 1, 1}},
          Case{"AdSetting_play", "", {2, 2, 1, 1, 1}}, Case{"AdSetting_play", "2,-1,1,1", {2, 2, 1, 1, 1}},
          Case{"AdSetting_time_normal", "60,55,50,", {60, 55, 50, 48, 45}},
          Case{"AdSetting_level", "0,0,0,0,0", {0, 0, 0, 0, 0}},
          Case{"AdSetting_level", "5;15;35;60", {5, 15, 35, 60, 100}}}) {
        SCOPED_TRACE(std::string(c.key) + " = \"" + c.stored + "\"");
        eng::Prefs::UseMemory();
        eng::Prefs::SetString(c.key, c.stored);
        game::AdRuleLists lists = game::AdRuleLists::Load();
        const std::vector<int>& read = std::string(c.key) == "AdSetting_play"    ? lists.play
                                       : std::string(c.key) == "AdSetting_level" ? lists.level
                                                                                 : lists.timeNormal;
        EXPECT_EQ(read, c.read);
    }
    EXPECT_GE(Logged("is not a list of 4 or more positive integers"), 5);
}

TEST_F(MasterAdsControllerTest, ALevelListOfZerosPutsEveryLevelInTheTopTier) {
    eng::Prefs::SetString("AdSetting_level", "0,0,0,0,0");
    StartRules();
    Progress(0, 0, 48);
    EXPECT_TRUE(rules->isAllowShowInter(false)) << "the top tier's 48 seconds";
}

// A failed interstitial restarts both budgets just as a shown one does, and while the network's
// answer is awaited the time budget is not met, so a silent network does not open every request.
TEST_F(MasterAdsControllerTest, TheNetworksAnswerRestartsTheBudgetsAndUntilThenTimeDoesNotCount) {
    StartRules();
    Progress(5, 0, 100);
    ASSERT_TRUE(rules->ShowInterstitial());
    EXPECT_FALSE(rules->ShowInterstitial()) << "the interval is being replaced";
    rules->countGame = 2;
    EXPECT_TRUE(rules->ShowInterstitial()) << "the games still count";

    clock->Advance(30);
    rules->InterstitialCallback(false);
    Frames(3);
    EXPECT_EQ(rules->countGame, 0);
    EXPECT_EQ(PrefInfo::GetInt(prefkey::CountGameToShowAds), 0);
    EXPECT_FALSE(rules->isAllowShowInter(false));
    clock->Advance(61);
    EXPECT_TRUE(rules->isAllowShowInter(false)) << "60 seconds from the failure";
}

TEST_F(MasterAdsControllerTest, WithAdsDisabledNothingIsEverAllowed) {
    StartRules();
    PrefInfo::SetInt(prefkey::AdEnabled, 0);
    Progress(100, 10, 1000);
    EXPECT_FALSE(rules->isAllowShowInter(true));
    EXPECT_FALSE(rules->ShowInterstitial());
}

// An interstitial allowed during a level (pause, retry) or loaded late shows at the next break.
TEST_F(MasterAdsControllerTest, AnAllowedInterstitialWaitsForABreakBetweenLevels) {
    StartRules();
    ads->Finish(AdFormat::Interstitial);
    flow->SetUp(7, GameMode::ReverOroz);
    Frames(2);
    Progress(35, 1, 0);
    ASSERT_TRUE(rules->ShowInterstitial());
    Seconds(3);
    EXPECT_TRUE(ads->shows.empty()) << "never in the middle of a level";

    game::Play::Current().map()->Finish();
    Frames(2);
    ASSERT_EQ(ads->shows.size(), 1u) << "the result is in: a break";
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(ads->events.back().name, "event_velto_inter");
    EXPECT_NE(ads->events.back().details.find("\"personalised\""), std::string::npos);
    ads->Close(AdFormat::Interstitial);
    Frames(2);
    EXPECT_EQ(rules->countGame, 0);
}

}  // namespace

#include "game/core/GameController.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <set>

#include "game/core/PrefInfo.h"
#include "game/core/ReverOrozLevelMap.h"
#include "game/effects/EffectManager.h"
#include "tests/game/GameFixture.h"

using eng::Prefs;
using game::GameMode;
using game::PrefInfo;

namespace {

struct LevelFlowTest : test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        MakeRoots();
    }
    game::LevelMap* map() const { return game::Play::Current().map(); }
    /// Plays level of mode and wins it through its map.
    void Win(int level, GameMode mode) {
        flow->SetUp(level, mode);
        ASSERT_NE(map(), nullptr);
        map()->Finish();
    }
};

TEST_F(LevelFlowTest, FirstWinThenReplayOfLevelSeven) {
    float iq = PrefInfo::GetIQ();
    Win(7, GameMode::ReverOroz);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    EXPECT_EQ(Prefs::GetString("Stats_7_ReverOroz"), "31");
    EXPECT_EQ(Prefs::GetString("Stats_8_ReverOroz"), "01");
    EXPECT_GE(PrefInfo::GetIQ() - iq, 0.35f - 1e-4f);
    EXPECT_LE(PrefInfo::GetIQ() - iq, 0.45f + 1e-4f);
    EXPECT_EQ(flow->currentEarnedCoin, 30);
    EXPECT_EQ(Logged("FINISH LEVEL 7"), 1);
    Seconds(0.6);
    EXPECT_EQ(Logged("SHOW RESULT 7 coins 30"), 1);

    iq = PrefInfo::GetIQ();
    Win(7, GameMode::ReverOroz);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), iq);
    EXPECT_EQ(flow->currentEarnedCoin, 2);
    EXPECT_EQ(Prefs::GetString("Stats_8_ReverOroz"), "01");
}

TEST_F(LevelFlowTest, OnlyReverOrozWinsRaiseTheIQ) {
    float iq = PrefInfo::GetIQ();
    Prefs::SetInt("TotalUnlockedLevel_emoji", 20);  // keep clear of the end of the emoji challenge
    Win(12, GameMode::emoji);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_emoji"), 21);
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), iq);
}

TEST_F(LevelFlowTest, ChallengeAnnouncementsInterruptTheWin) {
    // Level 15 is an announcing threshold of the emoji row: the announcement replaces the win sequence.
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 15);
    Win(15, GameMode::ReverOroz);
    EXPECT_EQ(Logged("NEW CHALLENGE emoji"), 1);
    Seconds(2);
    EXPECT_EQ(Logged("SHOW RESULT"), 0);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 16);  // the win is recorded all the same

    // Level 25 is the second of the pair: a normal win.
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 25);
    Win(25, GameMode::ReverOroz);
    Seconds(2);
    EXPECT_EQ(Logged("NEW CHALLENGE"), 1);
    EXPECT_EQ(Logged("SHOW RESULT 25 coins 30"), 1);

    // The last open level of a challenge mode ends on the finish-challenge panel.
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 16);  // five emoji levels open
    Prefs::SetInt("TotalUnlockedLevel_emoji", 5);
    Win(5, GameMode::emoji);
    EXPECT_EQ(Logged("FINISH CHALLENGE emoji"), 1);
    Seconds(2);
    EXPECT_EQ(Logged("SHOW RESULT 5"), 0);
}

TEST_F(LevelFlowTest, TheFirstReportOfAPlayWins) {
    flow->SetUp(12, GameMode::ReverOroz);
    game::LevelMap* levelMap = map();
    levelMap->Finish();
    levelMap->Finish();
    levelMap->Lose();
    flow->FinishLevel();
    flow->GameOver();
    Seconds(2);
    EXPECT_EQ(Logged("FINISH LEVEL 12"), 1);
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    EXPECT_EQ(Logged("SET UP GAME"), 1);  // no restart came from the late loss
    EXPECT_EQ(levelMap->content->name(), "map0");

    // A loss first: the map restarts the level after a second, and a finish on the way is ignored.
    flow->SetUp(12, GameMode::ReverOroz);
    map()->Lose();
    map()->Finish();
    EXPECT_EQ(Logged("FINISH LEVEL"), 1);
    Seconds(1.1);
    EXPECT_EQ(Logged("SET UP GAME"), 3);
    EXPECT_EQ(map()->content->name(), "map2");
    EXPECT_FALSE(map()->isFinished);
}

TEST_F(LevelFlowTest, RetryPlaysAFreshCloneOfTheLoadedTemplate) {
    flow->SetUp(12, GameMode::ReverOroz);
    game::LevelMap* levelMap = map();
    ASSERT_NE(levelMap, nullptr);
    EXPECT_EQ(levelMap->gameObject()->name(), "Level 12");
    EXPECT_EQ(levelMap->content->name(), "map0");
    test::Probe* probe = levelMap->content->Find("Dynamic/Rule")->GetComponent<test::Probe>();
    EXPECT_EQ(probe->value, 5);
    probe->value = 99;  // the play changes the level
    eng::Ref<eng::GameObject> first = levelMap->content;

    flow->Retry();
    Frames(1);
    EXPECT_EQ(map(), levelMap);
    EXPECT_EQ(registry->templatesLoaded, 1);
    EXPECT_FALSE(first);
    EXPECT_EQ(levelMap->content->name(), "map1");
    EXPECT_EQ(levelMap->content->Find("Dynamic/Rule")->GetComponent<test::Probe>()->value, 5);
    EXPECT_EQ(test::Probe::awakeCount, 2);  // the pristine copy never ran; each clone did
    EXPECT_FALSE(levelMap->tempMap->activeSelf());
    EXPECT_EQ(Logged("SET UP GAME 12 ReverOroz"), 2);
}

TEST_F(LevelFlowTest, TheSameNumberInAnotherModeLoadsAnotherTemplate) {
    flow->SetUp(12, GameMode::ReverOroz);
    eng::Ref<game::LevelMap> first = map();
    flow->SetUp(12, GameMode::emoji);
    Frames(1);
    EXPECT_EQ(registry->templatesLoaded, 2);
    EXPECT_FALSE(first);  // the previous template is gone
    EXPECT_EQ(map()->finishStr, "Emoji twelve done");
    EXPECT_EQ(registry->loadedMode(), 1);
    EXPECT_THAT(logLines, testing::Contains("LEVEL MANAGER: 12 mode 1"));
}

TEST_F(LevelFlowTest, ALevelThatCannotBePlayedEndsOnTheEndOfContent) {
    struct Case {
        int level;
        GameMode mode;
        const char* logged;
    };
    const Case cases[] = {
        {0, GameMode::ReverOroz, "no level ReverOroz/Level 0"},
        {276, GameMode::ReverOroz, "no level ReverOroz/Level 276"},
        {61, GameMode::iqPack, "no level iqPack/Level 61"},
        {14, GameMode::ReverOroz, "levels/ReverOroz/Level 14.json"},
        {13, GameMode::ReverOroz, "levels/ReverOroz/Level 13.json has no LevelMap"},
    };
    for (const Case& c : cases) {
        logLines.clear();
        flow->SetUp(c.level, c.mode);
        EXPECT_GE(Logged(c.logged), 1) << c.level;
        EXPECT_EQ(Logged("END OF CONTENT"), 1) << c.level;
        EXPECT_EQ(map(), nullptr) << c.level;
        EXPECT_FALSE(game::Play::Current().GateOpen());
    }
    // The registry recovers: a good level plays after the failures.
    flow->SetUp(12, GameMode::ReverOroz);
    ASSERT_NE(map(), nullptr);
    EXPECT_TRUE(map()->content);
}

// The big win fireworks loop until they are switched off: every way out of a won level (home,
// the level list, the pack list) switches them off, not only the next level's set-up.
TEST_F(LevelFlowTest, LeavingAWonLevelStopsTheBigFireworks) {
    auto* effects = world.CreateObject("EffectManager")->AddComponent<game::EffectManager>();
    eng::GameObject* big = world.CreateObject("Big");
    effects->fireworks2 = {big->AddComponent<eng::ParticleSystem>()};
    big->SetActive(false);
    Frames(1);
    struct Exit {
        const char* name;
        std::function<void(game::GameController&)> leave;
    };
    const Exit exits[] = {
        {"home", [](game::GameController& g) { g.Close(); }},
        {"level list", [](game::GameController& g) { g.ToLevelMenu(); }},
        {"pack list", [](game::GameController& g) { g.ToIQPackMenu(); }},
        {"clear", [](game::GameController& g) { g.Clear(); }},
    };
    for (const Exit& exit : exits) {
        Win(7, GameMode::ReverOroz);
        effects->PlayFireWork2();  // as the win screen does
        ASSERT_TRUE(big->activeSelf());
        exit.leave(*flow);
        EXPECT_FALSE(big->activeSelf()) << exit.name;
    }
}

TEST_F(LevelFlowTest, NextLevelMovesOnAndStopsAfterTheLast) {
    game::Play::Current().level = 275;
    game::Play::Current().mode = GameMode::ReverOroz;
    flow->NextLevel();
    EXPECT_EQ(Logged("END OF CONTENT"), 1);
    EXPECT_EQ(Logged("SET UP GAME"), 0);

    game::Play::Current().level = 11;
    flow->NextLevel();
    EXPECT_EQ(Logged("SET UP GAME 12 ReverOroz"), 1);
    EXPECT_EQ(game::Play::Current().level, 12);
}

TEST_F(LevelFlowTest, RandomLevelsComeOncePerCycleAndNeverTheLast) {
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 276);
    for (int cycle = 0; cycle < 2; ++cycle) {
        std::vector<int> drawn;
        for (int i = 0; i < 274; ++i) drawn.push_back(flow->RandomLevelIndex());
        std::vector<int> sorted = drawn;
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < 274; ++i) ASSERT_EQ(sorted[i], i + 1) << "cycle " << cycle;
        EXPECT_FALSE(std::is_sorted(drawn.begin(), drawn.end()));
    }
}

TEST_F(LevelFlowTest, RandomLevelsWithFewOrTooManyUnlocked) {
    // Too few unlocked for a cycle: still a level that exists.
    for (int unlocked : {1, 2}) {
        flow->randomArray.clear();
        flow->randomListLevel.clear();
        Prefs::SetInt("TotalUnlockedLevel_ReverOroz", unlocked);
        int level = flow->RandomLevelIndex();
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 275);
    }
    // A count far above the mode's levels is bounded by them.
    flow->randomArray.clear();
    flow->randomListLevel.clear();
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 1000000);
    std::set<int> seen;
    for (int i = 0; i < 274; ++i) seen.insert(flow->RandomLevelIndex());
    EXPECT_EQ(seen.size(), 274u);
    EXPECT_EQ(*seen.rbegin(), 274);
}

TEST_F(LevelFlowTest, RandomModeHandsOutRandomLevels) {
    Prefs::SetInt("TotalUnlockedLevel_ReverOroz", 276);
    game::Play::Current().randomLevels = true;
    game::Play::Current().level = 100;
    game::Play::Current().mode = GameMode::ReverOroz;
    flow->NextLevel();
    EXPECT_EQ(flow->randomListLevel.size(), 273u);
    EXPECT_EQ(game::Play::Current().level, flow->randomArray.front());
}

TEST_F(LevelFlowTest, HeartsCatchUpOncePerRefillPeriod) {
    eng::DateTime now = eng::clock::Current().Now();
    PrefInfo::SetHeart(0);
    PrefInfo::SetLastDieTime(eng::DateTime::FromSeconds(now.ToSeconds() - 65 * 60));
    flow->CheckHeart();
    EXPECT_EQ(PrefInfo::GetHeart(), 2);
    for (int i = 0; i < 5; ++i) flow->CheckHeart();  // opening the heart panel again credits nothing
    EXPECT_EQ(PrefInfo::GetHeart(), 2);
    clock->Advance(25 * 60);  // 5 minutes were left over: the third heart comes 25 minutes on
    flow->CheckHeart();
    EXPECT_EQ(PrefInfo::GetHeart(), 3);

    clock->Advance(10 * 3600);
    flow->CheckHeart();
    EXPECT_EQ(PrefInfo::GetHeart(), 5);
    EXPECT_EQ(PrefInfo::GetLastDieTime().ToSeconds(), eng::clock::Current().Now().ToSeconds());
}

TEST_F(LevelFlowTest, IQPackHeartsAndTheContinueOffer) {
    flow->SetUp(12, GameMode::ReverOroz);
    flow->currentHeart = 1;
    auto* levelMap = static_cast<game::ReverOrozLevelMap*>(map());
    levelMap->IQPackLose();
    EXPECT_EQ(flow->currentHeart, 0);
    EXPECT_EQ(Logged("CONTINUE OFFER"), 1);
    flow->DecreaseHeart();
    EXPECT_EQ(flow->currentHeart, 0);
    EXPECT_EQ(Logged("CONTINUE OFFER"), 1);
}

TEST_F(LevelFlowTest, QuickSkipRecordsTheWinAndMovesOn) {
    flow->SetUp(12, GameMode::ReverOroz);
    float iq = PrefInfo::GetIQ();
    flow->QuickSkip();
    EXPECT_EQ(Prefs::GetString("Stats_12_ReverOroz"), "31");
    EXPECT_EQ(Prefs::GetInt("TotalUnlockedLevel_ReverOroz"), 2);
    EXPECT_FLOAT_EQ(PrefInfo::GetIQ(), iq);
    EXPECT_EQ(Logged("NEXT LEVEL"), 1);
    EXPECT_EQ(game::Play::Current().level, 13);  // a template that does not load: the end-of-content panel
    EXPECT_EQ(Logged("END OF CONTENT"), 1);
}

}  // namespace

/*
 * Checks how the rule controllers inside a level report wins and wrong moves to the map and the
 * game flow. Each test starts on a freshly set up level 12, calls a controller directly, and then
 * steps frames past the delay it passed in. Outcomes are read from the map's finished flag, the
 * name of the playing content, the hearts and the log.
 */
#include "game/core/BaseLevel.h"

#include <gmock/gmock.h>

#include "engine/store/Prefs.h"
#include "game/core/IGame.h"
#include "tests/game/GameFixture.h"

using eng::Prefs;
using game::GameMode;

namespace {

// Level 12 of the fixtures carries a BaseLevel and an IGame on "Dynamic/Rule" (IGame with a
// finish delay of 1 s) and a hidden "Cross" mark.
struct ContractsTest : test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        MakeRoots();
        flow->SetUp(12, GameMode::ReverOroz);
        Frames(1);
    }
    // These helpers look everything up again on each call, because a restart replaces the content;
    // a pointer kept from before it would belong to the earlier clone.
    game::LevelMap* map() const { return game::Play::Current().map(); }
    eng::GameObject* rule() const { return map()->content->Find("Dynamic/Rule"); }
    game::BaseLevel* level() const { return rule()->GetComponent<game::BaseLevel>(); }
    game::IGame* game() const { return rule()->GetComponent<game::IGame>(); }
    std::string playing() const { return map()->content->name(); }
};

TEST_F(ContractsTest, TheClonesControllersReportToTheTemplatesMap) {
    // References authored inside the template must lead to the clone's own objects, or a wrong
    // move would show a mark that is not on the screen.
    EXPECT_EQ(level()->levelMap.Get(), map());
    EXPECT_EQ(game()->map.Get(), map());
    EXPECT_EQ(level()->falseObject.Get(), map()->content->Find("Dynamic/Cross"));
}

TEST_F(ContractsTest, ADelayedWinRunsOnWinAtOnceAndReportsLater) {
    int wins = 0;
    level()->onWin.AddListener([&] { ++wins; });
    level()->FinishLevel(1.5f);
    EXPECT_EQ(wins, 1);
    // The report is due at 1.5 s, so it is looked for at 1.4 s and again at 1.6 s.
    Seconds(1.4);
    EXPECT_EQ(Logged("FINISH LEVEL"), 0);
    Seconds(0.2);
    EXPECT_EQ(Logged("FINISH LEVEL 12"), 1);
    EXPECT_TRUE(map()->isFinished);
}

TEST_F(ContractsTest, PreFinishActionsRunBeforeTheReport) {
    for (float delay : {0.0f, 1.0f}) {
        flow->SetUp(12, GameMode::ReverOroz);
        Frames(1);
        game::IGame* g = game();
        g->timeDelayFinish = delay;
        // Starts as true, so the check also fails if the listener never runs.
        bool finishedBefore = true;
        g->actionPreFinish.AddListener([&] { finishedBefore = map()->isFinished; });
        g->OnFinish();
        EXPECT_FALSE(finishedBefore) << delay;
        Seconds(delay + 0.1);
        EXPECT_TRUE(map()->isFinished) << delay;
    }
}

TEST_F(ContractsTest, AWrongMoveShowsItsMarkAndRestartsLater) {
    int losses = 0;
    level()->onLose.AddListener([&] { ++losses; });
    level()->ShowFalseAndReplay(1);
    EXPECT_EQ(losses, 1);
    EXPECT_TRUE(map()->content->Find("Dynamic/Cross")->activeSelf());
    EXPECT_FALSE(map()->isFinished);  // a restart, not a loss
    Seconds(1.1);
    EXPECT_EQ(playing(), "map1");
    // The mark is looked up in the new clone, which starts with it hidden again.
    EXPECT_FALSE(map()->content->Find("Dynamic/Cross")->activeSelf());
}

TEST_F(ContractsTest, AReplayThatComesDueAfterTheWinDoesNothing) {
    for (bool iqPack : {false, true}) {
        // Both passes compare with the same fixed statistics, so the second must not inherit the
        // first one's record.
        Prefs::DeleteAll();
        flow->SetUp(12, GameMode::ReverOroz);
        Frames(1);
        int setUps = Logged("SET UP GAME");
        // With three hearts the wrong move leaves two, enough for a restart; only the win can be
        // what stops it.
        flow->currentHeart = 3;
        if (iqPack)
            level()->ShowFalseIQ(true, 1);
        else
            level()->ShowFalseAndReplay(1);
        std::string played = playing();
        map()->Finish();  // the player still solves the level in the delay
        Seconds(1.5);
        EXPECT_EQ(playing(), played) << iqPack;
        EXPECT_EQ(Logged("SET UP GAME"), setUps) << iqPack;
        EXPECT_EQ(flow->currentEarnedCoin, 30) << iqPack;
        EXPECT_EQ(Prefs::GetString("Stats_12_ReverOroz"), "31") << iqPack;
    }
}

TEST_F(ContractsTest, IQPackWrongMovesSpendHearts) {
    flow->currentHeart = 2;
    // The first argument asks for a restart: with false a heart is spent (2 to 1) and the level
    // simply continues.
    level()->ShowFalseIQ(false, 1);
    EXPECT_EQ(flow->currentHeart, 1);
    Seconds(1.5);
    EXPECT_EQ(playing(), "map0");  // the level goes on
    EXPECT_EQ(Logged("CONTINUE OFFER"), 0);

    level()->ShowFalseIQ(true, 1);
    EXPECT_EQ(flow->currentHeart, 0);
    EXPECT_EQ(Logged("CONTINUE OFFER"), 1);
    Seconds(1.5);
    EXPECT_EQ(playing(), "map0");  // no restart while the offer is open

    // At zero hearts a further wrong move neither takes the count below zero nor opens a second
    // offer.
    level()->ShowFalseIQ(true, 1);  // another wrong move behind the offer
    Seconds(1.5);
    EXPECT_EQ(flow->currentHeart, 0);
    EXPECT_EQ(Logged("CONTINUE OFFER"), 1);
    EXPECT_EQ(playing(), "map0");
}

TEST_F(ContractsTest, AnIQPackRetryRestartsWhileHeartsAreLeft) {
    flow->currentHeart = 3;
    level()->ShowFalseIQ(true, 0.5f);
    Seconds(0.6);
    EXPECT_EQ(flow->currentHeart, 2);
    EXPECT_EQ(playing(), "map1");
}

}  // namespace

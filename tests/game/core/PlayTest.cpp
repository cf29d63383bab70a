/*
 * Checks how listeners to typed events come and go, when the current play accepts input, and what
 * the flow and the player record announce. The first test works on a channel alone, while the
 * others use a fixture whose roots supply the flow. There, setting up a level lets input in, and a
 * covering panel or a wrong move takes it away for a while. Closing the level also undoes a freeze
 * of time. Each subscription is held in a local variable, because a listener hears events just as
 * long as its subscription lives.
 */
#include "game/core/Play.h"

#include <gmock/gmock.h>

#include <vector>

#include "game/core/Events.h"
#include "game/core/PrefInfo.h"
#include "game/ui/PausePanel.h"
#include "tests/game/GameFixture.h"

using game::GameMode;
using game::Play;

namespace {

TEST(EventChannel, ListenersHearUntilTheirSubscriptionEndsEvenMidAnnouncement) {
    std::vector<int> heard;
    // Other listeners may already be on this channel, so later counts are compared with this
    // starting number instead of zero.
    const int others = game::Channel<game::CoinsChanged>::ListenerCount();  // the layers' own
    game::Subscription first, second, late;
    // While 7 is being announced, this listener ends the one next in turn and adds another.
    // Neither change reaches the round in progress: 107 and -7 are both absent, and heard holds
    // just 7.
    first = game::Listen<game::CoinsChanged>([&](const game::CoinsChanged& e) {
        heard.push_back(e.coins);
        second.Reset();  // ends a listener that has not been called yet
        late = game::Listen<game::CoinsChanged>([&](const game::CoinsChanged& e2) { heard.push_back(-e2.coins); });
    });
    second = game::Listen<game::CoinsChanged>([&](const game::CoinsChanged& e) { heard.push_back(100 + e.coins); });
    game::Announce(game::CoinsChanged{7});
    EXPECT_THAT(heard, testing::ElementsAre(7)) << "the ended one is skipped, the new one waits for the next";

    heard.clear();
    // With first and second both ended, late is the one left from this test, so announcing 8 gives
    // -8 alone.
    first.Reset();
    game::Announce(game::CoinsChanged{8});
    EXPECT_THAT(heard, testing::ElementsAre(-8));
    {
        // The move hands the listening over without adding to it, so the count stays one above the
        // start. The end of the block destroys the new holder, and late has nothing left to keep
        // the listener alive.
        game::Subscription moved = std::move(late);
        EXPECT_EQ(game::Channel<game::CoinsChanged>::ListenerCount(), others + 1);
    }
    EXPECT_EQ(game::Channel<game::CoinsChanged>::ListenerCount(), others) << "a destroyed subscription stops listening";
    heard.clear();
    game::Announce(game::CoinsChanged{9});
    EXPECT_TRUE(heard.empty());
}

struct PlayTest : test::GameTest {
    void SetUp() override {
        GameTest::SetUp();
        MakeRoots();
    }
};

TEST_F(PlayTest, TheFlowOwnsTheGateAndAPanelOverTheLevelTakesTheInput) {
    Play& play = Play::Current();
    EXPECT_TRUE(play.HasFlow());
    EXPECT_FALSE(play.TakesInput()) << "no level started yet";
    flow->SetUp(12, GameMode::ReverOroz);
    EXPECT_TRUE(play.TakesInput());
    EXPECT_EQ(play.level, 12);
    ASSERT_NE(play.map(), nullptr);

    eng::GameObject* pauseObject = world.CreateObject("pause");
    auto* pause = pauseObject->AddComponent<game::PausePanel>();
    EXPECT_TRUE(play.Covered());
    EXPECT_TRUE(play.GateOpen()) << "covering is not closing the gate";
    EXPECT_FALSE(play.TakesInput());
    pauseObject->SetActive(false);
    EXPECT_TRUE(play.TakesInput()) << "a hidden panel covers nothing";

    // A freeze outlasts the panel that asked for it: destroying the panel clears FrozenBy but
    // leaves the time scale at 0. It takes the flow's Close to bring the scale back to 1.
    play.Freeze(pause);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_EQ(play.FrozenBy(), pause);
    world.DestroyImmediate(pauseObject);
    EXPECT_TRUE(play.Frozen());
    EXPECT_EQ(play.FrozenBy(), nullptr) << "the one that froze is gone";
    flow->Close();
    EXPECT_FALSE(play.Frozen()) << "leaving the level lets time run";
    EXPECT_EQ(eng::Time::timeScale(), 1);

    world.DestroyImmediate(flow->gameObject());
    EXPECT_FALSE(play.HasFlow());
    EXPECT_TRUE(play.TakesInput()) << "a scene without a flow takes input";
}

TEST_F(PlayTest, AWrongMoveIsAnnouncedAndCostsAMomentOfInput) {
    Play& play = Play::Current();
    flow->SetUp(12, GameMode::ReverOroz);
    int heard = 0;
    auto s = game::Listen<game::WrongMove>([&](const game::WrongMove&) { ++heard; });
    play.AnswerWrongMove();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(play.TakesInput()) << "held for a moment after the mark";
    // The two waits look at both sides of the block's end: 0.1 s before it input is still refused,
    // and 0.15 s later, 0.05 s past the end, it is accepted.
    Seconds(Play::WRONG_MOVE_BLOCK - 0.1);
    EXPECT_FALSE(play.TakesInput());
    Seconds(0.15);
    EXPECT_TRUE(play.TakesInput());
}

TEST_F(PlayTest, TheFlowAndThePlayerRecordAnnounceWhatHappened) {
    std::vector<std::string> heard;
    auto say = [&](std::string what) { heard.push_back(std::move(what)); };
    // s1 to s5 must stay in scope until the final check, since dropping one would silence its part
    // of the list.
    auto s1 = game::Listen<game::LevelStarted>([&](const game::LevelStarted& e) {
        say("started " + std::to_string(e.level) + " " + std::string(game::ModeName(e.mode)));
    });
    auto s2 = game::Listen<game::LevelWon>(
        [&](const game::LevelWon& e) { say("won " + std::to_string(e.level) + " coins " + std::to_string(e.coins)); });
    auto s3 = game::Listen<game::LevelLost>([&](const game::LevelLost& e) { say("lost " + std::to_string(e.level)); });
    auto s4 = game::Listen<game::HintStockChanged>(
        [&](const game::HintStockChanged& e) { say("hints " + std::to_string(e.stock)); });
    auto s5 =
        game::Listen<game::CoinsChanged>([&](const game::CoinsChanged& e) { say("coins " + std::to_string(e.coins)); });

    flow->SetUp(12, GameMode::ReverOroz);
    Play::Current().map()->Finish();
    flow->SetUp(12, GameMode::ReverOroz);
    // No time passes before the next call, so the third "started 12" in the expected list is the
    // restart made by GameOver itself.
    flow->GameOver();
    flow->SetUp(14, GameMode::ReverOroz);  // no such template: nothing starts
    int hints = game::PrefInfo::TotalHint();
    // SetHint adds to the stock, and the event carries the new total, which is why the expected
    // text is built from the stock read just before.
    game::PrefInfo::SetHint(2);
    game::PrefInfo::SetCoin(40);
    EXPECT_THAT(heard, testing::ElementsAre("started 12 ReverOroz", "coins 30", "won 12 coins 30",
                                            "started 12 ReverOroz", "lost 12", "started 12 ReverOroz",
                                            "hints " + std::to_string(hints + 2), "coins 40"));
}

}  // namespace

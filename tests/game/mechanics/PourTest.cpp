// Counted drops: the dispenser's limits, a drop counted once however often it sloshes back in, the
// bars, and one finish.

#include <gtest/gtest.h>

#include "game/mechanics/pour/Drops.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using test::MechanicsTest;

struct PourTest : MechanicsTest {
    game::PoolingObj* tap = nullptr;
    game::CountingController* glass = nullptr;
    void SetUp() override {
        MechanicsTest::SetUp();
        Load("pour.json");
        tap = Find("Tap")->GetComponent<game::PoolingObj>();
        glass = Find("Glass")->GetComponent<game::CountingController>();
    }
    // The three frames at each place let physics see the drop enter and then leave, so that the
    // next dip is a new entry.
    void Dunk(eng::GameObject* drop) {  // into the glass and out again
        drop->transform()->SetPosition({2, -2, 0});
        Idle(3);
        drop->transform()->SetPosition({-2, 2, 0});
        Idle(3);
    }
};

// Two drops are ready at the start; the third call makes one more, which raises countDrop to 3,
// and the fourth gets null. Giving b back twice must still free it only once, or the last call
// would hand it out again.
TEST_F(PourTest, TheDispenserReleasesOneDropACallAndNothingWhenAllAreOut) {
    EXPECT_EQ(tap->listWaters.size(), 2u);
    EXPECT_EQ(tap->countDrop, 2);
    eng::GameObject* a = tap->getWater();
    eng::GameObject* b = tap->getWater();
    eng::GameObject* c = tap->getWater();
    EXPECT_TRUE(a && b && c);
    EXPECT_EQ(tap->countDrop, 3);
    EXPECT_EQ(tap->getWater(), nullptr) << "every drop out and no more may be made";
    tap->GiveBack(b);
    tap->GiveBack(b);
    EXPECT_EQ(tap->getWater(), b);
    EXPECT_EQ(tap->getWater(), nullptr);
}

TEST_F(PourTest, ADropCountsOnceHoweverOftenItSloshesIn) {
    eng::GameObject* drop = tap->getWater();
    for (int i = 0; i < 3; ++i) Dunk(drop);
    EXPECT_EQ(glass->count, 1);
    glass->isRemove = true;  // handed back, it comes again as a new drop
    Dunk(tap->getWater());
    EXPECT_EQ(glass->count, 2);
}

// The plain bar is count / countToWin held between 0.1 and 1: 3 / 50 = 0.06 shows as 0.1, and 80 /
// 50 as 1. The reversed one shows what is left: 10 of 20 gives 0.5, while the last 0.05 at 19 of
// 20 shows as 0.
TEST_F(PourTest, TheBarsFollowTheCountAndTheGoalFinishesOnce) {
    struct Case {
        int countToWin, count;
        bool reverse;
        float bar;
    };
    for (Case c : {Case{50, 3, false, 0.1f}, Case{50, 5, false, 0.1f}, Case{50, 6, false, 0.12f},
                   Case{50, 80, false, 1}, Case{20, 19, true, 0}, Case{20, 10, true, 0.5f}}) {
        glass->countToWin = c.countToWin;
        glass->count = c.count;
        glass->listFires = {Find("Flame")->transform()};
        glass->HPBar(c.reverse);
        EXPECT_NEAR(Find("Bar")->transform()->localScale().x, c.bar, 1e-4) << c.count << "/" << c.countToWin;
        if (c.reverse) {
            EXPECT_NEAR(Find("Flame")->transform()->localScale().x, c.bar, 1e-4);
        }
    }
    glass->countToWin = 2;
    // The table above left its own count behind, so the play starts again from zero.
    glass->count = 0;
    glass->isRemove = true;
    // The dispenser returns null when every drop is out, and such a round is skipped.
    for (int i = 0; i < 4; ++i)
        if (eng::GameObject* drop = tap->getWater()) Dunk(drop);
    Idle(20);
    // Drops may still be counted past the goal of 2, so the count is only bounded from below,
    // while the win must come exactly once.
    EXPECT_GE(glass->count, 2);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

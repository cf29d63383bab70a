// The grabber: its patrol, a drop on a tap that catches the right object or the wrong one, and a
// drop that catches nothing and goes back to patrolling.

#include <gtest/gtest.h>

#include "game/mechanics/tap/Grabber.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

struct GrabberTest : MechanicsTest {
    void SetUp() override {
        MechanicsTest::SetUp();
        Load("grabber.json");
    }
    /// Frames until the claw is over x (patrolling right).
    void WaitUntilOver(float x) {
        for (int i = 0; i < 600 && Pos("Claw").x < x - 0.02f; ++i) Idle(1);
    }
    void Tap() {
        Step(eng::Input::PointerDown, {0, -4.5f});
        Step(eng::Input::PointerUp, {0, -4.5f});
    }
};

TEST_F(GrabberTest, ThePatrolPausesAtEachPointAndWraps) {
    Idle(10);
    EXPECT_EQ(Pos("Claw").x, -2) << "waits 0.5 s at its first point";
    Idle(30 + 80 + 5);  // the rest of the wait, then 4 units at 0.05 a frame
    EXPECT_NEAR(Pos("Claw").x, 2, 0.25);
    Idle(30 + 40);
    EXPECT_LT(Pos("Claw").x, 1) << "on its way back to the first point";
    EXPECT_GE(Logged("Lonely: MovableObj needs two patrol points or more, has 1"), 1);
}

TEST_F(GrabberTest, ADropCatchesAndIsJudgedByTheId) {
    for (float x : {-1.0f, 1.0f}) {
        SetUp();
        WaitUntilOver(x);
        Tap();
        Idle(60);
        EXPECT_EQ(Wins(), x < 0 ? 1 : 0) << x;
        EXPECT_EQ(Counted("Lost"), x < 0 ? 0 : 1) << x;
        Tap();
        Idle(60);
        EXPECT_EQ(Wins() + Counted("Lost"), 1) << "a second tap does nothing";
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(GrabberTest, ADropThatCatchesNothingGoesBackAndPatrolsAgain) {
    WaitUntilOver(0);
    Tap();
    Idle(50);
    EXPECT_GE(Pos("Claw").y, -4.2f) << "stops at its bound";
    Idle(60);
    EXPECT_NEAR(Pos("Claw").y, 3, 0.01) << "back up";
    float x = Pos("Claw").x;
    Idle(5);
    EXPECT_GT(Pos("Claw").x, x) << "patrolling again";
    for (int i = 0; i < 600 && !(Pos("Claw").x <= -1 && Pos("Claw").x > -1.1f); ++i)
        Idle(1);  // to the far end and back
    Tap();
    Idle(60);
    EXPECT_EQ(Wins(), 1) << "and takes a tap again";
}

}  // namespace

// The moving button: each hit sends it to a remaining place, presses during the jump count for
// nothing, misses only mark, the last hit wins; too few places are refused when it starts.

#include <gtest/gtest.h>

#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

TEST_F(MechanicsTest, TheMovingButtonJumpsAfterEachHitAndTheLastHitWins) {
    Load("button.json");
    EXPECT_EQ(Logged("Short: ButtonTapObj has 0 places to jump to, 2 needed"), 1);
    auto tap = [&](Vec2 at) {
        Step(eng::Input::PointerDown, at);
        Step(eng::Input::PointerUp, at);
    };
    tap({1, -1});
    EXPECT_EQ(Counted("Missed"), 1);
    tap({0, 0});  // a hit: it jumps to P1 or P2
    tap({0, 0});  // during the jump: nothing, not even a miss
    EXPECT_EQ(Counted("Missed"), 1);
    Idle(45);
    Vec2 at = Pos("Target");
    EXPECT_TRUE(test::Near(at, {2, 2}) || test::Near(at, {-2, -2})) << at.x << " " << at.y;
    tap(at);
    Idle(45);
    Vec2 next = Pos("Target");
    EXPECT_FALSE(test::Near(next, at)) << "each place once";
    EXPECT_EQ(Wins(), 0);
    tap(next);
    EXPECT_EQ(Wins(), 1);
    tap({0, 4});  // the refused button takes nothing
    Idle(45);
    EXPECT_TRUE(test::Near(Pos("Short"), {0, 4}));
}

}  // namespace

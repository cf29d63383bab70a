// Stretching by dragging sideways: the scale follows the drag within its bounds, either way; a
// lift anywhere ends it; a squeeze past the threshold collapses it; equal scales move no follower.

#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

TEST_F(MechanicsTest, AStretchFollowsTheDragWithinItsBoundsAndEndsWhereverTheFingerLifts) {
    Load("stretch.json");
    auto scale = [&](const char* name) { return Find(name)->transform()->localScale().x; };
    float quarter = 5.625f / 4;  // a quarter of the screen's width in world units
    Step(eng::Input::PointerDown, {0.5f, 2});
    Step(eng::Input::PointerMove, {0.5f + quarter, 2});  // +0.25 screens x 2
    EXPECT_NEAR(scale("Right"), 1.0f, 0.01f);
    Step(eng::Input::PointerMove, {0.5f + 3 * quarter, 2});
    EXPECT_NEAR(scale("Right"), 1.0f, 0.01f) << "held at its largest";
    Step(eng::Input::PointerMove, {0.5f - 2 * quarter, 2});
    EXPECT_NEAR(scale("Right"), 0.2f, 0.01f) << "held at its least";
    EXPECT_TRUE(std::isfinite(Pos("Follower").x));
    EXPECT_FLOAT_EQ(Pos("Follower").x, 1) << "equal start and target scales: the follower stays";
    Step(eng::Input::PointerUp, {3, -4});  // lifted away from the bar
    Step(eng::Input::PointerDown, {3, -4});
    Step(eng::Input::PointerMove, {4, -4});
    EXPECT_NEAR(scale("Right"), 0.2f, 0.01f) << "the stretch ended with the lift";
    Step(eng::Input::PointerUp, {4, -4});

    Step(eng::Input::PointerDown, {-0.5f, -1});  // dirr -1: dragging left enlarges
    Step(eng::Input::PointerMove, {-0.5f - quarter / 5, -1});
    EXPECT_NEAR(scale("Left"), 0.9f, 0.01f);
    Step(eng::Input::PointerMove, {-0.5f + quarter, -1});  // squeezed to 0.4: collapses
    Idle(30);
    EXPECT_NEAR(scale("Left"), 0.2f, 0.01f);
    Step(eng::Input::PointerMove, {-3, -1});
    EXPECT_NEAR(scale("Left"), 0.2f, 0.01f) << "collapsed, it stretches no more";
}

}  // namespace

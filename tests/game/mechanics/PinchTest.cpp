// Two fingers on a tagged object: spreading grows it to its largest (and the pinch is done),
// pinching shrinks it to its smallest; a pinch that lands elsewhere, or on one point, does nothing.

#include <gtest/gtest.h>

#include "game/mechanics/gestures/Pinch.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

struct PinchTest : MechanicsTest {
    game::ZoomHandler* zoom = nullptr;
    void SetUp() override {
        MechanicsTest::SetUp();
        Load("pinch.json");
        zoom = scene->GetComponent<game::ZoomHandler>();
    }
    /// Two touches from a0, b0 to a1, b1 over `frames` frames; lifted only when asked.
    void Pinch(Vec2 a0, Vec2 b0, Vec2 a1, Vec2 b1, int frames, bool lift = true) {
        eng::Input::NewFrame();
        eng::Input::PointerDown(camera->WorldToScreenPoint(a0), 1);
        eng::Input::PointerDown(camera->WorldToScreenPoint(b0), 2);
        world.Frame(1.0 / 60.0);
        for (int i = 1; i <= frames; ++i) {
            float t = float(i) / frames;
            eng::Input::NewFrame();
            eng::Input::PointerMove(camera->WorldToScreenPoint(a0 + (a1 - a0) * t), 1);
            eng::Input::PointerMove(camera->WorldToScreenPoint(b0 + (b1 - b0) * t), 2);
            world.Frame(1.0 / 60.0);
        }
        Idle(10);
        if (!lift) return;
        eng::Input::NewFrame();
        eng::Input::PointerUp(camera->WorldToScreenPoint(a1), 1);
        eng::Input::PointerUp(camera->WorldToScreenPoint(b1), 2);
        world.Frame(1.0 / 60.0);
        Idle(1);
    }
    float Scale() { return Find("Ball")->transform()->localScale().x; }
};

TEST_F(PinchTest, SpreadingGrowsToTheLargestAndPinchingShrinksToTheSmallest) {
    Pinch({-0.2f, 0}, {0.2f, 0}, {-0.1f, 0}, {0.1f, 0}, 20);  // in: half the spread
    EXPECT_NEAR(Scale(), 0.3f, 0.01f) << "0.25 wanted, held at the smallest";
    EXPECT_FALSE(zoom->isDone);
    Pinch({-0.2f, 0}, {0.2f, 0}, {-0.4f, 0}, {0.4f, 0}, 20);  // out: twice the spread, from 0.3
    EXPECT_NEAR(Scale(), 0.6f, 0.02f);
    Pinch({-0.2f, 0}, {0.2f, 0}, {-2, 0}, {2, 0}, 20);
    Idle(20);
    EXPECT_TRUE(zoom->isDone);
    EXPECT_NEAR(Scale(), 1.2f, 1e-3f);
}

TEST_F(PinchTest, APinchOffTheTargetOrOnOnePointDoesNothing) {
    Pinch({-0.2f, 3}, {0.2f, 3}, {-1, 3}, {1, 3}, 10, false);  // lands on the box
    // The fingers slide over the ball without lifting: still nothing.
    Pinch({-1, 3}, {1, 3}, {-1, 0}, {1, 0}, 10);
    EXPECT_EQ(Scale(), 0.5f);
    Pinch({0, 0}, {0, 0}, {0, 0}, {0, 0}, 10);  // both on one point: no spread to compare with
    EXPECT_EQ(Scale(), 0.5f);
    EXPECT_FALSE(zoom->isDone);
    Pinch({-0.2f, 0}, {0.2f, 0}, {-0.3f, 0}, {0.3f, 0}, 10);  // placed again on the ball
    EXPECT_NEAR(Scale(), 0.75f, 0.02f);
}

}  // namespace

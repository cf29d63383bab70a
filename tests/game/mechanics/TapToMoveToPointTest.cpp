// Placements of TapToMoveToPoint: the spot of the item's id takes it once it is let go, a placed
// item stays, and the count of placements wins the level once.

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/TapToMoveToPoint.h"
#include "game/minigames/CheckOverLapObj.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;
using test::Near;

TEST_F(MechanicsTest, ItemsAreTakenBySpotsOfTheirIdAndThePlacementsWinOnce) {
    Load("tappoint");
    auto spot = [&](const char* n) { return Find(n)->GetComponent<game::CheckOverLapObj>(); };
    auto item = [&](const char* n) { return Find(n)->GetComponent<game::TapObject>(); };
    auto setsNow = [&] { return Counted("Sets"); };

    // A press on something that is not an item carries nothing.
    Drag({0, -3.5f}, {0, 0});
    EXPECT_TRUE(Near(Pos("Rock"), {0, -3.5f}));

    // Item 1 on the spot of id 0: it stays where it was let go, nothing is taken.
    Drag({1, -2}, {-1, 2});
    Idle(30);
    EXPECT_FALSE(spot("S0")->isFilled);
    EXPECT_FALSE(item("I1")->isSet);
    EXPECT_TRUE(Near(Pos("I1"), {-1, 2}));
    Drag({-1, 2}, {0.5f, -0.5f});

    // Item 0 held over its spot is not taken while held: only once let go.
    Step(eng::Input::PointerDown, {-1, -2});
    EXPECT_EQ(Find("I0")->GetComponent<eng::SpriteRenderer>()->sortingOrder, 6) << "raised while carried";
    for (int i = 1; i <= 10; ++i) Step(eng::Input::PointerMove, {-1, -2 + 0.42f * i});
    Idle(10);
    EXPECT_FALSE(spot("S0")->isFilled) << "held";
    Step(eng::Input::PointerUp, {-1, 2.2f});
    Idle(30);
    EXPECT_TRUE(spot("S0")->isFilled);
    EXPECT_TRUE(item("I0")->isSet);
    EXPECT_TRUE(Near(Pos("I0"), {-1, 2}, 0.01f)) << "flown onto the spot";
    EXPECT_FLOAT_EQ(Find("I0")->transform()->position().z, 10);
    EXPECT_EQ(Find("I0")->GetComponent<eng::SpriteRenderer>()->sortingOrder, 4) << "below the loose items";
    EXPECT_EQ(Wins(), 0) << "one placement of two";

    // A placed item is not picked again.
    Drag({-1, 2}, {0, 0});
    Idle(5);
    EXPECT_TRUE(Near(Pos("I0"), {-1, 2}, 0.01f));

    // Item 1 passes the finish line (its set actions, not a placement), then lands on its spot.
    Step(eng::Input::PointerDown, Pos("I1"));
    for (int i = 1; i <= 10; ++i)
        Step(eng::Input::PointerMove, Vec2{0.5f, -0.5f} + (Vec2{2.2f, 0} - Vec2{0.5f, -0.5f}) * (i / 10.0f));
    EXPECT_EQ(setsNow(), 1) << "the finish line ran its set actions";
    EXPECT_EQ(Wins(), 0) << "without counting it";
    for (int i = 1; i <= 10; ++i)
        Step(eng::Input::PointerMove, Vec2{2.2f, 0} + (Vec2{1, 2} - Vec2{2.2f, 0}) * (i / 10.0f));
    Step(eng::Input::PointerUp, {1, 2});
    Idle(30);
    EXPECT_EQ(setsNow(), 2);
    EXPECT_EQ(Wins(), 1);

    // Placements past the goal do not win the play again.
    scene->GetComponent<game::TapToMoveToPoint>()->UpdateState();
    Idle(5);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

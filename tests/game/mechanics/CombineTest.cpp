// Drop spots of the nearest-candidate drags: putting a picture together, the per-frame pull-in
// and the area that finishes while it is empty (or, reversed, while something is in it).

#include <gtest/gtest.h>

#include "game/mechanics/DragController.h"
#include "game/mechanics/DragToCombine.h"
#include "game/mechanics/DropSpots.h"
#include "game/mechanics/MergeGroups.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;
using test::Near;

TEST_F(MechanicsTest, PiecesOnTheirSpotsCompleteThePictureAfterTheThirdOfFour) {
    Load("combine");
    auto* combine = Find("Pieces")->GetComponent<game::DragToCombineController>();
    // A piece on another piece's spot stays where it was let go, not taken.
    Drag({0.2f, -2}, {-1.3f, 2.1f});
    Idle(40);
    EXPECT_TRUE(Near(Pos("Pieces/P2"), {-1.5f, 2.1f})) << "P2 kept its offset and rests there";
    EXPECT_TRUE(combine->listCom.empty());
    Drag(Pos("Pieces/P2"), {0.1f, 2});  // the nearest piece is P2 again: onto its own spot
    Idle(60);
    EXPECT_TRUE(Near(Pos("S2/P2"), {0, 2}, 0.01f)) << "taken, pulled in and kept by its spot";
    // P1 and P3, the nearest to the presses; the third combined piece of four completes it.
    Drag({-1.4f, -2}, {-1.4f, 2});
    Idle(60);
    EXPECT_EQ(Wins(), 0);
    Drag({1.4f, -2}, {1.4f, 2});
    Idle(60);
    EXPECT_EQ(combine->listCom.size(), 3u);
    EXPECT_EQ(Wins(), 1);
    combine->CheckWin();
    combine->OnFinish();
    Idle(5);
    EXPECT_EQ(Wins(), 1) << "once a play";
}

TEST_F(MechanicsTest, APlateDragsItsNearestPieceOnlyWhileItHasTwoAndIsOn) {
    struct Case {
        int pieces;
        bool isTurnOff, moves;
    } cases[] = {{2, false, true}, {1, false, false}, {2, true, false}};
    for (const Case& c : cases) {
        eng::GameObject* plate = world.CreateObject("Plate");
        auto* drag = plate->AddComponent<game::DragLv25>();
        drag->isTurnOff = c.isTurnOff;
        for (int i = 0; i < c.pieces; ++i)
            world.CreateObject("piece", plate)->transform()->SetPosition({i * 2.0f, -2, 0.5f});
        eng::Transform* first = plate->transform()->GetChild(0);
        Idle(1);
        Drag({0.3f, -1.5f}, {-1, 1});  // the nearest is the first
        EXPECT_EQ(Near(first->position().xy(), {-1.3f, 0.5f}), c.moves) << c.pieces << c.isTurnOff;
        EXPECT_FLOAT_EQ(first->position().z, 0.5f) << "its z is kept";
        EXPECT_FALSE(drag->isDragging);
        world.Destroy(plate);
        Idle(1);
    }
}

TEST_F(MechanicsTest, APullInSpotTakesItsOwnObjectAndCountsThePlacement) {
    Load("spots");  // written with the spot's old class name, PoinCheckTT
    ASSERT_NE(Find("Spot")->GetComponent<game::PullInSpot>(), nullptr);
    Drag({1, -2}, {0, 2});  // B on a spot of A's id: not taken, home
    Idle(40);
    EXPECT_TRUE(Near(Pos("B"), {1, -2}));
    Drag({-1, -2}, {0.3f, 2.2f});
    Idle(60);
    EXPECT_TRUE(Near(Pos("Spot/A"), {0, 2}, 0.01f)) << "snapped on, kept as its child";
    EXPECT_EQ(Wins(), 1);
}

TEST_F(MechanicsTest, AnAreaFinishesWhileEmptyOrReversedWhileHoldingAnObject) {
    struct Case {
        bool isReve, dragIn;
        int winsBeforeDrag, winsAfter;
    } cases[] = {
        {false, false, 1, 1},  // empty: half a second after it started
        {true, false, 0, 0},   // reversed, empty: never
        {true, true, 0, 1},    // reversed: once something is in it
        {false, true, 1, 1},   // the rule met again and again still wins once
    };
    for (const Case& c : cases) {
        Load("spots");
        auto* area = Find("Area")->GetComponent<game::PointCheckOverlap>();
        area->isReve = c.isReve;
        Find("Area")->SetActive(true);
        Idle(25);
        EXPECT_EQ(Wins(), 0) << "nothing is decided in the first half second";
        Idle(10);
        EXPECT_EQ(Wins(), c.winsBeforeDrag) << c.isReve;
        if (c.dragIn) {
            Find("A")->GetComponent<game::DragableObj>()->notAutoMove = true;
            Drag({1, -2}, {-1, 0});  // B into the area, where it stays
            Idle(30);
        }
        EXPECT_EQ(Wins(), c.winsAfter) << c.isReve << c.dragIn;
        world.Destroy(scene);
        Idle(1);
    }

    // With A resting in it from the start the area waits for it to leave.
    Load("spots");
    Find("Area")->transform()->SetPosition({-1, -2, 0});
    Find("Area")->SetActive(true);
    Idle(60);
    EXPECT_EQ(Wins(), 0) << "A is inside";
    Find("A")->GetComponent<game::DragableObj>()->notAutoMove = true;
    Drag({-1, -2}, {-2, 1});
    Idle(10);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(MechanicsTest, SpotsThatMustAllBeRightGatherTheirObjectsAndFinishOnce) {
    Load("correct");
    auto* left = Find("Left")->GetComponent<game::PointCheckCorrect>();
    Drag({-1.5f, -2}, {-1.3f, 2});  // A in: Left is right, but C is still in Right
    Drag({-0.5f, -2}, {-0.7f, 2});  // B in too
    Idle(5);
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(left->count, 2);
    Drag({-1.3f, 2}, {-1.5f, -2});  // A out: B keeps it right
    Idle(5);
    EXPECT_TRUE(left->isCorrect) << "right until both have left";
    Drag({-0.7f, 2}, {-0.5f, -2});
    Idle(5);
    EXPECT_FALSE(left->isCorrect);
    Drag({-0.5f, -2}, {-0.8f, 2.1f});
    Idle(5);
    EXPECT_EQ(Wins(), 0);

    Drag({1, 2}, {1, 0});  // C leaves Right: every spot is right
    Idle(60);
    EXPECT_EQ(Wins(), 1);
    EXPECT_TRUE(Near(Pos("Left/B"), {-1, 2})) << "gathered under its spot";
    scene->GetComponent<game::DragController>()->CheckMultiPoints();
    Idle(5);
    EXPECT_EQ(Wins(), 1) << "once a play";
}

}  // namespace

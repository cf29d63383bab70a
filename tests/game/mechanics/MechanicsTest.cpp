// Level mechanics on small fixture scenes (tests/game/mechanics/*.json).

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Transform.h"
#include "engine/data/Template.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "game/mechanics/DragController.h"
#include "game/mechanics/DragController131.h"
#include "game/mechanics/MergeGroups.h"
#include "game/mechanics/SelfDrag.h"
#include "game/minigames/FoundObjects.h"
#include "game/minigames/ItemAction.h"
#include "game/minigames/Triggers.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;

using test::MechanicsTest;
using test::Near;

TEST_F(MechanicsTest, DragControllerPicksTheNearestAndAWrongDropFliesHomeWithItsMark) {
    Load("drag");
    eng::Transform* a = Find("A")->transform();  // a claimed object moves under its spot
    // A press far from both, nearer B, carries B (keeping its offset from the finger).
    Step(eng::Input::PointerDown, {0.4f, -1});
    Step(eng::Input::PointerMove, {0.4f, 0});
    EXPECT_TRUE(Near(Pos("B"), {1, -1})) << "B follows the finger";
    EXPECT_TRUE(Near(Pos("A"), {-1, -2})) << "A stays";
    // Carried onto the spot of id 1 with id 2: marked, home within 0.5 s, no win.
    for (int i = 1; i <= 10; ++i) Step(eng::Input::PointerMove, {0.4f - 0.1f * i, 0.3f * i});
    Step(eng::Input::PointerUp, {-0.6f, 3});
    EXPECT_FLOAT_EQ(Find("B")->transform()->position().z, 0.001f)
        << "once its frame is drawn, the drop sinks behind its peers";
    Idle(40);
    EXPECT_TRUE(Near(Pos("B"), {1, -2})) << "back home";
    EXPECT_TRUE(Find("Mark")->activeSelf()) << "the wrong-drop mark was shown";
    EXPECT_EQ(Wins(), 0);

    // A on its spot is claimed and the one placement finishes the level once, whatever follows.
    Drag({-1, -2}, {0, 2});
    Idle(60);
    EXPECT_TRUE(Near(a->position().xy(), {0, 2}, 0.2f));
    EXPECT_EQ(Wins(), 1);
    auto* drag = scene->GetComponent<game::DragController>();
    drag->UpdateState();
    drag->OnFinish();
    Idle(10);
    EXPECT_EQ(Wins(), 1) << "onWin runs once a play";
}

TEST_F(MechanicsTest, SlotsAreJudgedWhenFullAndWrongOnesGiveTheirBallsBack) {
    Load("slots");
    Drag({-1, -2}, {1, 2});  // ball 0 into slot 1
    Idle(30);
    EXPECT_TRUE(Near(Pos("B0"), {1, 2})) << "nothing is judged while a slot is empty";
    Drag({1, -2}, {-1, 2});  // ball 1 into slot 0: full, both wrong
    Idle(300);               // 0.4 s, then the flight home at 0.5 s a unit
    EXPECT_TRUE(Near(Pos("B0"), {-1, -2})) << "given back";
    EXPECT_TRUE(Near(Pos("B1"), {1, -2})) << "given back";
    EXPECT_EQ(Wins(), 0);

    // Picked up again during the give-back, a ball stays in the player's hand.
    Drag({-1, -2}, {1, 2});
    Idle(30);
    Drag({1, -2}, {-1, 2});
    Idle(10);
    Step(eng::Input::PointerDown, {1, 2});  // ball 0 while its 0.4 s give-back runs
    Idle(40);
    EXPECT_TRUE(Near(Pos("B0"), {1, 2})) << "not yanked home while held";
    Step(eng::Input::PointerUp, {1, 2});
    Idle(60);

    Drag(Pos("B0"), {-1, 2});
    Idle(30);
    Drag(Pos("B1"), {1, 2});
    Idle(60);
    EXPECT_EQ(Wins(), 1) << "all slots right wins once";
}

TEST_F(MechanicsTest, CoveredItemsAndGuardedShapes) {
    Load("cover");
    // The cloud's rain still touches the sheep after the first release: no win.
    Drag({0, 2}, {0.3f, 2});
    Idle(5);
    EXPECT_EQ(Wins(), 0);
    EXPECT_EQ(Logged("j: 0"), 1);
    // Moved clear of the sheep, the release wins.
    Drag({0.3f, 2}, {2, 2});
    Idle(5);
    EXPECT_EQ(Wins(), 1);

    // The coin counts half a second after the mat has left it, once.
    auto* coin = Find("Coin")->GetComponent<game::CheckTouchObj>();
    Idle(60);
    EXPECT_TRUE(coin->Covered());
    EXPECT_FALSE(coin->isDeactive) << "covered";
    Drag({-1.5f, -3}, {0, -3}, 10);
    Idle(20);
    EXPECT_FALSE(coin->isDeactive) << "not yet: half a second";
    Idle(20);
    EXPECT_TRUE(coin->isDeactive) << "found";
    Idle(60);
    EXPECT_EQ(Wins(), 2);
}

TEST_F(MechanicsTest, PiecesDroppedTogetherJoinTheRestingGroupAndTheLastGroupWins) {
    Load("merge");
    // Right's piece (drawn at (1.3, -3)) dropped about where it belongs beside Left's (-0.3, 0).
    Drag({1.3f, -3}, {0.35f, 0.05f});
    Idle(30);
    eng::Transform* right = scene->transform()->Find("Pieces/Left/Right");
    ASSERT_TRUE(right) << "Right joined Left's group";
    EXPECT_TRUE(Near(right->position().xy(), {0, 0}, 0.01f)) << "and glided onto the shared origin";
    EXPECT_TRUE(Near(Pos("Pieces/Left"), {0, 0}, 0.01f)) << "the resting group did not move";
    EXPECT_EQ(Wins(), 1);
}

TEST_F(MechanicsTest, ASecondCountWhileACountdownRunsStartsNoOther) {
    Load("drag");
    auto* o = world.CreateObject("Timer");
    auto* timer = o->AddComponent<game::CountingToAction>();
    timer->timeCount = 0.5f;
    game::CounterAction* count = Find("Count")->GetComponent<game::CounterAction>();
    timer->action.AddListener([count] { count->Increase(); });
    timer->Count();
    Idle(15);
    timer->Count();
    Idle(60);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

namespace {

TEST_F(MechanicsTest, APartialCheckWithNoGoalWantsEverySlotRightAndLocksTheRightOnes) {
    Load("slots31");
    auto* row = scene->GetComponent<game::TapToMoveLv31>();
    Drag({-1, -2}, {-1, 2});  // ball 0 into slot 0: right, but one slot of two
    Idle(30);
    row->CheckMatch();
    Idle(5);
    EXPECT_EQ(Wins(), 0) << "a goal of 0 is every slot";
    EXPECT_TRUE(Find("B0")->GetComponent<game::DragObj131>()->isTrue) << "the right one locks";
    Drag({-1, 2}, {0, 0});  // a locked ball is not picked again
    Idle(30);
    EXPECT_TRUE(Near(Pos("B0"), {-1, 2}));
    Drag({1, -2}, {1, 2});
    Idle(60);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

namespace {

TEST_F(MechanicsTest, SelfDraggingObjectsMoveOnlyWhenTheirOwnColliderIsPressed) {
    auto make = [&](const std::string& name, Vec2 at) {
        eng::GameObject* o = world.CreateObject(name);
        o->SetTag("Player");
        o->transform()->SetPosition({at.x, at.y, 0});
        o->AddComponent<eng::CircleCollider2D>()->SetRadius(0.4f);
        o->AddComponent<game::DragObject>()->speed = 1000;  // follows at once
        return o;
    };
    eng::GameObject* left = make("left", {-1, 0});
    eng::GameObject* right = make("right", {1, 0});
    Idle(2);
    Step(eng::Input::PointerDown, {-1.1f, 0});
    for (int i = 1; i <= 5; ++i) Step(eng::Input::PointerMove, {-1.1f, 0.4f * i});
    EXPECT_TRUE(Near(left->transform()->position().xy(), {-1, 2})) << "keeps its offset from the finger";
    EXPECT_TRUE(Near(right->transform()->position().xy(), {1, 0})) << "another 'Player' under no finger stays";
    Step(eng::Input::PointerUp, {-1.1f, 2});

    // A handle under a moved, scaled parent stays at the offset it was pressed at, in world units.
    eng::GameObject* parent = world.CreateObject("parent");
    parent->transform()->SetPosition({2, -2, 0});
    parent->transform()->SetLocalScale({2, 2, 1});
    eng::GameObject* handle = world.CreateObject("handle", parent);
    handle->AddComponent<eng::CircleCollider2D>()->SetRadius(0.3f);
    handle->AddComponent<game::DragHandler>();
    Idle(2);
    Step(eng::Input::PointerDown, {2.2f, -2});
    for (int i = 1; i <= 5; ++i) Step(eng::Input::PointerMove, {2.2f - 0.2f * i, -2 + 0.2f * i});
    EXPECT_TRUE(Near(handle->transform()->position().xy(), {1.0f, -1})) << handle->transform()->position().x;
    Step(eng::Input::PointerUp, {1.2f, -1});

    // No glide time: the piece is in at once (no division by zero), and the action runs.
    eng::GameObject* piece = world.CreateObject("piece", parent);
    piece->transform()->SetLocalPosition({1, 1, 0});
    auto* mover = world.CreateObject("mover")->AddComponent<game::MoveToCenter>();
    mover->trans = piece->transform();
    mover->speed = 0;
    int arrived = 0;
    mover->action.AddListener([&] { ++arrived; });
    mover->MoveMove();
    EXPECT_TRUE(Near(piece->transform()->localPosition().xy(), {0, 0}));
    EXPECT_EQ(arrived, 1);
}

}  // namespace

namespace {

TEST_F(MechanicsTest, WeighInCountsItemsDroppedInABowlAndSendsOthersHome) {
    Load("scale");
    Drag({-1, -2}, {-1, 0});  // outside the bowl
    Idle(30);
    EXPECT_TRUE(Near(Pos("A"), {-1, -2})) << "home in 0.4 s";
    Drag({-1, -2}, {0, 2});
    Idle(30);
    EXPECT_EQ(Wins(), 0) << "one of two";
    Drag({-0.05f, 2}, {-1, -1});  // a counted item is not picked again
    Idle(5);
    EXPECT_TRUE(Near(Pos("A"), {0, 2}, 0.1f));
    Drag({1, -2}, {0.1f, 2});
    Idle(40);
    EXPECT_EQ(Wins(), 1);
    EXPECT_NEAR(Find("Arm")->transform()->angle(), 0, 0.5f) << "the arm is level again";
}

}  // namespace

namespace {

TEST_F(MechanicsTest, ClearingEveryPointWinsOnceItsStartDelayHasPassed) {
    Load("overlap");
    Idle(60);
    EXPECT_EQ(Wins(), 0) << "both points are covered";
    Drag({0, 0}, {0, -2.5f});
    Idle(60);
    EXPECT_EQ(Wins(), 0) << "one still is";
    Drag({2, 0}, {2, -2.5f});
    Idle(10);
    EXPECT_EQ(Wins(), 1);
    Idle(30);
    EXPECT_EQ(Wins(), 1) << "once";
}

}  // namespace

namespace {

TEST_F(MechanicsTest, AGroundTakesItemsInTheOrderOfTheirIds) {
    Load("ground");
    auto item = [&](const char* n) { return Find(n)->GetComponent<game::ItemActionObj>(); };
    Drag({1, -2}, {0, 2});  // the second item first: not taken, it goes home
    Idle(40);
    EXPECT_FALSE(item("I1")->isDeactive);
    EXPECT_TRUE(Near(Pos("I1"), {1, -2}));
    Drag({-1, -2}, {0, 2});
    Idle(5);
    EXPECT_TRUE(item("I0")->isDeactive) << "taken";
    Idle(60);
    Drag({1, -2}, {0, 2});
    Idle(5);
    EXPECT_TRUE(item("I1")->isDeactive) << "its turn now";
    EXPECT_EQ(Find("Bed")->GetComponent<game::GroundObj>()->counter, 2);
}

}  // namespace

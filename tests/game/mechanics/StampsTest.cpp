// Rubbing covers away: the share left that finishes, finishing once, a cover action each, and the
// eraser's strokes in any direction.

#include <gtest/gtest.h>

#include "engine/render/ErasableSprite.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

eng::ErasableSprite* Cover(MechanicsTest& t, const char* name) {
    return t.Find(name)->GetComponent<eng::ErasableSprite>();
}

TEST_F(MechanicsTest, ACoverRubbedBelowFivePercentFinishesOnce) {
    Load("stamps.json");
    eng::ErasableSprite* single = Cover(*this, "Single");
    ASSERT_EQ(single->initialOpaquePixels(), 100);
    single->Stamp({-1.55f, 2}, {0.9f, 1.2f}, 0, 1);        // nine of the ten columns
    single->Stamp({-1.05f, 2.25f}, {0.08f, 0.48f}, 0, 1);  // five of the last column's ten
    Idle(2);
    EXPECT_EQ(single->opaquePixels(), 5);
    EXPECT_EQ(Wins(), 0) << "5 % left";
    single->Stamp({-1.05f, 1.95f}, {0.08f, 0.08f}, 0, 1);
    Idle(2);
    EXPECT_EQ(single->opaquePixels(), 4);
    EXPECT_EQ(Wins(), 1) << "4 % left";
    single->Stamp({-1.5f, 2}, {2, 2}, 0, 1);
    Idle(3);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(MechanicsTest, EachCoverRunsItsActionOnceAndTheLastFinishes) {
    Load("stamps.json");
    Cover(*this, "A")->Stamp({0, 2}, {2, 2}, 0, 1);
    Cover(*this, "B")->Stamp({1.5f, 2}, {2, 2}, 0, 1);
    Idle(1);
    EXPECT_EQ(Counted("HitA") + Counted("HitB"), 1) << "one cover a frame";
    Idle(3);
    EXPECT_EQ(Counted("HitA"), 2) << "its action, then the finish";
    EXPECT_EQ(Counted("HitB"), 2);
    Idle(3);
    EXPECT_EQ(Counted("HitA"), 2);
}

TEST_F(MechanicsTest, TheEraserClearsAlongItsStrokeInAnyDirection) {
    Load("stamps.json");
    eng::ErasableSprite* wide = Cover(*this, "Wide");
    eng::Transform* eraser = Find("Eraser")->transform();
    eng::Input::PointerDown(camera->WorldToScreenPoint({0, 0}), 0);
    for (int i = 0; i <= 60; ++i) {  // a sideways stroke along the middle, then held still
        float x = std::min(-2.2f + i * 0.1f, 2.2f);
        eraser->SetPosition({x, -2, 0});
        Idle(1);
    }
    // A band 0.4 high across the whole width is gone: 40 % of the cover.
    EXPECT_NEAR(wide->FractionLeft(), 0.6f, 0.04f);
    eng::Input::PointerUp(camera->WorldToScreenPoint({0, 0}), 0);
    Idle(1);
    eraser->SetPosition({0, -2.4f, 0});
    Idle(5);
    EXPECT_NEAR(wide->FractionLeft(), 0.6f, 0.04f) << "nothing while the pointer is up";
}

}  // namespace

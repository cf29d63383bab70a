// The catching game: the strip's width by screen shape, the start on a press on the catcher,
// items and bombs, the pools that grow, and the floor strip that takes back only what fell.

#include <gtest/gtest.h>

#include "engine/physics/Rigidbody2D.h"
#include "game/mechanics/collect/Catching.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

// Checks the catching game from its strip width up to the win. The width is a plain function of
// the screen ratio; the rest runs on a loaded scene through the control that the fixture takes
// from the floor object. Tests start play by a press, by StartGame or not at all, then let frames
// pass and look at the pools, the icons and the collected count.
TEST(CatchStrip, HalfWidthFollowsTheScreenShape) {
    struct Case {
        float w, h, half;
    };
    // The widths do not follow the ratio steadily: 9:20 (0.45) gives 2.1, 9:19 (about 0.47) gives
    // 2.15 and 9:18 (0.5) gives 2.05. A straight formula between the extremes would fail here.
    for (Case c : {Case{9, 20, 2.1f}, Case{9, 19, 2.15f}, Case{9, 18, 2.05f}, Case{9, 16, 2}, Case{3, 4, 3.7f}})
        EXPECT_EQ(game::CatchStripHalfWidth(c.w / c.h), c.half) << c.w << ":" << c.h;
}

struct CatchTest : MechanicsTest {
    game::CollectControl* control = nullptr;
    void SetUp() override {
        MechanicsTest::SetUp();
        Load("catch.json");
        control = Find("Floor")->GetComponent<game::CollectControl>();
    }
    int IconsShown() {
        int n = 0;
        for (int i = 0; i < 6; ++i) n += Find("Icons/I" + std::to_string(i))->activeSelf();
        return n;
    }
    // An object in flight is an active member of its pool; idle ones stay in the list switched
    // off. Returns the first match from either pool, or null when nothing with that tag is
    // falling.
    eng::GameObject* Falling(const char* tag) {
        for (auto* list : {&control->canCollectList, &control->bombList})
            for (auto& o : *list)
                if (o->activeSelf() && o->CompareTag(tag)) return o.Get();
        return nullptr;
    }
};

TEST_F(CatchTest, NothingFallsBeforeAPressOnTheCatcher) {
    Idle(60);
    EXPECT_FALSE(control->isStart);
    Step(eng::Input::PointerDown, {-2, 0});  // not on the catcher
    Step(eng::Input::PointerUp, {-2, 0});
    Idle(30);
    EXPECT_FALSE(control->isStart);
    EXPECT_EQ(Falling("CanCollect"), nullptr);
    Step(eng::Input::PointerDown, {0.3f, -3.5f});
    Step(eng::Input::PointerMove, {5.3f, -3.5f});  // far right: held at the strip's edge
    EXPECT_TRUE(control->isStart);
    EXPECT_FLOAT_EQ(Pos("Catcher").x, control->targetWith);
}

TEST_F(CatchTest, APoolWithEveryObjectInFlightGrowsByOne) {
    control->StartGame();
    // 40 frames are about 0.67 s, time for some six apples, while the pool starts with one.
    Idle(40);  // an apple every 0.1 s, each falling for longer than that
    EXPECT_GT(control->canCollectList.size(), 1u);
    EXPECT_GE(Logged("every item is falling: the pool grows to 2"), 1);
    for (auto& o : control->canCollectList) {
        Vec2 p = o->transform()->position().xy();
        EXPECT_LE(std::abs(p.x), control->targetWith + 0.01f);
    }
}

TEST_F(CatchTest, TheFloorTakesBackOnlyWhatFell) {
    control->StartGame();
    Idle(150);
    EXPECT_TRUE(Find("Rock")->activeSelf()) << "scenery reaching the strip stays";
    for (auto& o : control->canCollectList) {
        // Objects already taken back are inactive and may rest anywhere, so only those in flight
        // have to be above the floor.
        if (o->activeSelf()) {
            EXPECT_GT(o->transform()->position().y, -4.6f);
        }
    }
}

TEST_F(CatchTest, ItemsCountBombsTakeTwoAndTheTargetWinsOnce) {
    // Inside this test the name Step means this struct and hides the fixture's pointer function.
    struct Step {
        int before, bombs, after;
    };
    for (Step s : {Step{1, 1, 0}, Step{5, 1, 3}, Step{0, 1, 0}, Step{2, 2, 0}}) {
        control->SetCurrentCollected(s.before);
        EXPECT_EQ(IconsShown(), s.before);
        for (int i = 0; i < s.bombs; ++i)
            control->SetCurrentCollected(control->CurrentCollected() > 1 ? control->CurrentCollected() - 2 : 0);
        EXPECT_EQ(control->CurrentCollected(), s.after) << s.before;
        EXPECT_EQ(IconsShown(), s.after) << "the icons of the lost items go";
    }
    // Caught for real: drop an apple and a bomb into the catcher.
    control->SetCurrentCollected(4);
    // From 4 the apple makes 5 and the bomb takes two, leaving 3. Each is placed above the catcher
    // before it is switched on, so that it falls in from there.
    for (const char* tag : {"CanCollect", "Bomb"}) {
        eng::GameObject* o = control->TakePool(tag[0] == 'B' ? game::CollectType::Bomb : game::CollectType::CanCollect);
        o->transform()->SetPosition({0, -2.5f, 0});
        o->SetActive(true);
        Idle(30);
        EXPECT_FALSE(o->activeSelf()) << tag << " is taken out of the air";
    }
    EXPECT_EQ(control->CurrentCollected(), 3);
    control->SetCurrentCollected(6);
    // Reaching the target again must not add a second win.
    control->SetCurrentCollected(6);
    EXPECT_TRUE(control->isDone);
    EXPECT_FALSE(control->canDrag);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

// Shakes, turning by circling, and tap triggers with their input gates.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "game/core/GameController.h"
#include "game/mechanics/gestures/Rotation.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;

// Feeds device motion, pointer paths and taps into a loaded scene and checks how often a gesture
// fires or how far an object turns. The shake cases share one table, each with a function that
// plays its input. Input state and the time scale are global and outlive a scene, so a case that
// changes them must have them put back before the next one runs.
TEST_F(MechanicsTest, AShakeNeedsTwoOppositePeaksAndFiresOnce) {
    struct Case {
        const char* name;
        // A plain function pointer: the lambdas in the table may not capture anything and reach
        // the fixture through their argument.
        void (*feed)(MechanicsTest&);
        int fired;
    };
    const Case cases[] = {
        {"a shake",
         [](MechanicsTest& t) {
             eng::Input::Shake();
             t.Idle(20);
         },
         1},
        {"two shakes",
         [](MechanicsTest& t) {
             eng::Input::Shake();
             t.Idle(40);
             eng::Input::Shake();
             t.Idle(20);
         },
         1},
        {"one hard jolt to the side, held",
         [](MechanicsTest& t) {
             eng::Input::SetAcceleration({1.5f, -1, 0});
             t.Idle(60);
         },
         0},
        {"tilted one way, then slowly the other",
         [](MechanicsTest& t) {
             eng::Input::SetAcceleration(eng::Input::TiltAcceleration(60));
             t.Idle(60);
             // 61 steps of two degrees, one a frame, take about a second. Both sides are reached,
             // but without the sharp opposite peaks of a shake.
             for (int d = 60; d >= -60; d -= 2) {
                 eng::Input::SetAcceleration(eng::Input::TiltAcceleration(float(d)));
                 t.Idle(1);
             }
         },
         0},
        {"a shake while the game is frozen",
         [](MechanicsTest& t) {
             eng::Time::SetTimeScale(0);
             eng::Input::Shake();
             t.Idle(20);
             // The frames after the thaw show that a shake made while frozen is not kept and fired
             // late.
             eng::Time::SetTimeScale(1);
             t.Idle(20);
         },
         0},
    };
    for (const Case& c : cases) {
        // Without this the sideways jolt set by one case would still be held when the next begins.
        eng::Input::Reset();
        Load("gestures.json");
        c.feed(*this);
        EXPECT_EQ(Wins(), c.fired) << c.name;
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(MechanicsTest, CirclingThePivotTurnsByTheSweptAngleWhateverTheRadius) {
    for (float radius : {0.6f, 2.0f}) {
        Load("gestures.json");
        Vec2 centre{0, 1};
        Step(eng::Input::PointerDown, centre + Vec2{radius, 0});
        for (int i = 1; i <= 48; ++i) {  // three quarters of a turn, anticlockwise, then back a quarter
            // Each step is 7.5 degrees. Step 36 reaches 270, then the index runs backwards, so
            // step 48 stands at 24 * 7.5 = 180.
            float a = (i <= 36 ? i : 72 - i) * (2 * eng::PI / 48);
            Step(eng::Input::PointerMove, centre + Vec2{radius * std::cos(a), radius * std::sin(a)});
        }
        // The release lies at 90 degrees, away from the last move, and must not turn the object
        // itself.
        Step(eng::Input::PointerUp, centre + Vec2{0, radius});
        EXPECT_NEAR(Find("Pivot/Bulb")->transform()->localEulerAngles().z, 180, 0.5) << radius;
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(MechanicsTest, TurningBackKeepsItsPaceForEveryReturn) {
    Load("gestures.json");
    auto* rotate = Find("Pivot")->GetComponent<game::DragToRotate>();
    eng::Transform* bulb = Find("Pivot/Bulb")->transform();
    // 300 comes twice so that a pace changed by the earlier returns would show in the last one.
    for (float start : {300.0f, 90.0f, 300.0f}) {
        bulb->SetLocalEulerAngles({0, 0, start});
        rotate->ResetAngle();
        Idle(30);
        EXPECT_GT(std::fabs(bulb->localEulerAngles().z), 2) << start << ": half way after half a second";
        Idle(40);
        EXPECT_EQ(bulb->localEulerAngles().z, 0) << start;
        EXPECT_EQ(rotate->speed.z, 1) << start;
    }
    rotate->EndRot();
    Idle(70);
    Step(eng::Input::PointerDown, {1, 1});
    // A quarter circle around the pivot, which would turn the bulb if dragging were still on.
    Step(eng::Input::PointerMove, {0, 2});
    EXPECT_EQ(bulb->localEulerAngles().z, 0) << "switched off";
}

TEST_F(MechanicsTest, ATapTriggerActsOncePerResultAndOnlyWhileTheLevelTakesInput) {
    MakeRoots();
    game::Play::Current().OpenGate();
    Load("gestures.json");
    auto tap = [&] {
        Step(eng::Input::PointerDown, {1.5, -2});
        Step(eng::Input::PointerUp, {1.5, -2});
    };
    tap();
    tap();
    EXPECT_EQ(Counted("Taps"), 1) << "a second press before the re-arm";
    Idle(35);
    tap();
    EXPECT_EQ(Counted("Taps"), 2) << "re-armed 0.5 s after its result";
    // The trigger is armed again by now, so only the closed gate can refuse the next tap.
    Idle(35);
    game::Play::Current().CloseGate();
    tap();
    EXPECT_EQ(Counted("Taps"), 2) << "the input gate closed";
    game::Play::Current().OpenGate();
    Step(eng::Input::PointerDown, {-1.5, -2});
    Step(eng::Input::PointerUp, {-1.5, -2});
    EXPECT_EQ(Counted("Taps"), 2) << "a press beside it";
    // No wait is needed here: the refused tap and the press beside it did not use up the trigger.
    tap();
    EXPECT_EQ(Counted("Taps"), 3);
}

}  // namespace

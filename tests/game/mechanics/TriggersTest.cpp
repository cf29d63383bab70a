// Balls counted by a finish box, and the win sequences: a press that wins after its countdown,
// and the ones a fair share of a cutting level runs.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/BaseLevel.h"
#include "game/minigames/BallPool.h"
#include "game/minigames/Cutting.h"
#include "game/ui/PausePanel.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::MechanicsTest;
using test::Near;

// Gravity is off, so the ball moves only when the test sets its position. It hangs under the given
// parent, and destroying that parent takes the ball with it.
eng::GameObject* MakeBall(eng::World& world, eng::GameObject* parent, Vec2 at) {
    eng::GameObject* ball = world.CreateObject("ball", parent);
    ball->SetTag("Ball");
    ball->transform()->SetPosition({at.x, at.y, 0});
    ball->AddComponent<eng::Rigidbody2D>()->SetGravityScale(0);
    ball->AddComponent<eng::CircleCollider2D>()->SetRadius(0.2f);
    return ball;
}

TEST_F(MechanicsTest, AFinishBoxFiresOnceAtHalfThePoolsBallsAndCountsEveryBall) {
    struct Case {
        int targetBallWin;  // -1: no pool in the level
        int balls;
        int fired;
    };
    // Half of 7 is 3.5: five balls pass it and the box fires, two do not. With a target of 1, or
    // with no pool at all, three balls are counted but the action must stay quiet.
    const Case cases[] = {{7, 5, 1}, {7, 2, 0}, {1, 3, 0}, {-1, 3, 0}};
    for (const Case& c : cases) {
        eng::GameObject* caseRoot = world.CreateObject("case");  // everything of the case, destroyed after it
        if (c.targetBallWin >= 0)
            world.CreateObject("pool", caseRoot)->AddComponent<game::BallPool>()->targetBallWin = c.targetBallWin;
        eng::GameObject* boxObject = world.CreateObject("box", caseRoot);
        boxObject->AddComponent<eng::BoxCollider2D>()->SetIsTrigger(true);
        auto* box = boxObject->AddComponent<game::TriggerFinishBox>();
        int fired = 0, changes = 0;
        box->action.AddListener([&] { ++fired; });
        // Counted apart from the action: the change callback is expected for each new ball, the
        // action at most once a case.
        box->OnChange = [&] { ++changes; };
        Idle(1);
        for (int i = 0; i < c.balls; ++i) {
            // Each ball starts at x 3, outside the box at the origin, and spends a frame there, so
            // that setting it to 0 is an entry and not a ball created inside.
            eng::GameObject* ball = MakeBall(world, caseRoot, {3, 0});
            Idle(1);
            ball->transform()->SetPosition({0, 0, 0});
            Idle(2);
            if (i == 0) {  // bouncing out and in again is the same ball
                ball->transform()->SetPosition({3, 0, 0});
                Idle(2);
                ball->transform()->SetPosition({0, 0, 0});
                Idle(2);
            }
        }
        std::string name = "targetBallWin " + std::to_string(c.targetBallWin) + ", balls " + std::to_string(c.balls);
        EXPECT_EQ(box->current, c.balls) << name;
        EXPECT_EQ(changes, c.balls) << name;
        EXPECT_EQ(fired, c.fired) << name;
        // The box takes the tag "Wall" only in the case where it fired.
        EXPECT_EQ(boxObject->CompareTag("Wall"), c.fired == 1) << name;
        // The instance is static and would outlive its pool. Left set, it would give the last
        // case, which is to have no pool, the pool of an earlier one.
        game::BallPool::Instance = nullptr;
        world.Destroy(caseRoot);
        Idle(1);
    }
}

// Shared setup for the press countdowns. Each call of Make builds a new level whose listeners add
// to the same two counters, so a test that calls it twice has to zero them in between.
struct WinTest : MechanicsTest {
    game::BaseLevel* level = nullptr;
    int wins = 0, losses = 0;
    eng::GameObject* mark = nullptr;
    eng::GameObject* shown = nullptr;
    eng::GameObject* hidden = nullptr;

    /// A press countdown on a button at `at`, off until the test has set its flags (as a template
    /// sets them before the object wakes); the level counts its wins and losses.
    template <class T>
    T* Make(Vec2 at) {
        level = world.CreateObject("level")->AddComponent<game::BaseLevel>();
        level->onWin.AddListener([this] { ++wins; });
        level->onLose.AddListener([this] { ++losses; });
        mark = world.CreateObject("mark");
        // Off from the start, so finding it active later shows that the loss switched it on.
        mark->SetActive(false);
        level->falseObject = mark;
        eng::GameObject* o = world.CreateObject("button");
        o->SetActive(false);
        o->transform()->SetPosition({at.x, at.y, 0});
        auto* col = o->AddComponent<eng::CircleCollider2D>();
        col->SetRadius(0.5f);
        T* press = o->AddComponent<T>();
        press->control = level;
        press->disableCol.push_back(col);
        press->disableCol.emplace_back();  // a missing entry
        return press;
    }
    game::ActionOnWin* MakeWin(Vec2 at) {
        auto* win = Make<game::ActionOnWin>(at);
        shown = world.CreateObject("shown");
        shown->SetActive(false);
        hidden = world.CreateObject("hidden");
        // The empty entry comes first in one list and last in the other, so the sequence has to
        // step over a missing object at either end and still reach the real one.
        win->enableObj = {nullptr, shown};
        win->disableObj = {hidden, nullptr};
        return win;
    }
    // Down and up at the same point, one step each, so no movement lies between them.
    void Press(Vec2 at) {
        Step(eng::Input::PointerDown, at);
        Step(eng::Input::PointerUp, at);
    }
};

TEST_F(WinTest, APressDecidesAfterItsCountdownOnceButNotThroughAnOpenPanel) {
    for (bool winning : {true, false}) {
        // Held by the shared base, so the same steps and checks serve the winning and the losing
        // class.
        game::PressCountdown* press = nullptr;
        if (winning) {
            auto* win = MakeWin({1, 1});
            win->level15 = true;
            press = win;
        } else {
            press = Make<game::ActionOnLose>({1, 1});
        }
        const char* what = winning ? "ActionOnWin" : "ActionOnLose";
        // The counter this pass must raise. The other has to stay at 0, which the sum of both
        // checks at the end of the pass.
        int& outcome = winning ? wins : losses;
        press->totalTimeCountdown = 1;
        press->gameObject()->SetActive(true);
        eng::GameObject* panelObject = world.CreateObject("pause");
        game::PausePanel::Instance = panelObject->AddComponent<game::PausePanel>();
        Idle(2);
        Press({1, 1});
        // Twice the countdown of 1 second: had the press been accepted under the panel, its
        // outcome would be counted by now.
        Seconds(2);
        EXPECT_EQ(outcome, 0) << what << ": the pause panel takes the press";
        EXPECT_TRUE(press->disableCol[0]->enabled()) << what << ": and nothing was switched off";

        panelObject->SetActive(false);
        Press({1, 1});
        // The collider goes off with the press itself, not at the end of the countdown.
        EXPECT_FALSE(press->disableCol[0]->enabled()) << what;
        // 0.9 s is just short of the countdown of 1, and the 0.5 s that follow bring it to 1.4,
        // past the end.
        Seconds(0.9);
        EXPECT_EQ(outcome, 0) << what << ": counting down";
        Seconds(0.5);
        EXPECT_EQ(outcome, 1) << what;
        if (winning) {
            EXPECT_TRUE(shown->activeSelf());
            EXPECT_FALSE(hidden->activeSelf());
        } else {
            EXPECT_TRUE(mark->activeSelf()) << "the mark shows";
            EXPECT_TRUE(Near(mark->transform()->position().xy(), {1, 1})) << "where the press was";
        }
        Press({1, 1});
        Seconds(2);
        EXPECT_EQ(outcome, 1) << what << ": once a level";
        EXPECT_EQ(wins + losses, 1) << what;
        // Cleared before the panel is destroyed, since the static instance would otherwise still
        // refer to this panel in the next pass.
        game::PausePanel::Instance = nullptr;
        world.Destroy(press->gameObject());
        world.Destroy(panelObject);
        Idle(1);
        wins = losses = 0;
    }
}

TEST_F(WinTest, AFairShareRunsTheSequenceOfTheFirstFlagSetWhileTheComponentIsOn) {
    auto* cutter = world.CreateObject("cutter")->AddComponent<game::CarvableController>();
    eng::GameObject* piece = world.CreateObject("piece");
    // The empty entry must not stop the hiding of the pieces.
    cutter->currentPieceList = {piece, nullptr};
    game::ActionOnWin* win = MakeWin({0, 0});
    win->level29 = true;
    win->level51 = true;  // level 29 comes first
    int lv29 = 0;
    // Only the action of level 29 is counted, so the single call expected below shows which of the
    // two flags was followed.
    win->actionlv29.AddListener([&] { ++lv29; });
    win->gameObject()->SetActive(true);
    eng::GameObject* second = world.CreateObject("second");
    Idle(1);

    // Too few objects to slide apart: a template fault, logged, nothing done.
    game::CutToShare::OnWin.Raise();
    EXPECT_EQ(lv29, 0);
    EXPECT_TRUE(hidden->activeSelf());
    // The list is an empty entry and one object. The message says 1, so empty entries do not count
    // towards the two needed.
    EXPECT_GE(Logged("needs two objects to show, has 1"), 1);

    // The list now holds an empty entry, "shown" and "second": two real objects, enough to slide
    // apart.
    win->enableObj.push_back(second);
    game::CutToShare::OnWin.Raise();
    Idle(12);
    EXPECT_EQ(lv29, 1);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(piece->activeSelf()) << "the cut pieces are hidden";
    // Both objects begin at x 0. The first in the list ends at -1 and the second at 1.
    EXPECT_NEAR(shown->transform()->localPosition().x, -1, 1e-4);
    EXPECT_NEAR(second->transform()->localPosition().x, 1, 1e-4);

    win->SetEnabled(false);
    game::CutToShare::OnWin.Raise();
    EXPECT_EQ(lv29, 1) << "off: not listening";
    // The static instance outlives this test, so it is cleared before another one can find the old
    // cutter.
    game::CarvableController::instance = nullptr;
}

}  // namespace

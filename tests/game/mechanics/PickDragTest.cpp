// The press-carry-release cycle shared by the pointer-picked controllers (and the drag of the
// nearest candidate where it behaves alike).

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/mechanics/ContactSlots.h"
#include "game/mechanics/TapToMoveAll.h"
#include "tests/game/mechanics/MechanicsFixture.h"

namespace {

using eng::Vec2;
using test::Near;

struct PickDragTest : test::MechanicsTest {
    /// A button at the middle of the screen (about one unit square) that runs `click`.
    eng::ui::Button* Button(std::function<void()> click) {
        eng::GameObject* c = world.CreateObject("Canvas");
        c->AddComponent<eng::ui::Canvas>()->matchWidthOrHeight = 0;
        eng::GameObject* o = world.CreateObject("Play", c);
        o->AddComponent<eng::ui::RectTransform>()->sizeDelta = {200, 200};
        o->AddComponent<eng::ui::Image>();
        auto* b = o->AddComponent<eng::ui::Button>();
        b->onClick.AddListener(std::move(click));
        return b;
    }
    /// A press and its release in one frame at a world point (a quick tap between two frames).
    void TapInOneFrame(Vec2 at) {
        eng::Input::NewFrame();
        eng::Input::PointerDown(camera->WorldToScreenPoint(at));
        eng::Input::PointerUp(camera->WorldToScreenPoint(at));
        world.Frame(1.0 / 60.0);
    }
};

/// Sets a scene up in the input step of the frame it sees a press in (as a key or a button would).
struct SetUpOnPress : eng::System {
    std::function<void()> setUp;
    void OnInput(eng::World&) override {
        if (eng::Input::GetMouseButtonDown() && setUp) std::exchange(setUp, nullptr)();
    }
};

TEST_F(PickDragTest, ACarriedObjectLandsWhereTheFingerIsLifted) {
    struct Case {
        const char *scene, *object;
        Vec2 from, lastMove, lifted, lands;
    } cases[] = {
        {"pick", "Box", {-1.5f, -2}, {-1, 0}, {-0.5f, 1}, {-0.5f, 1}},       // plain carry
        {"pick", "Slider", {1.5f, -2}, {1, -2}, {0.2f, 1}, {0.2f, -2}},      // along x only
        {"pick", "Cup", {0, -3.5f}, {0, -3}, {0.5f, -2.5f}, {0.5f, -2.5f}},  // a breakable one
        {"drag", "B", {1, -2}, {0.5f, -1}, {0.3f, -0.5f}, {0.3f, -0.5f}},    // the nearest candidate
    };
    for (const Case& c : cases) {
        Load(c.scene);
        Step(eng::Input::PointerDown, c.from);
        Step(eng::Input::PointerMove, c.lastMove);
        Step(eng::Input::PointerUp, c.lifted);
        EXPECT_TRUE(Near(Pos(c.object), c.lands)) << c.object << " at " << Pos(c.object).x << ", " << Pos(c.object).y;
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(PickDragTest, ASlidersBoundsAreWrittenForACameraOfSizeFive) {
    camera->orthographicSize = 10;  // a camera twice as tall doubles the bounds -2 ... 2
    Load("pick");
    Step(eng::Input::PointerDown, {1.5f, -2});
    Step(eng::Input::PointerMove, {9.5f, -2});
    EXPECT_TRUE(Near(Pos("Slider"), {4, -2})) << Pos("Slider").x;
    Step(eng::Input::PointerMove, {-6.5f, -2});
    EXPECT_TRUE(Near(Pos("Slider"), {-4, -2})) << Pos("Slider").x;
    Step(eng::Input::PointerUp, {-6.5f, -2});
}

TEST_F(PickDragTest, ThePressThatSetTheLevelUpPicksNothingInIt) {
    // The answer lies under the button that sets the level up: the tap on the button is no tap on it.
    eng::ui::Button* play = Button([this] { Make("pick"); });
    TapInOneFrame({0, 0});
    ASSERT_TRUE(scene);
    Idle(10);
    EXPECT_EQ(Wins(), 0) << "the press belonged to the button";
    play->gameObject()->parent()->SetActive(false);  // the home screen goes
    TapInOneFrame({0, 0});
    Idle(5);
    EXPECT_EQ(Wins(), 1) << "a tap of its own finds the answer";
    world.Destroy(scene);
    Idle(1);

    // Set up in the frame of a press that touched no user interface: still not a press on the level.
    world.AddSystem<SetUpOnPress>()->setUp = [this] { Make("pick"); };
    TapInOneFrame({0, 0});
    Idle(10);
    EXPECT_EQ(Wins(), 0);
}

TEST_F(PickDragTest, PressesOverTheUserInterfaceAreIgnoredButACarryEndsOverIt) {
    Load("pick");
    Button([] {});
    Step(eng::Input::PointerDown, {0, 0});  // on the button, over the answer
    Step(eng::Input::PointerUp, {0, 0});
    Idle(5);
    EXPECT_EQ(Wins(), 0);

    // The slider carried over the button and let go there is let go.
    Step(eng::Input::PointerDown, {1.5f, -2});
    Step(eng::Input::PointerMove, {0, -1});
    Step(eng::Input::PointerMove, {0, 0});
    Step(eng::Input::PointerUp, {0, 0});
    EXPECT_TRUE(Near(Pos("Slider"), {0, -2}));
    Step(eng::Input::PointerMove, {1, 0});
    Idle(2);
    EXPECT_TRUE(Near(Pos("Slider"), {0, -2})) << "no longer carried";
}

TEST_F(PickDragTest, AContactSlotKeepsItsOwnObjectAndGivesAWrongOneBack) {
    struct Case {
        const char* what;
        Vec2 slot;
        int right, wrong;
        Vec2 endsAt;
    } cases[] = {
        {"A on its own slot", {-1, 2}, 1, 0, {-1, 2}},
        {"A on B's slot", {1, 2}, 0, 1, {-1, -2}},
    };
    for (const Case& c : cases) {
        Load("contact");
        Drag({-1, -2}, c.slot + Vec2{0.2f, 0.2f});  // flies onto the slot's middle, then is judged
        Idle(100);                                  // 0.4 s in, 0.4 s to the give-back, 0.4 s home
        EXPECT_EQ(Counted("Count"), c.right) << c.what;
        EXPECT_EQ(Counted("Misses"), c.wrong) << c.what;
        EXPECT_TRUE(Near(Pos("A"), c.endsAt)) << c.what;
        world.Destroy(scene);
        Idle(1);
    }
}

TEST_F(PickDragTest, AWrongObjectPickedUpAgainIsNotGivenBackFromTheHand) {
    Load("contact");
    Drag({-1, -2}, {1, 2});
    Idle(30);  // landed and judged wrong: the give-back is due in 0.4 s
    ASSERT_EQ(Counted("Misses"), 1);
    Step(eng::Input::PointerDown, {1, 2});
    Idle(40);
    EXPECT_TRUE(Near(Pos("A"), {1, 2})) << "held, not yanked home";
    Step(eng::Input::PointerMove, {0, 0});
    Step(eng::Input::PointerUp, {0, 0});
    EXPECT_FALSE(scene->GetComponent<game::TapToMove>()->isDragging);
    Idle(30);
    EXPECT_TRUE(Near(Pos("A"), {-1, -2})) << "let go outside any slot: home";

    // A press on an object without the controller's draggable carries nothing.
    Drag({0, -3.5f}, {0, 0});
    EXPECT_TRUE(Near(Pos("Plain"), {0, -3.5f}));
    EXPECT_FALSE(scene->GetComponent<game::TapToMove>()->isDragging);
    EXPECT_EQ(Counted("Misses"), 1);
}

TEST_F(PickDragTest, APairLetGoTogetherLeavesAndTheLastPairWins) {
    Load("tapall");
    Drag({-2, -3}, {-2, -1.2f});
    Idle(40);
    EXPECT_FALSE(Find("P1")->activeSelf());
    EXPECT_FALSE(Find("P2")->activeSelf());
    EXPECT_EQ(Wins(), 1);
}

TEST_F(PickDragTest, APairFadingOutCannotBePickedAgain) {
    Load("pairs");
    Drag({-2, -3}, {-2, -1.2f});
    Idle(5);  // paired: both fade for half a second while the other pair is still to play
    eng::Vec3 before = Find("A1")->transform()->position();
    Drag({-2, -1.2f}, {1, 1});
    EXPECT_EQ(Find("A1")->transform()->position().x, before.x) << "a leaving piece stays where it fades";
    Idle(40);
    EXPECT_FALSE(Find("A1")->activeSelf());
    Drag({2, -3}, {2, -1.2f});
    Idle(40);
    EXPECT_EQ(Wins(), 1);
}

TEST_F(PickDragTest, FullSlotsAreJudgedOnEveryReleaseAndAllRightWinsOnce) {
    Load("tapall");
    auto* all = scene->GetComponent<game::TapToMoveAll>();
    Drag({2, -3}, {2.5f, 3});  // D0 into S1: one slot still empty, nothing judged
    EXPECT_EQ(Counted("Wrong"), 0);
    Drag({2, -1.5f}, {1.5f, 3});  // D1 into S0: full, both wrong
    Idle(2);
    EXPECT_EQ(Counted("Wrong"), 2);
    EXPECT_EQ(Wins(), 0);
    Drag({2.5f, 3}, {2, 0});  // D0 out of the way, D1 to its own slot, D0 to its own
    Drag({1.5f, 3}, {2.5f, 3});
    Drag({2, 0}, {1.5f, 3});
    Idle(2);
    EXPECT_EQ(Counted("Right"), 2);
    EXPECT_EQ(Wins(), 1) << "onWin once for the all-right check";
    all->Check();
    Idle(2);
    EXPECT_EQ(Wins(), 1) << "and once a play";
}

TEST_F(PickDragTest, TwoBallsThatMeetMergeOnceAndTheLastOneLeftWins) {
    Load("eat");
    auto scale = [&](const char* n) { return Find(n)->transform()->localScale().x; };
    Drag({0, -1}, {0, 1});  // Small onto Twin, of equal counts: one of them is eaten
    Idle(40);
    bool smallLeft = !Find("Small")->GetComponent<game::DragableLv216>()->isEaten;
    bool twinLeft = !Find("Twin")->GetComponent<game::DragableLv216>()->isEaten;
    ASSERT_NE(smallLeft, twinLeft) << "one survivor";
    const char* survivor = smallLeft ? "Small" : "Twin";
    EXPECT_NEAR(scale(survivor), 1.05f, 1e-3f) << "grown once";
    EXPECT_EQ(Wins(), 0);
    Drag({0, -3}, {0, 1});  // Big (3) onto the survivor (1): Big eats it, the last one left
    Idle(40);
    EXPECT_TRUE(Find(survivor)->GetComponent<game::DragableLv216>()->isEaten);
    EXPECT_NEAR(scale("Big"), 1.05f, 1e-3f);
    EXPECT_EQ(Wins(), 1);
}

}  // namespace

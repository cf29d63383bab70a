// The panel protocol and the back key: the stack, the locks (real time, so they also run out
// while the game is frozen), the closing motion at time scale 0, and the panel manager's start.

#include <gtest/gtest.h>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/panels/BackButtonController.h"
#include "game/panels/Panel.h"
#include "game/panels/PanelManager.h"

using namespace game;

namespace {
// The tests count simulated frames of 1/60 s, and this same step is handed to world.Frame, so no
// wait depends on the machine's clock.
constexpr double FRAME = 1.0 / 60.0;

// A panel that counts its back presses and can refuse to close on back, like a screen that
// must be answered.
struct TestPanel : Panel {
    int backs = 0, inits = 0;
    bool staysOnBack = false;
    bool throwsOnInit = false;
    void PostInit() override {
        ++inits;
        if (throwsOnInit) throw std::runtime_error("broken widgets");
    }
    // The press is counted before the choice to stay open, so backs also rises for a panel that
    // refuses to close. Only Panel::OnBack does the closing.
    void OnBack() override {
        ++backs;
        if (!staysOnBack) Panel::OnBack();
    }
};

struct PanelFrameworkTest : ::testing::Test {
    eng::World world;
    BackButtonController* back = nullptr;
    eng::GameObject* canvas = nullptr;

    void SetUp() override {
        // Time and Input are static and shared by the tests in the process, so both are reset
        // before the world is built. The frame run at the end of SetUp takes the controller
        // through one update before a panel is shown.
        eng::Time::Reset();
        eng::Input::Reset();
        canvas = world.CreateObject("Canvas");
        back = canvas->AddComponent<BackButtonController>();
        Frames(1);
    }
    // A test may leave the time scale at 0, which would otherwise carry over to whichever test
    // runs next.
    void TearDown() override { eng::Time::SetTimeScale(1); }

    // The component is added while the object is active, then the object is hidden and Init is
    // called by hand, since no PanelManager does it here. The panel stays closed until Show.
    TestPanel* MakePanel(const std::string& name, eng::GameObject* parent = nullptr) {
        eng::GameObject* o = world.CreateObject(name, parent ? parent : canvas);
        auto* p = o->AddComponent<TestPanel>();
        o->SetActive(false);
        p->Init();
        return p;
    }
    // Init is left out on purpose: the manager has to make that call, and inits shows whether it
    // did.
    TestPanel* MakePanelUninitialised(eng::GameObject* parent, const std::string& name) {
        eng::GameObject* o = world.CreateObject(name, parent);
        auto* p = o->AddComponent<TestPanel>();
        o->SetActive(false);
        return p;
    }
    // The press is entered after NewFrame and before world.Frame, so it belongs to the frame about
    // to run. With pressBack set, only the first of the n frames carries it.
    void Frames(int n, bool pressBack = false) {
        for (int i = 0; i < n; ++i) {
            eng::Input::NewFrame();
            if (pressBack && i == 0) eng::Input::Back();
            world.Frame(FRAME);
        }
    }
    void PressBack() { Frames(1, true); }
    // Adding 0.5 before the cut rounds to the nearest frame, so a quotient just under a whole
    // number loses none: 0.5 s gives 30 frames and 1.1 s gives 66.
    int FramesFor(double seconds) { return static_cast<int>(seconds / FRAME + 0.5); }
};

TEST_F(PanelFrameworkTest, BackIsLockedForOneSecondAfterOpening) {
    TestPanel* p = MakePanel("Pause");
    p->Show();
    Frames(FramesFor(0.5));
    PressBack();
    EXPECT_EQ(p->backs, 0) << "a press within the first second is ignored";
    EXPECT_TRUE(p->IsOpen());
    // With the 30 frames before and the one of the ignored press, this makes 67 frames since
    // opening, past the 60 of the one-second lock.
    Frames(FramesFor(0.6));
    PressBack();
    EXPECT_EQ(p->backs, 1);
    EXPECT_FALSE(back->Contains(p));
    Frames(FramesFor(Panel::CLOSE_SECONDS) + 2);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "the closing motion ends with the panel deactivated";
}

TEST_F(PanelFrameworkTest, TwoPressesCloseOnePanel) {
    TestPanel* lower = MakePanel("Lower");
    TestPanel* upper = MakePanel("Upper");
    lower->Show();
    upper->Show();
    Frames(FramesFor(1.1));
    PressBack();
    // The second press lands 13 frames after the first and the third 44 after it, so the lock-out
    // has to outlast about 0.22 s and be over by about 0.73 s.
    Frames(FramesFor(0.2));
    PressBack();
    EXPECT_EQ(upper->backs, 1);
    EXPECT_EQ(lower->backs, 0) << "the second press fell into the lock-out after the first";
    Frames(FramesFor(0.5));
    PressBack();
    EXPECT_EQ(lower->backs, 1);
}

TEST_F(PanelFrameworkTest, TheSamePanelOpenedTwiceIsPushedOnceAndDoesNotRelock) {
    TestPanel* p = MakePanel("Shop");
    p->Show();
    Frames(FramesFor(1.1));
    // The key must be free before the second Show, or a lock set anew by it could not be told from
    // the first one.
    ASSERT_TRUE(back->canBack);
    p->Show();
    EXPECT_EQ(back->StackSize(), 1u);
    EXPECT_TRUE(back->canBack);
}

TEST_F(PanelFrameworkTest, LocksRunOnRealTimeWhileTheGameIsFrozen) {
    TestPanel* p = MakePanel("Pause");
    // Time is frozen before Show, so the opening lock, the press and the closing motion all run at
    // scale 0.
    eng::Time::SetTimeScale(0);
    p->Show();
    Frames(FramesFor(1.1));
    EXPECT_TRUE(back->canBack) << "the opening lock ran out at time scale 0";
    PressBack();
    EXPECT_EQ(p->backs, 1);
    Frames(FramesFor(Panel::CLOSE_SECONDS) + 2);
    EXPECT_FALSE(p->gameObject()->activeSelf()) << "a panel closed at time scale 0 finishes closing";
}

TEST_F(PanelFrameworkTest, OverrideBackKeepsTheKeyLockedUntilSetBack) {
    TestPanel* p = MakePanel("Message");
    p->overrideBack = true;
    p->Show();
    EXPECT_FALSE(p->overrideBack) << "cleared by the activation";
    // Two seconds is twice the ordinary opening lock, so a key still locked here is not merely
    // waiting for that lock to run out.
    Frames(FramesFor(2));
    EXPECT_FALSE(back->canBack);
    back->SetBack();
    PressBack();
    EXPECT_EQ(p->backs, 1);
}

TEST_F(PanelFrameworkTest, TheStackStaysInStep) {
    TestPanel* a = MakePanel("A");
    TestPanel* b = MakePanel("B");
    TestPanel* c = MakePanel("C");
    a->Show();
    b->Show();
    c->Show();

    back->UnRegister(b);  // not on top: taken off where it stands
    EXPECT_FALSE(back->Contains(b));
    EXPECT_EQ(back->Top(), c);

    c->Deactive();  // deactivated without Hide: off the stack too
    EXPECT_FALSE(back->Contains(c));
    EXPECT_EQ(back->Top(), a);

    a->staysOnBack = true;  // its back keeps it open: it stays the top
    Frames(FramesFor(1.1));
    PressBack();
    EXPECT_EQ(a->backs, 1);
    EXPECT_EQ(back->Top(), a);
    EXPECT_TRUE(a->IsOpen());
}

TEST_F(PanelFrameworkTest, BackWithNoScreenOpenGoesToTheFallbackOnly) {
    // The hud is never shown, so it is not on the stack and can hear a press only as the fallback.
    TestPanel* hud = MakePanel("Hud");
    hud->staysOnBack = true;
    Frames(FramesFor(1.1));
    PressBack();  // no fallback: nothing at all
    EXPECT_EQ(hud->backs, 0);
    EXPECT_EQ(back->StackSize(), 0u);
    back->SetFallback(hud);
    // Each 0.6 s wait outlasts the lock-out left by the press before it, so a count that stays the
    // same means the press had no taker, not that the key was locked.
    Frames(FramesFor(0.6));
    PressBack();
    EXPECT_EQ(hud->backs, 1);
    EXPECT_EQ(back->StackSize(), 0u) << "the fallback is no screen of the stack";
    TestPanel* p = MakePanel("Shop");
    p->Show();
    Frames(FramesFor(1.1));
    PressBack();  // a screen is open: it takes the press, not the fallback
    EXPECT_EQ(p->backs, 1);
    EXPECT_EQ(hud->backs, 1);
    back->ClearFallback(p);  // only the screen that set it clears it
    Frames(FramesFor(0.6));
    PressBack();
    EXPECT_EQ(hud->backs, 2);
    back->ClearFallback(hud);
    Frames(FramesFor(0.6));
    PressBack();
    EXPECT_EQ(hud->backs, 2);
}

TEST_F(PanelFrameworkTest, OpeningAClosingPanelCancelsItsClose) {
    TestPanel* p = MakePanel("Hint");
    // The card is the panel's own transform, so the scale read at the end is the card's, and it
    // must be back at 1 after the interrupted close.
    p->card = p->transform();
    p->Show();
    Frames(FramesFor(0.3));
    p->Close();
    Frames(2);
    p->Show();
    Frames(FramesFor(0.5));
    EXPECT_TRUE(p->IsOpen());
    EXPECT_TRUE(back->Contains(p));
    EXPECT_FLOAT_EQ(p->transform()->localScale().x, 1);
}

// One panel is listed by hand outside the root, and the root holds three panels and one plain
// object. No frame runs while they are made, so the manager's start finds them all in place.
TEST_F(PanelFrameworkTest, ManagerInitialisesEveryChildAndSkipsFaults) {
    eng::GameObject* root = world.CreateObject("Panels", canvas);
    auto* manager = root->AddComponent<PanelManager>();
    eng::GameObject* listedObject = world.CreateObject("Listed", canvas);
    auto* listed = listedObject->AddComponent<TestPanel>();
    manager->panels.emplace_back(listed);
    TestPanel* first = MakePanelUninitialised(root, "First");
    world.CreateObject("NotAPanel", root);
    TestPanel* broken = MakePanelUninitialised(root, "Broken");
    broken->throwsOnInit = true;
    TestPanel* last = MakePanelUninitialised(root, "Last");

    std::vector<std::string> errors;
    // The capture writes into a local vector, so it is removed right after the one frame that
    // starts the manager, before an assertion can leave the test early.
    eng::log::SetCapture([&](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    Frames(1);
    eng::log::SetCapture(nullptr);

    EXPECT_EQ(PanelManager::Instance.Get(), manager);
    EXPECT_EQ(listed->inits, 1);
    EXPECT_EQ(first->inits, 1);
    EXPECT_EQ(last->inits, 1) << "a failing child does not stop the ones after it";
    // The four are the listed panel and the three child panels, the failing one among them;
    // NotAPanel adds none. The listed one keeps index 0, and an index past the end gives null.
    ASSERT_EQ(manager->panels.size(), 4u);
    EXPECT_EQ(manager->GetPanel(0), listed);
    EXPECT_EQ(manager->GetPanel(9), nullptr);
    // The size is asserted first because the next lines index the vector. The errors come in child
    // order: NotAPanel was created before Broken.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("NotAPanel"), std::string::npos);
    EXPECT_NE(errors[1].find("broken widgets"), std::string::npos);
}

}  // namespace

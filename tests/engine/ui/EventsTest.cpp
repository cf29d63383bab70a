// Pointer routing: the UI takes presses that land on it before the world does, a click needs the
// press and the release on the same control, and button states show on their graphic.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/ui/UIFixture.h"

using namespace eng;

namespace {

// Checks who receives a pointer press, the UI or the world behind it, and what a button makes of
// it. The tests place controls through the fixture, move the pointer, then read counters:
// WorldClicks counts what reached the world, and the int handed to MakeButton counts clicks. Click
// counters are not reset within a test, so later expectations are running totals. Controls are
// placed in canvas units from the centre while pointer points are in pixels, two units to the
// pixel.
struct WorldClicks : Component {
    int downs = 0, ups = 0, polled = 0;
    void OnMouseDown() override { ++downs; }
    void OnMouseUp() override { ++ups; }
    // A level component that polls the pointer, as drag controllers do.
    void Update() override {
        if (Input::GetMouseButtonDown() && !ui::IsPointerOverUI()) ++polled;
    }
};

class EventsTest : public test::UIFixture {
protected:
    // A world object at the centre of the screen (a 1 x 1 box at the origin: 96 pixels).
    WorldClicks* WorldObject() {
        // At 96 pixels a side the box spans x 222 to 318, so a press at CENTRE lands on it unless
        // the UI takes it.
        GameObject* o = Make("Thing");
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return o->AddComponent<WorldClicks>();
    }
    // The listener keeps the raw pointer, so the caller's counter must outlive every click on the
    // button. The button is 200 units, or 100 pixels, a side.
    ui::Button* MakeButton(const std::string& name, Vec2 position, int* clicks) {
        GameObject* o = Ui(name, position, {200, 200});
        o->AddComponent<ui::Image>();
        auto* b = o->AddComponent<ui::Button>();
        b->onClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    static constexpr Vec2 CENTRE{270, 480};
};

TEST_F(EventsTest, AnImageOverAWorldObjectTakesThePressAndTheWorldSeesNothing) {
    WorldClicks* thing = WorldObject();
    GameObject* cover = Ui("Cover", {0, 0}, {400, 400});
    cover->AddComponent<ui::Image>();
    Press(CENTRE);
    EXPECT_TRUE(ui::IsPointerOverUI());  // held: the press still belongs to the UI
    // The image ends at x 370 and this point is at 470, so the answer can't come from what lies
    // under the pointer now.
    MoveTo(CENTRE + Vec2{200, 0});       // off the image, still held
    EXPECT_TRUE(ui::IsPointerOverUI());
    // The release is back over the world object, so a count of 0 in ups shows that the UI keeps
    // the release as well as the press.
    Release(CENTRE);
    EXPECT_EQ(thing->downs, 0);
    EXPECT_EQ(thing->ups, 0);
    EXPECT_EQ(thing->polled, 0);
}

TEST_F(EventsTest, WhatDoesNotTakeRaycastsLetsThePressThrough) {
    // Each case turns off one of the three conditions and leaves the other two on, so a failure
    // points at that condition.
    struct Case {
        const char* name;
        bool raycastTarget, groupBlocks, coverActive;
    } cases[] = {{"not a raycast target", false, true, true},
                 {"a group that does not block", true, false, true},
                 {"an inactive cover", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeUI(540, 960);
        // A new component per case starts its counters at 0, which is why every case expects
        // exactly 1.
        WorldClicks* thing = WorldObject();
        GameObject* cover = Ui("Cover", {0, 0}, {400, 400});
        cover->AddComponent<ui::Image>()->raycastTarget = c.raycastTarget;
        cover->AddComponent<ui::CanvasGroup>()->blocksRaycasts = c.groupBlocks;
        cover->SetActive(c.coverActive);
        Press(CENTRE);
        EXPECT_FALSE(ui::IsPointerOverUI());
        Release(CENTRE);
        EXPECT_EQ(thing->downs, 1);
        EXPECT_EQ(thing->polled, 1);
    }
}

TEST_F(EventsTest, AClickNeedsThePressAndTheReleaseOnTheSameButton) {
    int a = 0, b = 0;
    MakeButton("A", {-200, 0}, &a);
    MakeButton("B", {200, 0}, &b);
    // A spans x 120 to 220 and B 320 to 420, so onA and onB lie on the buttons' facing edges and
    // the test counts an edge as a hit.
    const Vec2 onA{220, 480}, onB{320, 480}, away{270, 900};
    Press(onA);
    Release(onB);
    // The counters can only grow, so a sum of 0 rules out a click on either button.
    EXPECT_EQ(a + b, 0) << "press on A, release on B";
    Press(onA);
    MoveTo(away);
    MoveTo(onA);
    Release(onA);
    EXPECT_EQ(a, 1) << "out and back in before the release";
    Press(away);
    Release(onA);
    // Still 1 from the click before: a release alone adds nothing.
    EXPECT_EQ(a, 1) << "press away, release on A";
    Press(onB);
    Release(onB);
    EXPECT_EQ(b, 1);
}

TEST_F(EventsTest, TheTopmostButtonTakesTheClick) {
    int under = 0, over = 0, otherCanvas = 0;
    MakeButton("Under", {0, 0}, &under);
    // Fifty units are 25 pixels: this button spans x 245 to 345 and the first 220 to 320, so
    // CENTRE lies in both.
    MakeButton("Over", {50, 0}, &over);  // a later sibling draws over the first one
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    GameObject* top = world->CreateObject("Top Canvas");
    top->AddComponent<ui::Canvas>()->sortingOrder = 5;
    // MakeButton places the button through the fixture, so it is moved to the new canvas
    // afterwards.
    ui::Button* b = MakeButton("On top", {0, 0}, &otherCanvas);
    b->gameObject()->SetParent(top, false);
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(otherCanvas, 1);
    // Over keeps the 1 from the first click, so the canvas with the higher order took the second
    // click alone.
    EXPECT_EQ(over, 1);
}

TEST_F(EventsTest, ADisabledButtonSwallowsThePressButDoesNotClick) {
    int clicks = 0;
    WorldClicks* thing = WorldObject();
    ui::Button* button = MakeButton("Button", {0, 0}, &clicks);
    button->interactable = false;
    Press(CENTRE);
    Release(CENTRE);
    // The button's own flag is restored before the group is turned off, so each of the two presses
    // tests a single cause.
    button->interactable = true;
    auto* group = button->gameObject()->AddComponent<ui::CanvasGroup>();
    group->interactable = false;
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(thing->downs, 0);
    // With both flags on again the same button clicks, so the zero above came from the flags and
    // not from a missed press.
    group->interactable = true;
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventsTest, TransitionsShowPressedAndDisabledStates) {
    int clicks = 0;
    ui::Button* tint = MakeButton("Tint", {-200, 0}, &clicks);
    tint->pressedColor = {0.5f, 0.5f, 0.5f, 1};
    ui::Button* swap = MakeButton("Swap", {200, 0}, &clicks);
    swap->transition = ui::Transition::SpriteSwap;
    swap->pressedSprite = SpriteLibrary::Get("shape:star");
    swap->disabledSprite = SpriteLibrary::Get("shape:ring");
    auto* image = swap->gameObject()->GetComponent<ui::Image>();
    image->SetSprite("shape:rect");

    Press({220, 480});
    EXPECT_EQ(tint->state(), ui::SelectionState::Pressed);
    EXPECT_EQ(tint->TargetGraphic()->stateTint, tint->pressedColor);
    MoveTo({270, 900});  // held outside: back to normal until it comes back
    EXPECT_EQ(tint->TargetGraphic()->stateTint, tint->normalColor);
    // Let go outside, this press adds no click, which matters for the shared counter at the end.
    Release({270, 900});

    Press({320, 480});
    EXPECT_EQ(image->activeSprite(), swap->pressedSprite);
    Release({320, 480});
    EXPECT_EQ(image->activeSprite(), image->sprite());
    swap->interactable = false;
    // No pointer event accompanies the change, so the test runs a frame before it reads the
    // sprite.
    Frame();
    EXPECT_EQ(image->activeSprite(), swap->disabledSprite);
    // Both buttons share the counter: Tint's press ended outside and gave 0, Swap's gave 1.
    EXPECT_EQ(clicks, 1);
}

// One canvas draws an object's tree: more on the same object are left out, so they cannot make each
// frame walk the tree once for each of them.
TEST_F(EventsTest, ASecondCanvasOnOneObjectIsLeftOut) {
    int clicks = 0;
    ui::Image* image = MakeButton("A", {0, 0}, &clicks)->gameObject()->GetComponent<ui::Image>();
    for (int i = 0; i < 3; ++i) canvas->gameObject()->AddComponent<ui::Canvas>();
    Frame();
    EXPECT_EQ(ui::UISystem::Of(world.get())->canvases(), std::vector<ui::Canvas*>{canvas});
    EXPECT_EQ(ui::UISystem::Of(world.get())->Raycast(CENTRE), image);
}

TEST_F(EventsTest, EachWorldRaycastsPressesAndDrawsOnlyItsOwnCanvases) {
    // World A (the fixture's): a red button at the centre. World B, newer and so the current one
    // outside the frames: a black sky and a blue button to the right, where A has nothing.
    int clicksA = 0, clicksB = 0;
    auto* imageA = MakeButton("A", {0, 0}, &clicksA)->gameObject()->GetComponent<ui::Image>();
    imageA->color = {1, 0, 0, 1};
    World other;
    std::string error;
    auto device = RenderDevice::CreateOffscreen(540, 960, error);
    // Stops here without a device, since everything below draws or runs with it.
    ASSERT_TRUE(device) << error;
    RenderSystem* otherRender = RenderSystem::Install(other, std::move(device));
    GameObject* cam = other.CreateObject("Other Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->backgroundColor = {0, 0, 0, 1};
    auto* otherCanvas = other.CreateObject("Other Canvas")->AddComponent<ui::Canvas>();
    // Matches the width, so this canvas also shows two units to the pixel.
    otherCanvas->matchWidthOrHeight = 0;
    GameObject* b = other.CreateObject("B", otherCanvas->gameObject());
    auto* rt = b->AddComponent<ui::RectTransform>();
    rt->sizeDelta = {200, 200};
    // 350 units are 175 pixels, so B is centred on x 445 and spans 395 to 495, clear of A's 220 to
    // 320.
    rt->SetAnchoredPosition({350, 0});
    b->AddComponent<ui::Image>()->color = {0, 0, 1, 1};
    // The counter is captured by reference; it is declared before the world, so it is destroyed
    // after it.
    b->AddComponent<ui::Button>()->onClick.AddListener([&] { ++clicksB; });
    const Vec2 right = CENTRE + Vec2{175, 0};

    ui::UISystem* uiA = ui::UISystem::Of(world.get());
    ui::UISystem* uiB = ui::UISystem::Of(&other);
    ASSERT_NE(uiA, uiB);
    EXPECT_EQ(uiA->canvases(), std::vector<ui::Canvas*>{canvas});
    EXPECT_EQ(uiB->canvases(), std::vector<ui::Canvas*>{otherCanvas});
    // A is asked while B is the current world, so a lookup through the current world would fail
    // here.
    EXPECT_EQ(uiA->Raycast(CENTRE), imageA);
    EXPECT_EQ(uiA->Raycast(right), nullptr);
    EXPECT_EQ(uiB->Raycast(CENTRE), nullptr);
    EXPECT_EQ(uiB->Raycast(right), b->GetComponent<ui::Image>());

    // Each picture shows its own world's UI only.
    auto a = Draw();
    other.Frame(1.0 / 60);
    auto pictureB = otherRender->Capture();
    // Image is the engine's picture type here, not ui::Image. Alpha is left out of the comparison.
    auto rgb = [](const Image& image, Vec2 p) {
        test::Rgba c = test::At(image, static_cast<int>(p.x), static_cast<int>(p.y));
        return std::make_tuple(c.r, c.g, c.b);
    };
    EXPECT_EQ(rgb(*a, CENTRE), std::make_tuple(255, 0, 0));
    EXPECT_EQ(rgb(*a, right), std::make_tuple(255, 255, 255));
    EXPECT_EQ(rgb(*pictureB, CENTRE), std::make_tuple(0, 0, 0));
    EXPECT_EQ(rgb(*pictureB, right), std::make_tuple(0, 0, 255));

    // Both worlds run every frame of a press and release at each point; only the owner clicks.
    auto bothFrames = [&] {
        world->Frame(1.0 / 60);
        other.Frame(1.0 / 60);
        // Called once, after both worlds have run, so that both see the same input for the frame.
        Input::NewFrame();
    };
    for (Vec2 p : {CENTRE, right}) {
        // Input is fed directly, with a frame of both worlds after each change, so each world
        // meets the press and the release in separate frames.
        Input::PointerDown(p);
        bothFrames();
        Input::PointerUp(p);
        bothFrames();
    }
    EXPECT_EQ(clicksA, 1);
    EXPECT_EQ(clicksB, 1);
}

}  // namespace

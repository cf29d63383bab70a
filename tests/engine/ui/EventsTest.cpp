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
        GameObject* o = Make("Thing");
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        return o->AddComponent<WorldClicks>();
    }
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
    MoveTo(CENTRE + Vec2{200, 0});       // off the image, still held
    EXPECT_TRUE(ui::IsPointerOverUI());
    Release(CENTRE);
    EXPECT_EQ(thing->downs, 0);
    EXPECT_EQ(thing->ups, 0);
    EXPECT_EQ(thing->polled, 0);
}

TEST_F(EventsTest, WhatDoesNotTakeRaycastsLetsThePressThrough) {
    struct Case {
        const char* name;
        bool raycastTarget, groupBlocks, coverActive;
    } cases[] = {{"not a raycast target", false, true, true},
                 {"a group that does not block", true, false, true},
                 {"an inactive cover", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeUI(540, 960);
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
    const Vec2 onA{220, 480}, onB{320, 480}, away{270, 900};
    Press(onA);
    Release(onB);
    EXPECT_EQ(a + b, 0) << "press on A, release on B";
    Press(onA);
    MoveTo(away);
    MoveTo(onA);
    Release(onA);
    EXPECT_EQ(a, 1) << "out and back in before the release";
    Press(away);
    Release(onA);
    EXPECT_EQ(a, 1) << "press away, release on A";
    Press(onB);
    Release(onB);
    EXPECT_EQ(b, 1);
}

TEST_F(EventsTest, TheTopmostButtonTakesTheClick) {
    int under = 0, over = 0, otherCanvas = 0;
    MakeButton("Under", {0, 0}, &under);
    MakeButton("Over", {50, 0}, &over);  // a later sibling draws over the first one
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);

    GameObject* top = world->CreateObject("Top Canvas");
    top->AddComponent<ui::Canvas>()->sortingOrder = 5;
    ui::Button* b = MakeButton("On top", {0, 0}, &otherCanvas);
    b->gameObject()->SetParent(top, false);
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(otherCanvas, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(EventsTest, ADisabledButtonSwallowsThePressButDoesNotClick) {
    int clicks = 0;
    WorldClicks* thing = WorldObject();
    ui::Button* button = MakeButton("Button", {0, 0}, &clicks);
    button->interactable = false;
    Press(CENTRE);
    Release(CENTRE);
    button->interactable = true;
    auto* group = button->gameObject()->AddComponent<ui::CanvasGroup>();
    group->interactable = false;
    Press(CENTRE);
    Release(CENTRE);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(thing->downs, 0);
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
    Release({270, 900});

    Press({320, 480});
    EXPECT_EQ(image->activeSprite(), swap->pressedSprite);
    Release({320, 480});
    EXPECT_EQ(image->activeSprite(), image->sprite());
    swap->interactable = false;
    Frame();
    EXPECT_EQ(image->activeSprite(), swap->disabledSprite);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

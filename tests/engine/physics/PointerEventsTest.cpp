/*
 * Feeds pointer input in world coordinates through a camera and checks which mouse callbacks reach
 * which object, and in what order. Press, MoveTo and Release each queue one input event and then
 * run one frame, so a journal can be read frame by frame. Button builds the target: a unit box, an
 * optional renderer that only supplies a sorting order, and a Clicks component that writes down
 * its callbacks.
 */
#include <gtest/gtest.h>

#include "engine/physics/PointerEvents.h"
#include "engine/physics/PointerOverUI.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;
using test::Body;

namespace {

struct Clicks : Component {
    std::vector<std::string> journal;
    void OnMouseDown() override { journal.push_back("Down"); }
    void OnMouseDrag() override { journal.push_back("Drag"); }
    void OnMouseUp() override { journal.push_back("Up"); }
    void OnMouseUpAsButton() override { journal.push_back("UpAsButton"); }
    void OnMouseEnter() override { journal.push_back("Enter"); }
    void OnMouseExit() override { journal.push_back("Exit"); }
};

struct Painted : Renderer {
    void Draw(DrawContext&) const override {}
};

using J = std::vector<std::string>;

// A camera of size 5 at the origin on the default 540 x 960 screen: 96 pixels per unit.
class PointerEventsTest : public test::PhysicsTest {
protected:
    PointerEventsTest() {
        GameObject* cam = world.CreateObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Camera>();
    }
    // The query is global, and a test's lambda may refer to a local variable that is gone by now,
    // so it must be cleared before another test runs.
    ~PointerEventsTest() override { ui::SetPointerOverUIQuery(nullptr); }

    // The screen centre (270, 480) is the world origin, and 960 pixels over a height of 10 units
    // give 96 per unit. World (0.2, 0) becomes (289.2, 480).
    static Vec2 Screen(Vec2 w) { return {270 + 96 * w.x, 480 + 96 * w.y}; }
    void Frame() {
        world.Frame(STEP);
        // Comes after the world's frame, so that the frame still sees the input queued just before
        // it.
        Input::NewFrame();
    }
    void Press(Vec2 w) {
        Input::PointerDown(Screen(w));
        Frame();
    }
    // Hides the fixture's MoveTo, which moves an object; in this class the name moves the pointer.
    void MoveTo(Vec2 w) {
        Input::PointerMove(Screen(w));
        Frame();
    }
    void Release(Vec2 w) {
        Input::PointerUp(Screen(w));
        Frame();
    }
    Clicks* Button(const std::string& name, Vec2 at, int order = 0, bool painted = true) {
        GameObject* o = Make(name, at, Body::None);
        Box(o);
        if (painted) o->AddComponent<Painted>()->sortingOrder = order;
        return o->AddComponent<Clicks>();
    }
};

TEST_F(PointerEventsTest, PressDragAndReleaseOverTheObjectIsAButtonPress) {
    Clicks* b = Button("button", {0, 0});
    // Starts well outside the box, which spans -0.5 to 0.5, so Enter can only come with the press.
    MoveTo({3, 3});
    Press({0.2f, 0});
    MoveTo({0.3f, 0.1f});
    Frame();  // held still: still dragging
    Release({0.3f, 0.1f});
    // The press frame gives Enter and Down but no Drag, the two frames after it one Drag each, and
    // the release frame UpAsButton before Up, again without a Drag.
    EXPECT_EQ(b->journal, (J{"Enter", "Down", "Drag", "Drag", "UpAsButton", "Up"}));
}

TEST_F(PointerEventsTest, ReleaseAwayGoesToThePressedObjectButIsNoButtonPress) {
    Clicks* a = Button("a", {0, 0});
    Clicks* other = Button("other", {3, 0});
    Press({0, 0});
    MoveTo({3, 0});
    Release({3, 0});
    // Exit and Drag come from the same frame: leaving the object ends the hover but not the drag.
    // The release then gives a plain Up.
    EXPECT_EQ(a->journal, (J{"Enter", "Down", "Exit", "Drag", "Up"})) << "drag follows the press";
    EXPECT_EQ(other->journal, (J{"Enter"})) << "released over it, but pressed elsewhere";

    // A tap within one frame: down and up together.
    Input::PointerDown(Screen({3, 0}));
    // No frame runs between down and up, so one frame has to deliver both. The pointer already
    // hovers over this object, hence no second Enter below.
    Input::PointerUp(Screen({3, 0}));
    Frame();
    EXPECT_EQ(other->journal, (J{"Enter", "Down", "UpAsButton", "Up"}));
}

TEST_F(PointerEventsTest, PressOverTheUiReachesNoObject) {
    Clicks* b = Button("button", {0, 0});
    bool overUi = true;
    // Captures overUi by reference, so changing the variable later changes the answer without
    // setting a new query.
    ui::SetPointerOverUIQuery([&] { return overUi; });
    Press({0, 0});
    Release({0, 0});
    // Not even Enter arrives while the pointer is over the UI.
    EXPECT_TRUE(b->journal.empty());
    overUi = false;
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(b->journal, (J{"Enter", "Down", "UpAsButton", "Up"}));
}

// The boxes span -0.5 to 0.5, -0.3 to 0.7 and -0.7 to 0.3 in x, so a press at the origin lies in
// all three and only the drawing order can decide.
TEST_F(PointerEventsTest, TheObjectDrawnOnTopIsPicked) {
    Clicks* low = Button("low", {0, 0}, 1);
    Clicks* high = Button("high", {0.2f, 0}, 4);
    Clicks* bare = Button("bare", {-0.2f, 0}, 0, false);  // no renderer: under everything drawn
    Press({0, 0});
    Release({0, 0});
    EXPECT_EQ(high->journal, (J{"Enter", "Down", "UpAsButton", "Up"}));
    EXPECT_TRUE(low->journal.empty());
    EXPECT_TRUE(bare->journal.empty());

    // Without renderers the newest wins; "Ignore Raycast" objects never take the pointer.
    high->gameObject()->SetLayer(2);
    // With both painted objects on layer 2, bare is the only one left under the pointer.
    low->gameObject()->SetLayer(2);
    Press({0, 0});
    EXPECT_EQ(bare->journal, (J{"Enter", "Down"}));
    // The pointer never moved: the layer change alone ends the hover on the next frame.
    EXPECT_EQ(high->journal.back(), "Exit");
}

TEST_F(PointerEventsTest, DestroyingThePressedObjectInItsHandlerIsSafe) {
    Clicks* b = Button("button", {0, 0});
    struct Vanish : Component {
        void OnMouseDown() override { world()->DestroyImmediate(gameObject()); }
    };
    // Added after Clicks on the same object, so the object disappears while its own press is being
    // delivered. From then on b must not be read, which is why the checks below ask the pointer
    // state instead.
    b->gameObject()->AddComponent<Vanish>();
    Press({0, 0});
    MoveTo({0.1f, 0});
    Release({0.1f, 0});
    EXPECT_EQ(physics->pointer().pressed(), nullptr);
    EXPECT_EQ(physics->pointer().hovered(), nullptr);
}

}  // namespace

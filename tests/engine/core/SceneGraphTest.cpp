/*
 * Checks the object hierarchy and its transforms, then layers, dates, number parsing and the input
 * side: scripts of timed steps, touches, tilt and the mouse. A script test parses text into steps,
 * applies them frame by frame and reads the result from Input, often writing the steps out with
 * Text and parsing them again. Input is static state, so tests that use it reset it first and call
 * NewFrame before the events of each frame. Refused texts are checked by the reason they give.
 */
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/core/Input.h"
#include "engine/core/InputScript.h"
#include "engine/core/ParseNumber.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// The tolerance leaves room for the rounding of float rotations.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Two empty types, so that a lookup by the base class has a derived component to find.
struct Base : Component {};
struct Derived : Base {};
}  // namespace

TEST(SceneGraph, WorldPoseFollowsParentsAndReparentingKeepsOrResetsIt) {
    World world;
    GameObject* parent = world.CreateObject("P");
    parent->transform()->SetLocalPosition({2, 1, 0});
    parent->transform()->SetLocalEulerAngles({0, 0, 90});
    parent->transform()->SetLocalScale({2, 2, 0});  // a zero z scale must not break anything
    GameObject* child = world.CreateObject("C", parent);
    child->transform()->SetLocalPosition({1, 0, 5});
    // Scale, then rotate, then move: (1, 0) becomes (2, 0), then (0, 2), then (2, 3). The z of 5
    // is multiplied by the parent's zero scale.
    ExpectNear(child->transform()->position(), {2, 3, 0}, "rotated and scaled by the parent");
    EXPECT_NEAR(child->transform()->angle(), 90, 1e-4f);
    // The world point is the child's own origin, so it must come back as zero. The z scale of zero
    // must not spoil the inverse.
    Vec2 back = child->transform()->InverseTransformPoint({2, 3});
    EXPECT_NEAR(back.x, 0, 1e-4f);

    GameObject* other = world.CreateObject("O");
    other->transform()->SetLocalPosition({-5, 0, 0});
    // Passing true keeps the world pose, so the local position is worked out anew: (2, 3) seen
    // from (-5, 0) is (7, 3).
    child->SetParent(other, true);
    ExpectNear(child->transform()->position(), {2, 3, 0}, "world pose kept");
    EXPECT_NEAR(child->transform()->angle(), 90, 1e-4f);
    Vec3 local = child->transform()->localPosition();
    child->SetParent(parent, false);
    ExpectNear(child->transform()->localPosition(), local, "local values kept");
    // Under the first parent the local (7, 3) scales to (14, 6), turns to (-6, 14) and lands at
    // (-4, 15).
    ExpectNear(child->transform()->position(), {2 - 2 * local.y, 1 + 2 * local.x, 0}, "so the world pose moves");
    EXPECT_EQ(child->parent(), parent);
}

// Half a turn about y negates x and leaves y alone, which in two dimensions is a mirror image.
TEST(SceneGraph, MirrorByRotationAboutY) {
    World world;
    GameObject* o = world.CreateObject("M");
    o->transform()->SetLocalEulerAngles({0, 180, 0});
    Vec2 p = o->transform()->TransformPoint({1, 1});
    EXPECT_NEAR(p.x, -1, 1e-5f);
    EXPECT_NEAR(p.y, 1, 1e-5f);
}

TEST(SceneGraph, ChildOrderLookupsAndCycles) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* a = world.CreateObject("A", root);
    GameObject* b = world.CreateObject("B", root);
    GameObject* hand = world.CreateObject("Hand", world.CreateObject("Arm", a));
    EXPECT_EQ(root->GetChild(1), b);
    // Moving B to the front pushes A to index 1.
    b->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // An object's Find starts below the object itself, while the world's path begins with the
    // root's name, as Path writes it.
    EXPECT_EQ(root->Find("A/Arm/Hand"), hand);
    EXPECT_EQ(world.Find("Root/A/Arm/Hand"), hand);
    EXPECT_EQ(world.Find("Root/Nope"), nullptr);
    EXPECT_EQ(hand->Path(), "Root/A/Arm/Hand");
    log::SetEcho(false);
    // The hand is a descendant of the root. The refusal must leave the root where it was, without
    // a parent.
    root->SetParent(hand);  // refused: it would make a cycle
    log::SetEcho(true);
    EXPECT_EQ(root->parent(), nullptr);
    // Re-parenting under an inactive parent deactivates; back under an active one reactivates.
    b->SetActive(false);
    // A keeps its own active flag, and so does everything below it. The hand is inactive only
    // because B is.
    a->SetParent(b);
    EXPECT_FALSE(hand->activeInHierarchy());
    // The last argument is the sibling index: A goes in front of B, which is still a child of the
    // root.
    a->SetParent(root, true, 0);
    EXPECT_TRUE(hand->activeInHierarchy());
    EXPECT_EQ(root->GetChild(0), a);
}

TEST(SceneGraph, ComponentLookupsFindDerivedTypes) {
    World world;
    GameObject* root = world.CreateObject("Root");
    GameObject* kid = world.CreateObject("Kid", root);
    GameObject* hidden = world.CreateObject("Hidden", root);
    hidden->SetActive(false);
    Derived* d = kid->AddComponent<Derived>();
    hidden->AddComponent<Base>();
    EXPECT_EQ(root->GetComponentInChildren<Base>(), d);
    // Children that are inactive are skipped unless true is passed, which is why the next line
    // finds one more.
    EXPECT_EQ(root->GetComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Base>(true).size(), 2u);
    // The search upwards begins with the object itself, so it finds its own transform and not the
    // root's.
    EXPECT_EQ(kid->GetComponentInParent<Transform>(), kid->transform());
    EXPECT_EQ(kid->GetComponent<Derived>(), d);
    EXPECT_EQ(root->GetComponent<Base>(), nullptr);
}

TEST(SceneGraph, LayersByNameAndNumber) {
    EXPECT_EQ(Layers::NameToLayer("IsSet"), 13);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("nope"), -1);
    // A mask has one bit for each layer number: bits 0 and 13 together are 8193.
    EXPECT_EQ(Layers::GetMask("Default", "IsSet"), (1u << 0) | (1u << 13));
}

TEST(Clock, DatesRoundTripInTheOneTextForm) {
    auto d = DateTime::Parse("2026-02-28 23:59:59");
    ASSERT_TRUE(d);
    // 2026 is not a leap year, so one second after the end of 28 February is 1 March.
    EXPECT_EQ(DateTime::FromSeconds(d->ToSeconds() + 1).ToString(), "2026-03-01 00:00:00");
    // A date has to exist in the calendar, not just have the right shape, and nothing may follow
    // it.
    for (const char* bad : {"2026-02-30 10:00:00", "2026-13-01 00:00:00", "yesterday", "2026-01-01 10:00:00x"})
        EXPECT_FALSE(DateTime::Parse(bad)) << bad;
}

TEST(InputScriptText, ParsesStepsAndReportsTheLineOfAnError) {
    std::string error;
    auto script = InputScript::Parse("# a tap\n2 press 10 20\n3 release 10 20\n5 drag 0 0 30 0 3\n9 back\n", error);
    ASSERT_TRUE(script) << error;
    // The comment line gives no step. A drag over 3 frames gives five: a press, three moves and a
    // release.
    EXPECT_EQ(script->steps().size(), 2u + 5u + 1u);
    Input::Reset();
    Input::NewFrame();
    // Applies the steps of frame 2 alone, so the release at frame 3 has not happened yet.
    script->Apply(2);
    EXPECT_TRUE(Input::GetMouseButtonDown());
    EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
}

TEST(InputScriptText, APinchIsTwoTouchesMovingApartAndItsTextRoundTrips) {
    std::string error;
    auto script = InputScript::Parse("2 pinch 100 100 120 100 50 100 170 100 4\n", error);
    ASSERT_TRUE(script) << error;
    Input::Reset();
    for (int64_t frame = 1; frame <= 6; ++frame) {  // pressed at 2, moved 3 to 6, lifted at 6
        Input::NewFrame();
        script->Apply(frame);
        if (frame == 2) {
            ASSERT_EQ(Input::touchCount(), 2);
            EXPECT_TRUE(Input::GetMouseButtonDown()) << "the first finger drives the pointer";
        }
        if (frame == 4) {  // half way
            // Frame 4 is the second of four moves, so each finger has gone half its way: 100 to 75
            // and 120 to 145.
            EXPECT_EQ(Input::GetTouch(0).position, (Vec2{75, 100}));
            EXPECT_EQ(Input::GetTouch(1).position, (Vec2{145, 100}));
        }
    }
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{170, 100}));
    auto again = InputScript::Parse(script->Text(), error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(again->Text(), script->Text());
    // A pinch is written out as single touch steps. The text counts fingers from 1, so its touch 2
    // is GetTouch(1).
    EXPECT_NE(script->Text().find("2 touch 2 press 120.000 100.000"), std::string::npos) << script->Text();
}

TEST(InputWindow, TheMouseWithCtrlHeldIsTwoFingersMirroredAboutThePress) {
    Input::Reset();
    // The height is needed to turn SDL's y, counted from the top, into y from the bottom: 960 -
    // 460 = 500.
    Input::SetScreenSize(540, 960);
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        // SDL keeps the coordinates of motion and button events in different members of one union,
        // so each type has to fill its own.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x, e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
        }
        Input::HandleEvent(e);
    };
    Input::NewFrame();
    Input::KeyDown(SDLK_LCTRL);
    mouse(SDL_MOUSEBUTTONDOWN, 270, 460);  // y 500 from the bottom
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_GT((Input::GetTouch(0).position - Input::GetTouch(1).position).Length(), 1) << "never one point";
    Input::NewFrame();
    mouse(SDL_MOUSEMOTION, 320, 460);
    // The first finger follows the mouse 50 pixels to the right and the second goes as far to the
    // left, so their middle stays at the press, x 270.
    EXPECT_EQ(Input::GetTouch(0).position, (Vec2{270 + Input::TWO_FINGER_GAP + 50, 500}));
    EXPECT_EQ(Input::GetTouch(1).position, (Vec2{270 - Input::TWO_FINGER_GAP - 50, 500}));
    Input::KeyUp(SDLK_LCTRL);  // letting Ctrl go mid-pinch keeps both fingers to the end
    mouse(SDL_MOUSEBUTTONUP, 320, 460);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
    // A new press decides afresh whether there are two fingers. Ctrl is up by now.
    Input::NewFrame();
    mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    EXPECT_EQ(Input::touchCount(), 1) << "without Ctrl, one pointer";
}

TEST(InputScriptText, RefusesHostileLinesWithTheirReason) {
    struct Case {
        const char* line;
        const char* reason;
    };
    const Case cases[] = {
        {"x press 1 2", "frame number: expected a whole number from 1 to 10000000, got \"x\""},
        {"99999999999999999999 press 1 2", "frame number: expected a whole number"},
        {"10000001 back", "frame number: expected a whole number"},
        {"0x10 back", "frame number: expected a whole number"},
        {"1 press 1", "press needs x and y in screen pixels"},
        {"1 pinch 1 2 3 4 5 6 7", "pinch needs the two touches' start points"},
        {"1 pinch 1 2 3 4 5 6 7 8 0", "pinch frames: expected a whole number"},
        {"1 touch 12 press 1 2", "touch finger: expected a whole number"},
        {"1 touch 1 jump 1 2", "touch needs a finger number and press, move or release"},
        {"1 press 1 nan", "press needs x and y in screen pixels: expected a number"},
        {"1 press 1 1e300", "press needs x and y in screen pixels: expected a number"},
        {"1 press 1 2 3", "unexpected \"3\" after press"},
        {"1 back now", "unexpected \"now\" after back"},
        {"1 fly", "unknown command \"fly\""},
        {"1 key NoSuchKey", "unknown key \"NoSuchKey\""},
        {"1 drag 0 0 1 1 0", "drag frames: expected a whole number from 1 to 3600, got \"0\""},
        {"1 drag 0 0 1 1 1e9", "drag frames: expected a whole number from 1 to 3600"},
        {"1 tilt", "tilt needs degrees (0 upright, 180 upside down) or x y z in units of gravity"},
        {"1 tilt 0 -1", "tilt needs degrees"},
        {"1 tilt 400",
         "tilt needs degrees (0 upright, 180 upside down) or x y z in units of gravity: expected a number from -360 to "
         "360"},
        {"1 tilt 0 nan 0",
         "tilt needs degrees (0 upright, 180 upside down) or x y z in units of gravity: expected a number"},
    };
    for (const Case& c : cases) {
        std::string error;
        // The comment line in front makes the bad line the second, so the number in the message
        // must count comments too.
        EXPECT_FALSE(InputScript::Parse(std::string("# ok\n") + c.line, error)) << c.line;
        // rfind from position 0 is a test for a prefix, so a row may give just the start of its
        // reason.
        EXPECT_EQ(error.rfind(std::string("line 2: ") + c.reason, 0), 0u) << c.line << " -> " << error;
    }
}

// Each drag is within its bound, but their steps together have a budget: 3,000 minute-long drags
// would be ten million steps.
TEST(InputScriptText, TheWholeScriptHasABudgetOfSteps) {
    std::string within, over;
    // A drag over 3600 frames takes up 3601 with its press, so the next one starts right after it.
    for (int i = 0; i < 55; ++i) within += std::to_string(1 + i * 3601) + " drag 0 0 100 100 3600\n";
    for (int i = 0; i < 3000; ++i) over += std::to_string(1 + i * 3601) + " drag 0 0 100 100 3600\n";
    std::string error;
    auto script = InputScript::Parse(within, error);
    ASSERT_TRUE(script) << error;
    // 55 drags of 3602 steps are 198110, within the budget of 200000. One more would make 201712.
    EXPECT_EQ(script->steps().size(), 55u * 3602u);
    EXPECT_FALSE(InputScript::Parse(within + "200000 drag 0 0 1 1 3600\n", error));
    EXPECT_EQ(error, "line 56: the script goes over its budget of 200000 steps (each frame of a drag is a step)");
    EXPECT_FALSE(InputScript::Parse(over, error));
    // Parsing stops at the drag that breaks the budget instead of building the steps of the other
    // 2944 lines first.
    EXPECT_EQ(error.rfind("line 56: the script goes over its budget", 0), 0u) << error;
}

TEST(InputScriptText, StepsInDescendingFramesComeOutInFrameOrder) {
    std::string text;
    for (int frame = 3000; frame >= 1; --frame)
        text += std::to_string(frame) + " move " + std::to_string(frame) + " 0\n";
    // Comes last in the text but belongs to an early frame. It must end up behind the move of
    // frame 2, at index 2, so sorting has to keep equal frames in file order.
    text += "2 text a b c\n";
    std::string error;
    auto script = InputScript::Parse(text, error);
    ASSERT_TRUE(script) << error;
    ASSERT_EQ(script->steps().size(), 3001u);
    for (size_t i = 1; i < script->steps().size(); ++i)
        ASSERT_LE(script->steps()[i - 1].frame, script->steps()[i].frame);
    EXPECT_EQ(script->steps()[2].text, "a b c");  // same frame: file order
}

TEST(InputScriptText, TiltStaysAndAShakeSwingsSideToSideOverItThenEndsOnIt) {
    std::string error;
    auto script = InputScript::Parse("1 tilt 180\n2 shake\n40 tilt 0.25 -0.5 -0.75\n", error);
    ASSERT_TRUE(script) << error;
    Input::Reset();
    ExpectNear(Input::acceleration(), {0, -1, 0}, "upright at rest before any step");
    Vec3 upsideDown{0, 1, 0};
    // A shake adds to the tilt, so its frames are those whose reading is not the plain tilt. Frame
    // 40 is left out because a new tilt replaces the old one there.
    std::vector<float> sides;  // x while the reading differs from the tilt
    for (int frame = 1; frame <= 40; ++frame) {
        Input::NewFrame();
        script->Apply(frame);
        Vec3 a = Input::acceleration();
        if (frame == 1) {
            EXPECT_EQ(a, upsideDown) << "a whole half turn reads exactly";
        }
        if (!(a == upsideDown) && frame < 40) sides.push_back(a.x);
    }
    ASSERT_EQ(sides.size(), static_cast<size_t>(Input::SHAKE_FRAMES));
    EXPECT_GT(sides[0], 2.0f) << "a shake starts to the right";
    // A negative product means that two neighbouring frames swing to opposite sides.
    for (size_t i = 1; i < sides.size(); ++i) EXPECT_LT(sides[i] * sides[i - 1], 0.0f) << "frame " << i;
    ExpectNear(Input::acceleration(), {0.25f, -0.5f, -0.75f}, "a reading in units of gravity");
    // The angle gives x as its sine and y as minus its cosine: 0 degrees is (0, -1), 90 is (1, 0)
    // and -30 is (-0.5, -0.866).
    ExpectNear(Input::TiltAcceleration(90), {1, 0, 0}, "on the right edge");
    ExpectNear(Input::TiltAcceleration(-30), {-0.5f, -0.8660254f, 0}, "turned a little anticlockwise");

    auto again = InputScript::Parse(script->Text(), error);
    ASSERT_TRUE(again) << error << "\n" << script->Text();
    // A shake is written back as the one command and not as the frames it lasts.
    ASSERT_EQ(again->steps().size(), 3u);
    EXPECT_EQ(again->steps()[0].acceleration, upsideDown);
    EXPECT_EQ(again->steps()[1].kind, InputScript::Kind::Shake);
    EXPECT_EQ(again->steps()[2].acceleration, (Vec3{0.25f, -0.5f, -0.75f}));
}

TEST(ParseNumbers, TakeOnlyWholeFiniteDecimalsInRange) {
    std::string why;
    EXPECT_EQ(ParseInteger("42", 0, 100, why), 42);
    EXPECT_EQ(ParseInteger("-5", -10, 0, why), -5);
    EXPECT_EQ(ParseDecimal("2.5e1", 0, 100, why), 25.0);
    EXPECT_EQ(ParseDecimal("-.5", -1, 0, why), -0.5);
    for (const char* bad : {"", " 1", "1 ", "0x10", "1.0", "+", "4294967836", "101"})
        EXPECT_FALSE(ParseInteger(bad, 0, 100, why)) << bad;
    // "101" has to stay last: the message compared below is the one left in why by the final call.
    for (const char* bad : {"inf", "nan", "0x10", "1e", ".", "1e400", "1,5", "101"})
        EXPECT_FALSE(ParseDecimal(bad, 0, 100, why)) << bad;
    EXPECT_EQ(why, "expected a number from 0 to 100, got \"101\"");
}

TEST(InputScriptText, WorldPointsGoThroughTheMappingAndSurviveAWriteBack) {
    std::string error;
    // "world" applies to the lines after it until "screen" switches back, so the drag is in world
    // units and the move and the release are in pixels.
    auto script = InputScript::Parse("1 move 5 5\nworld\n2 drag 0 -2.5 1 1 2\nscreen\n6 release 7 8\n", error);
    ASSERT_TRUE(script) << error;
    auto toScreen = [](Vec2 w) { return Vec2{270 + w.x * 100, 480 + w.y * 100}; };
    Input::Reset();
    Input::NewFrame();
    script->Apply(1, toScreen);
    EXPECT_EQ(Input::mousePosition(), (Vec2{5, 5})) << "a screen point is not mapped";
    Input::NewFrame();
    script->Apply(2, toScreen);
    // The drag starts at (0, -2.5): 270 + 0 and 480 - 250.
    EXPECT_EQ(Input::mousePosition(), (Vec2{270, 230}));
    Input::NewFrame();
    script->Apply(3, toScreen);
    // Half way is (0.5, -0.75) in world units, and the mapping then gives 270 + 50 and 480 - 75.
    EXPECT_EQ(Input::mousePosition(), (Vec2{320, 405})) << "moves are interpolated in world units";

    auto again = InputScript::Parse(script->Text(), error);
    ASSERT_TRUE(again) << error << "\n" << script->Text();
    ASSERT_EQ(again->steps().size(), script->steps().size());
    for (size_t i = 0; i < again->steps().size(); ++i) {
        EXPECT_EQ(again->steps()[i].frame, script->steps()[i].frame);
        EXPECT_EQ(again->steps()[i].world, script->steps()[i].world);
        // The text holds a limited number of decimals, so points are compared with a tolerance,
        // while frames and the world flag must match exactly.
        EXPECT_NEAR(again->steps()[i].point.x, script->steps()[i].point.x, 1e-3);
        EXPECT_NEAR(again->steps()[i].point.y, script->steps()[i].point.y, 1e-3);
    }
}

// Animators: controllers read from data (and refused with their faults), clips posing an object
// and its descendants, triggers, bools and numbers driving transitions, exit times, events at clip
// times, and the standard panel closing on real time while the game is paused.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/LoadJob.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"

using namespace eng;

namespace {

// Steps a World in frames of 1/60 s and checks which state an animator is in and what its clips
// have done to the scene. Controllers written inline go through Controller, then Animated puts
// them on an object, and the tests alternate between setting parameters and running Frames, so
// frame counts stand for clip times: 15 frames are 0.25 s. The clock and time scale are static, so
// the fixture resets them before a test and restores the scale after it. The parser tests need no
// world and compare the first reported fault with a table.
constexpr double FRAME = 1.0 / 60;

// Reports faults with EXPECT because a function that returns a value cannot use gtest's ASSERT
// macros. After a bad text the test therefore goes on with whatever Parse returned, and the joined
// errors in the output are the ones to read first.
std::shared_ptr<AnimatorController> Controller(const std::string& text) {
    std::vector<LoadError> errors;
    auto c = AnimatorController::Parse(text, "inline.json", errors);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The reset comes before anything runs, so time left over from an earlier test in the same
    // process does not count. Registration is repeated for each test, so it has to tolerate being
    // called more than once.
    AnimatorTest() {
        Time::Reset();
        RegisterEngineClasses();
    }
    // Runs even when an ASSERT ends a test early, so a time scale of 0 cannot leak into the next
    // test.
    ~AnimatorTest() override { Time::SetTimeScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(FRAME);
    }
    /// An active object with an animator running the controller.
    Animator* Animated(GameObject* o, std::shared_ptr<AnimatorController> c) {
        // The object is switched off first so that the animator has its controller before it is
        // activated. Activation is what starts the default state, so assigning the controller
        // afterwards would make the animator go live without one.
        o->SetActive(false);
        auto* a = o->AddComponent<Animator>();
        a->controller = AssetRef<AnimatorController>("inline", std::move(c));
        o->SetActive(true);
        return a;
    }

    World world;
};

// A door: "Open" bool swings it, "Knock" trigger shakes it, "Count" above 2 breaks it.
const char* const DOOR = R"({
  "parameters": [ { "name": "Open", "type": "Bool" }, { "name": "Knock", "type": "Trigger" },
                  { "name": "Count", "type": "Int", "default": 0 } ],
  "states": [
    { "name": "Closed", "clip": "closed",
      "transitions": [ { "to": "Opened", "conditions": [ { "parameter": "Open" } ] },
                       { "to": "Shake", "conditions": [ { "parameter": "Knock" } ] } ] },
    { "name": "Opened", "clip": "opened",
      "transitions": [ { "to": "Closed", "conditions": [ { "parameter": "Open", "is": false } ] } ] },
    { "name": "Shake", "clip": "shake", "transitions": [ { "to": "Closed" } ] },
    { "name": "Broken", "clip": "broken" }
  ],
  "anyState": [ { "to": "Broken", "conditions": [ { "parameter": "Count", "greater": 2 } ] } ],
  "clips": {
    "closed": { "curves": [ { "property": "localRotation", "keys": [[0, 0]] } ] },
    "opened": { "curves": [ { "property": "localRotation", "keys": [[0, 0], [0.5, 90]] } ] },
    "shake": { "curves": [ { "property": "localPosition.x", "keys": [[0, 0], [0.25, 0.2], [0.5, 0]] } ] },
    "broken": { "curves": [ { "path": "Panel", "property": "active", "keys": [[0, false]] } ] }
  }
})";

// Walks one door through all four states in a single run, so each step depends on the state and
// parameter values the previous one left behind. Inserting or removing frames in the middle shifts
// the clip times checked later.
TEST_F(AnimatorTest, BoolsTriggersAndNumbersDriveTheStates) {
    GameObject* door = world.CreateObject("Door");
    GameObject* panel = world.CreateObject("Panel", door);
    Animator* a = Animated(door, Controller(DOOR));
    Frames(1);
    EXPECT_EQ(a->currentState(), "Closed");

    a->SetBool("Open", true);
    Frames(15);  // the transition comes first in a frame, so 15 frames are 0.25 s into the swing
    EXPECT_EQ(a->currentState(), "Opened");
    // The swing is keyed from 0 to 90 degrees over 0.5 s, so 0.25 s gives 45. The tolerance of one
    // degree is less than one frame of swing, which is 3 degrees, so starting a frame late would
    // be noticed.
    EXPECT_NEAR(door->transform()->localEulerAngles().z, 45, 1.0f);
    Frames(30);
    EXPECT_NEAR(door->transform()->localEulerAngles().z, 90, 1e-3f) << "held at the clip's end";
    // The normalized time keeps counting past the end of a clip that does not loop: 45 frames are
    // 0.75 s of a 0.5 s clip, about 1.5.
    EXPECT_GT(a->normalizedTime(), 1.0f);

    a->SetBool("Open", false);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Closed");
    // The closed clip has a single key at time 0, so the rotation is back at 0 in the very frame
    // of the transition, with no blend from 90.
    EXPECT_NEAR(door->transform()->localEulerAngles().z, 0, 1e-3f);

    // A trigger stays set only until a transition uses it. The way out of Shake has no conditions,
    // so it waits for the clip to end instead of firing in the next frame.
    a->SetTrigger("Knock");
    Frames(1);
    EXPECT_EQ(a->currentState(), "Shake");
    Frames(1);
    EXPECT_EQ(a->currentState(), "Shake") << "the trigger was used up: it does not fire twice";
    Frames(30);  // the shake ends, and its exit-time transition goes home
    EXPECT_EQ(a->currentState(), "Closed");
    // The closed clip has no position curve, so the 0 comes from the shake's last key. Its end
    // pose has to be applied before the state is left, or x would keep some value from just before
    // the end.
    EXPECT_NEAR(door->transform()->localPosition().x, 0, 1e-3f);

    a->SetInteger("Count", 2);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Closed") << "2 is not greater than 2";
    // Count goes from 2 to 3 while the door is in Closed, whose own transitions do not mention
    // Count. Only the anyState list can take it to Broken.
    a->SetInteger("Count", 3);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Broken") << "any state";
    EXPECT_FALSE(panel->activeSelf()) << "a named descendant's active key";
    Frames(3);
    EXPECT_EQ(a->currentState(), "Broken") << "an any-state transition does not restart its own target";
}

// Both calls with a bad name and a call with a parameter of the wrong type must leave the state
// machine as it was. The Play of a real state that follows shows that the animator still works
// after the refusals.
TEST_F(AnimatorTest, UnknownNamesAreLoggedAndChangeNothing) {
    GameObject* door = world.CreateObject("Door");
    Animator* a = Animated(door, Controller(DOOR));
    Frames(1);
    a->SetTrigger("Nope");
    a->SetTrigger("Open");  // a bool, not a trigger
    a->Play("Nowhere");
    Frames(2);
    EXPECT_EQ(a->currentState(), "Closed");
    // The second argument is a fraction of the clip, not seconds: 0.5 of the 0.5 s shake starts at
    // 0.25 s, where x is 0.2. The remaining fall to 0 takes 15 frames, so one frame later x is 0.2
    // - 0.2 / 15, about 0.187. Play also needs no transition between the two states.
    a->Play("Shake", 0.5f);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Shake");
    EXPECT_NEAR(door->transform()->localPosition().x, 0.2f - 0.2f / 15, 1e-3f) << "from half way, plus one frame";
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOncePerLoopAndMayEndTheFrame) {
    // The clips are written inside the states here instead of being named in a clips table. Leave
    // has three events at the same time, which run in the order they are listed, so the
    // deactivation in the middle decides whether the last one is heard.
    auto c = Controller(R"({
      "parameters": [ { "name": "Go", "type": "Trigger" } ],
      "states": [
        { "name": "Idle", "clip": { "length": 0.5, "loop": true,
            "events": [ { "time": 0, "name": "start" }, { "time": 0.25, "name": "mid" } ] },
          "transitions": [ { "to": "Leave", "conditions": [ { "parameter": "Go" } ] } ] },
        { "name": "Leave", "clip": { "length": 0.1, "events": [
            { "time": 0.1, "name": "gone" },
            { "time": 0.1, "call": "SetActive", "arg": false },
            { "time": 0.1, "name": "after" } ] } }
      ] })");
    GameObject* o = world.CreateObject("Thing");
    Animator* a = Animated(o, c);
    std::vector<std::string> heard;
    a->AddEventListener([&](const std::string& name) { heard.push_back(name); });
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
    // With the first frame this makes 59 frames, or 0.983 s. Events fall at 0, 0.25, 0.5 and 0.75
    // s, and the third start at 1.0 s has not been reached.
    Frames(58);  // to just short of a second: two passes of the loop
    EXPECT_EQ(heard, (std::vector<std::string>{"start", "mid", "start", "mid"}));
    heard.clear();
    a->SetTrigger("Go");
    // The first of these frames would bring Idle to 1.0 s and a third start, but the transition is
    // taken first, so only Leave's events are heard. Leave lasts 0.1 s, or 6 frames, and 8 leave
    // some room.
    Frames(8);
    EXPECT_EQ(heard, (std::vector<std::string>{"gone"})) << "the deactivation ends the frame's events";
    EXPECT_FALSE(o->activeSelf());

    heard.clear();
    o->SetActive(true);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Idle") << "a new activation starts again from the default state";
    EXPECT_EQ(heard, (std::vector<std::string>{"start"}));
}

// A listener runs in the middle of the animator's own update, so Play called from it replaces the
// state whose events are being delivered. The animator must not carry on with the old clip when
// the listener returns.
TEST_F(AnimatorTest, AnEventListenerMayPlayAnotherStateOrChangeTheController) {
    auto c = Controller(R"({ "states": [
        { "name": "A", "clip": { "length": 0.1, "events": [ { "time": 0.05, "name": "go" }, { "time": 0.06, "name": "late" } ] } },
        { "name": "B", "clip": { "curves": [ { "property": "localPosition.x", "keys": [[0, 5]] } ] } } ] })");
    GameObject* o = world.CreateObject("Thing");
    Animator* a = Animated(o, c);
    std::vector<std::string> heard;
    a->AddEventListener([&](const std::string& name) {
        heard.push_back(name);
        if (name == "go") a->Play("B");
    });
    // Six frames are 0.1 s, enough for state A to have reached its late event at 0.06 s if it were
    // still playing.
    Frames(6);
    EXPECT_EQ(a->currentState(), "B");
    EXPECT_EQ(heard, (std::vector<std::string>{"go"})) << "the replaced state's later events are dropped";
    EXPECT_EQ(o->transform()->localPosition().x, 5);

    // Assigning the field is enough, even on a running animator: the next frame notices the
    // change. State B does not exist in the new controller, so the old state cannot be kept.
    a->controller = AssetRef<AnimatorController>("door", Controller(DOOR));
    Frames(1);
    EXPECT_EQ(a->currentState(), "Closed") << "a new controller starts from its default state";
}

TEST_F(AnimatorTest, ClipsColourSpritesAndScale) {
    auto c = Controller(R"({ "states": [ { "name": "Blink", "clip": { "loop": true, "curves": [
        { "path": "Eye", "property": "sprite", "keys": [[0, "shape:circle"], [0.5, "shape:rect"], [1, "shape:circle"]] },
        { "path": "Eye", "property": "color", "keys": [[0, "#FF0000"], [1, "#0000FF"]] },
        { "property": "localScale", "ease": "InQuad", "keys": [[0, 1], [1, 2]] } ] } } ] })");
    GameObject* face = world.CreateObject("Face");
    GameObject* eye = world.CreateObject("Eye", face);
    auto* sr = eye->AddComponent<SpriteRenderer>();
    Animated(face, c);
    // 31 frames are 0.517 s, just past the sprite key at 0.5, and a sprite switches at its key
    // instead of blending. The color is then about 0.483 red and 0.517 blue. InQuad gives 0.517
    // squared, about 0.267, so the scale is near 1.267, within 0.02 of 1.25, while a linear curve
    // would be near 1.52.
    Frames(31);  // 0.5 s
    EXPECT_EQ(sr->sprite()->name(), "shape:rect");
    EXPECT_NEAR(sr->color.r, 0.5f, 0.02f);
    EXPECT_NEAR(sr->color.b, 0.5f, 0.02f);
    EXPECT_NEAR(face->transform()->localScale().x, 1.25f, 0.02f) << "eased";
    EXPECT_EQ(face->transform()->localScale().z, 1) << "a number scales x and y";
    Frames(30);
    EXPECT_EQ(sr->sprite()->name(), "shape:circle") << "looped back";
}

// The standard panel of content/anim: open, then "Close" shrinks, fades and deactivates it, on
// real time, so it closes while the game is paused.
TEST_F(AnimatorTest, ThePanelClosesOnItsTriggerAtTimeScaleZeroAndOpensAgain) {
    std::string error;
    auto c = AnimatorController::Load("anim/panel", error);
    // ASSERT stops the test here, because everything after it needs the controller. The text from
    // Load tells why the content could not be read.
    ASSERT_TRUE(c) << error;
    GameObject* panel = world.CreateObject("Panel");
    auto* group = panel->AddComponent<ui::CanvasGroup>();
    Animator* a = Animated(panel, c);
    // The scale is set before the first frame, so the whole opening has to run on real time.
    // Frames still passes 1/60 s each time; only scaled time stands still.
    Time::SetTimeScale(0);
    Frames(1);
    EXPECT_NEAR(group->alpha, 0.07f, 0.05f) << "the opening runs at time scale 0";
    Frames(20);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_NEAR(panel->transform()->localScale().x, 1, 1e-4f);

    a->SetTrigger("Close");
    // Five frames, 0.083 s, must still find the panel active and ten, 0.167 s, must find it off.
    // The length of the close clip in the content has to stay between the two.
    Frames(5);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(a->currentState(), "Close");
    Frames(5);
    EXPECT_FALSE(panel->activeSelf()) << "the close clip's last event deactivates the panel";

    // The close left the group faded and the animator in Close. Activation must go back to Open,
    // and the low alpha after one frame shows that its clip plays from the beginning.
    panel->SetActive(true);
    Frames(1);
    EXPECT_EQ(a->currentState(), "Open");
    EXPECT_LT(group->alpha, 0.2f) << "opening again from its start";
}

TEST(AnimatorControllerTest, FaultsAreRefusedWithTheirPlace) {
    // The pointer is the JSON path of the faulty value, with list positions counted from 0 and an
    // empty string for the whole document. The last field is only a fragment of the expected
    // reason, so the wording around it may change.
    struct Case {
        const char* text;
        const char* pointer;
        const char* says;
    };
    // Each text has one deliberate fault in an otherwise acceptable controller. In the time order
    // case the keys are at 1 and then 0.5, and the pointer names the second key, keys/1, as the
    // one out of place. A path ending in keys/0/1 points at the value of the first key, since a
    // key is a pair of time and value.
    const Case cases[] = {
        {R"({ "states": [] })", "", "at least one state"},
        {R"({ "states": [ { "name": "A", "clip": "nope" } ] })", "/states/0/clip", "no clip"},
        {R"({ "states": [ { "name": "A", "transitions": [ { "to": "B" } ] } ] })", "/states/0/transitions/0/to",
         "no state"},
        {R"({ "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "X" } ] } ] } ] })",
         "/states/0/transitions/0/conditions/0/parameter", "no parameter"},
        {R"({ "parameters": [ { "name": "N", "type": "Int" } ],
              "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": [ { "parameter": "N", "is": true } ] } ] } ] })",
         "/states/0/transitions/0/conditions/0/is", "greater"},
        {R"({ "parameters": [ { "name": "N", "type": "Number" } ], "states": [ { "name": "A" } ] })",
         "/parameters/0/type", "Trigger, Bool, Int or Float"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "size", "keys": [[0, 1]] } ] } } ] })",
         "/states/0/clip/curves/0/property", "localPosition"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "alpha", "keys": [[1, 0], [0.5, 1]] } ] } } ] })",
         "/states/0/clip/curves/0/keys/1", "time order"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "sprite", "keys": [[0, "emoji"]] } ] } } ] })",
         "/states/0/clip/curves/0/keys/0/1", "sprite"},
        {R"({ "states": [ { "name": "A", "clip": { "events": [ { "time": 1 } ] } } ] })", "/states/0/clip/events/0",
         "\"call\""},
        {R"({ "states": [ { "name": "A" }, { "name": "A" } ] })", "/states/1/name", "second state"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "localScale", "keys": [[0, 1e308]] } ] } } ] })",
         "/states/0/clip/curves/0/keys/0/1", "from -1e+06 to 1e+06"},
    };
    RegisterEngineClasses();
    for (const Case& c : cases) {
        std::vector<LoadError> errors;
        // A controller with a fault is refused as a whole: Parse returns null as well as filling
        // the list. Only the first error is compared, so further errors caused by the same fault
        // do not fail a case.
        EXPECT_FALSE(AnimatorController::Parse(c.text, "bad.json", errors)) << c.text;
        ASSERT_FALSE(errors.empty()) << c.text;
        EXPECT_EQ(errors[0].pointer, c.pointer) << c.text << "\n" << JoinErrors(errors);
        EXPECT_NE(errors[0].reason.find(c.says), std::string::npos) << JoinErrors(errors);
    }
}

// An object where a list belongs is one fault at its place; nothing then reads it as a list.
TEST(AnimatorControllerTest, AnObjectInPlaceOfAListIsOneFault) {
    // The objects in place of lists have several members or a nested list, so code that went on to
    // read them as elements would be likely to report more than the one fault.
    const std::pair<const char*, const char*> cases[] = {
        {R"({ "states": [ { "name": "A", "clip": { "curves": { "x": 1, "y": true } } } ] })", "/states/0/clip/curves"},
        {R"({ "states": [ { "name": "A", "clip": { "events": { "x": 1, "y": true } } } ] })", "/states/0/clip/events"},
        {R"({ "states": [ { "name": "A", "clip": { "curves": [ { "property": "alpha", "keys": { "a": [0, 1] } } ] } } ] })",
         "/states/0/clip/curves/0/keys"},
        {R"({ "states": [ { "name": "A", "transitions": [ { "to": "A", "conditions": { "a": 1, "b": false } } ] } ] })",
         "/states/0/transitions/0/conditions"},
    };
    RegisterEngineClasses();
    for (const auto& [text, pointer] : cases) {
        std::vector<LoadError> errors;
        EXPECT_FALSE(AnimatorController::Parse(text, "bad.json", errors)) << text;
        // The count is asserted before the first error is read, and it must be exactly one: the
        // wrong kind of value is reported and its contents are left alone.
        ASSERT_EQ(errors.size(), 1u) << text << "\n" << JoinErrors(errors);
        EXPECT_EQ(errors[0].pointer, pointer) << JoinErrors(errors);
    }
}

TEST_F(AnimatorTest, SetUpInDataAndCalledByActionLists) {
    // The chain under test runs through data only: the button's tween takes 0.1 s, its onComplete
    // finds the object named Panel and calls SetTrigger with Close, and the close clip deactivates
    // the panel. The 30 frames, 0.5 s, cover both steps with room to spare.
    auto job = LoadJob::FromText(R"({ "name": "Root", "children": [
        { "name": "Panel", "components": [ { "type": "CanvasGroup" },
            { "type": "Animator", "controller": "anim/panel" } ] },
        { "name": "Button", "components": [ { "type": "TweenAnimation", "property": "MoveX", "value": 1,
            "duration": 0.1, "onComplete": [ { "target": "@Panel", "call": "SetTrigger", "arg": "Close" } ] } ] } ] })",
                                 "inline.json", LoadJob::Kind::Object);
    job.RunToEnd();
    ASSERT_TRUE(job.errors().empty()) << JoinErrors(job.errors());
    GameObject* root = job.AttachTo(nullptr);
    Frames(30);
    EXPECT_FALSE(root->Find("Panel")->activeSelf());

    // A controller path that leads nowhere is a load error, found before the object is ever
    // attached, and the reason has to name the path so that the author of the data can find it.
    auto bad = LoadJob::FromText(R"({ "components": [ { "type": "Animator", "controller": "anim/none" } ] })",
                                 "bad.json", LoadJob::Kind::Object);
    bad.RunToEnd();
    ASSERT_EQ(bad.errors().size(), 1u);
    EXPECT_NE(bad.errors()[0].reason.find("anim/none"), std::string::npos) << JoinErrors(bad.errors());
}

}  // namespace

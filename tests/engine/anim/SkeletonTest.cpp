// Skeleton animation: named animations on the parts of a character, queued on tracks with their
// delays, completions and events, skins over the default one, time scale, and faults.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Skeleton.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/DataFile.h"
#include "engine/data/LoadJob.h"
#include "engine/render/SpriteRenderer.h"

using namespace eng;

namespace {

// Plays named animations on a small character and checks its parts, the current animation of each
// track and a log of what the listeners heard. The fixture builds Hero with Body, Head and Flash
// while the root is inactive, gives it the inline skeleton and its listeners, and only then
// activates it. Tests queue animations on tracks and run frames of 1/60 s; completions and events
// land in one list, so their order relative to each other is checked too.
constexpr double FRAME = 1.0 / 60;

// "jump" lasts 0.5 s and lifts the body to 1 and back; "wave" loops every 0.25 s; "tilt" turns it.
const char* const SKELETON = R"({
  "skins": { "default": { "Body": "shape:circle", "Body/Head": "emoji:🙂" },
             "cat": { "Body/Head": "emoji:🐱" } },
  "animations": {
    "jump": { "length": 0.5, "curves": [
        { "path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.25, 1], [0.5, 0]] },
        { "path": "Body/Flash", "property": "active", "keys": [[0, true], [0.5, false]] } ],
      "events": [ { "time": 0.25, "name": "top" } ] },
    "wave": { "length": 0.25, "loop": true, "curves": [
        { "path": "Body", "property": "localPosition.x", "keys": [[0, 0], [0.125, 1], [0.25, 0]] } ] },
    "tilt": { "curves": [ { "path": "Body", "property": "localRotation", "keys": [[0, 30]] } ] },
    "rest": { "curves": [ { "path": "Body", "property": "localRotation", "keys": [[0, 0]] } ] } } })";

// SkeletonData is read inside a callback, because the read context belongs to ReadText. The result
// leaves through the captured pointer, which stays null if the callback is not run.
std::shared_ptr<SkeletonData> Data(const char* text) {
    std::vector<LoadError> errors;
    std::shared_ptr<SkeletonData> data;
    DataFile::ReadText(
        text, "inline.json",
        [&](const JsonValue& root, ReadContext& ctx) { data = SkeletonData::Read(root, "inline.json", ctx); }, errors);
    EXPECT_TRUE(errors.empty()) << JoinErrors(errors);
    return data;
}

class SkeletonTest : public ::testing::Test {
protected:
    SkeletonTest() {
        Time::Reset();
        RegisterEngineClasses();
        GameObject* root = world.CreateObject("Hero");
        // Inactive during the setup, so that the parts, the skeleton and the listeners are all in
        // place when the component starts. The default skin is put on at activation and needs the
        // renderers to exist by then.
        root->SetActive(false);
        body = world.CreateObject("Body", root);
        body->AddComponent<SpriteRenderer>();
        head = world.CreateObject("Head", body)->AddComponent<SpriteRenderer>();
        flash = world.CreateObject("Flash", body);
        // Starts off, so that finding it on during the jump proves the animation's active key was
        // applied.
        flash->SetActive(false);
        hero = root->AddComponent<SkeletonAnimation>();
        hero->skeleton = AssetRef<SkeletonData>("inline", Data(SKELETON));
        // Completions are logged with their track, as in "0 jump done", and events by name alone,
        // so the two cannot be confused in the shared list.
        hero->AddCompleteListener([this](int track, const std::string& name) {
            heard.push_back(std::to_string(track) + " " + name + " done");
        });
        hero->AddEventListener([this](const std::string& name) { heard.push_back(name); });
        root->SetActive(true);
    }
    ~SkeletonTest() override { Time::SetTimeScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(FRAME);
    }
    float Y() const { return body->transform()->localPosition().y; }

    World world;
    GameObject* body = nullptr;
    GameObject* flash = nullptr;
    SpriteRenderer* head = nullptr;
    SkeletonAnimation* hero = nullptr;
    std::vector<std::string> heard;
};

TEST_F(SkeletonTest, AQueuedAnimationFollowsTheOneBeforeIt) {
    hero->SetAnimation(0, "jump", false);
    // A delay of 0 on a track that is in use means when the animation before it ends, not at once.
    hero->AddAnimation(0, "wave", true, 0);
    Frames(15);
    EXPECT_NEAR(Y(), 1, 1e-3f);
    EXPECT_TRUE(flash->activeSelf()) << "a part's active key";
    Frames(15);  // 0.5 s: jump ends, wave begins
    EXPECT_EQ(hero->CurrentAnimation(0), "wave");
    EXPECT_NEAR(Y(), 0, 1e-3f);
    EXPECT_FALSE(flash->activeSelf()) << "keys at the end of an animation are applied before the next one";
    Frames(30);  // two passes of wave
    // A looping animation reports a completion for each pass: 30 frames are 0.5 s, two passes of
    // the 0.25 s wave.
    EXPECT_EQ(heard, (std::vector<std::string>{"top", "0 jump done", "0 wave done", "0 wave done"}));

    // SetAnimation drops the queue; a delay above 0 counts from the start of the one before.
    heard.clear();
    hero->SetAnimation(0, "tilt", false);
    hero->AddAnimation(0, "jump", false, 0.2f);
    // Tilt has a single key at 0, yet it stays current until the queued jump is due. The 0.2 s lie
    // between 11 frames, 0.183 s, and 13 frames, 0.217 s.
    Frames(11);
    EXPECT_EQ(hero->CurrentAnimation(0), "tilt");
    Frames(2);
    EXPECT_EQ(hero->CurrentAnimation(0), "jump");

    // On an empty track the delay is a wait from now.
    hero->ClearTracks();
    // The delay is 6 frames, checked one frame before and one after. While the wait lasts the
    // track has no current animation and reports an empty name.
    hero->AddAnimation(1, "wave", false, 0.1f);
    Frames(5);
    EXPECT_EQ(hero->CurrentAnimation(1), "");
    Frames(2);
    EXPECT_EQ(hero->CurrentAnimation(1), "wave");
}

// The usual chain: when the one-shot ends, its completion starts the loop; an event starts another.
TEST_F(SkeletonTest, ListenersMayReplaceWhatIsPlaying) {
    // These listeners are added to the fixture's own and call SetAnimation while the component is
    // still updating. The first replaces the entry that has just completed on its own track; the
    // second starts a different track while the jump goes on.
    hero->AddCompleteListener([this](int track, const std::string& name) {
        if (name == "jump") hero->SetAnimation(track, "wave", true);
    });
    hero->AddEventListener([this](const std::string& name) {
        if (name == "top") hero->SetAnimation(1, "tilt", false);
    });
    hero->SetAnimation(0, "jump", false);
    Frames(31);
    EXPECT_EQ(hero->CurrentAnimation(0), "wave");
    EXPECT_EQ(hero->CurrentAnimation(1), "tilt");
    EXPECT_NEAR(Y(), 0, 1e-3f) << "the jump's own end, not a pose of the replaced entry later";
    Frames(8);
    // Depending on whether the wave started in frame 30 or 31, it is now 0.133 to 0.15 s old,
    // which puts x between 0.8 and 0.93 on its way back from the peak at 0.125 s.
    EXPECT_GT(body->transform()->localPosition().x, 0.5f) << "the wave plays";
}

TEST_F(SkeletonTest, AHigherTrackKeysOverALowerOne) {
    // Both animations key the same rotation, 30 on track 0 and 0 on track 1, and the higher track
    // is applied last. Clearing it lets the 30 show again, because the lower track has been
    // holding its pose all the time.
    hero->SetAnimation(0, "tilt", false);
    hero->SetAnimation(1, "rest", false);
    Frames(1);
    EXPECT_NEAR(body->transform()->localEulerAngles().z, 0, 1e-3f);
    hero->ClearTrack(1);
    Frames(1);
    EXPECT_NEAR(body->transform()->localEulerAngles().z, 30, 1e-3f);
}

TEST_F(SkeletonTest, SkinsDressTheSlotsOverTheDefaultOne) {
    EXPECT_EQ(head->sprite()->name(), "emoji:🙂") << "the default skin when created";
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->sprite()->name(), "shape:circle");
    // The cat skin names only the head, so the body has to fall back to the default skin. No frame
    // is run in between: a skin takes effect during the call.
    EXPECT_TRUE(hero->SetSkin("cat"));
    EXPECT_EQ(head->sprite()->name(), "emoji:🐱");
    EXPECT_EQ(body->GetComponent<SpriteRenderer>()->sprite()->name(), "shape:circle") << "from the default skin";
    // An unknown skin returns false and leaves both the sprites and the skin field as they were.
    EXPECT_FALSE(hero->SetSkin("dog"));
    EXPECT_EQ(head->sprite()->name(), "emoji:🐱");
    EXPECT_EQ(hero->skin, "cat");
}

TEST_F(SkeletonTest, TimeScaleAndUnscaledTime) {
    hero->timeScale = 2;
    hero->SetAnimation(0, "jump", false);
    // At double speed 8 frames advance the jump by 0.267 s, past the top at 0.25 s, so y is about
    // 0.93 and falling. The event is heard once although no frame lands exactly on its time.
    Frames(8);  // 0.133 s at double speed is past the top
    EXPECT_LT(Y(), 1);
    EXPECT_EQ(heard, (std::vector<std::string>{"top"}));

    hero->timeScale = 1;
    // Setting the same animation again restarts it from 0 and does not continue. The frames at
    // scale 0 must not be saved up either: once unscaled time is on, 15 frames lead exactly to the
    // top at 0.25 s.
    hero->SetAnimation(0, "jump", false);
    Time::SetTimeScale(0);
    Frames(15);
    EXPECT_NEAR(Y(), 0, 1e-3f) << "scaled time stands still";
    hero->unscaledTime = true;
    Frames(15);
    EXPECT_NEAR(Y(), 1, 1e-3f);
}

// A refusal is a null entry, for an unknown name as well as for a track below 0 or beyond the
// upper limit. SetAnimation must check before it drops anything, since the wave has to survive all
// four calls.
TEST_F(SkeletonTest, UnknownNamesAndTracksAreRefused) {
    hero->SetAnimation(0, "wave", true);
    EXPECT_EQ(hero->SetAnimation(0, "fly", true), nullptr);
    EXPECT_EQ(hero->AddAnimation(0, "fly", true, 0), nullptr);
    EXPECT_EQ(hero->SetAnimation(99, "wave", true), nullptr);
    EXPECT_EQ(hero->SetAnimation(-1, "wave", true), nullptr);
    Frames(1);
    EXPECT_EQ(hero->CurrentAnimation(0), "wave") << "what plays goes on";

    std::vector<LoadError> errors;
    // The sprite name lacks the part after the colon that the valid ones have. The pointer leads
    // to the slot inside its skin, and the empty animations object is not counted as a fault.
    DataFile::ReadText(R"({ "skins": { "x": { "Body": "emoji" } }, "animations": {} })", "bad.json",
                       [](const JsonValue& root, ReadContext& ctx) { SkeletonData::Read(root, "bad.json", ctx); },
                       errors);
    ASSERT_EQ(errors.size(), 1u) << JoinErrors(errors);
    EXPECT_EQ(errors[0].pointer, "/skins/x/Body");
}

// The character prefab as the screens use it.
TEST_F(SkeletonTest, TheHeroPrefabIdlesAndPlaysItsNamedAnimations) {
    auto job = LoadJob::FromText(R"({ "use": "prefabs/characters/hero" })", "inline.json", LoadJob::Kind::Object);
    job.RunToEnd();
    ASSERT_TRUE(job.errors().empty()) << JoinErrors(job.errors());
    GameObject* h = job.AttachTo(nullptr);
    auto* s = h->GetComponent<SkeletonAnimation>();
    Frames(1);
    // No animation has been set here, so the prefab itself must start idle. The names and skins
    // listed below are a contract with the content: removing or renaming one there fails this
    // test.
    EXPECT_EQ(s->CurrentAnimation(), "idle");
    for (const char* name : {"idle", "play", "win", "win_loop", "hit"})
        EXPECT_TRUE(s->SetAnimation(0, name, false)) << name;
    for (const char* skin : {"default", "1", "2", "3", "4", "5", "6", "7", "8"}) EXPECT_TRUE(s->SetSkin(skin)) << skin;
}

}  // namespace

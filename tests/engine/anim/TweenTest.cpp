// Tweens: curves, timing (delay, loops, scaled and unscaled time), replacement, killing, death
// with the target, bodies moved in the fixed steps, and tweens set up in data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/TweenAnimation.h"
#include "engine/anim/Tweens.h"
#include "engine/classes/EngineClasses.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/data/LoadJob.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace eng;

namespace {

// Starts tweens on objects in a World, runs frames of 1/60 s and compares values, callback counts
// and the number of live tweens with what the elapsed time predicts. A tween begins with the next
// frame, so a one-second tween takes 60 frames, and tests often run one more to be clear of
// rounding. The Tweens functions return a reference on which the options are chained before that
// frame. Curves are tested without a world, and body tweens use the physics fixture because they
// move in the fixed steps.
constexpr double FRAME = 1.0 / 60;

class TweenTest : public ::testing::Test {
protected:
    // Does not register the engine classes; the test that loads from data has to do that for
    // itself.
    TweenTest() { Time::Reset(); }
    ~TweenTest() override { Time::SetTimeScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(FRAME);
    }
    Transform* Make(const std::string& name = "thing") { return world.CreateObject(name)->transform(); }
    static float X(Transform* t) { return t->position().x; }

    World world;
};

TEST(EaseTest, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so a curve is covered only if it stands between Linear and
    // InOutBounce and the values have no gaps. A curve added after InOutBounce would need a new
    // upper bound here.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        auto ease = static_cast<Ease>(e);
        EXPECT_EQ(Evaluate(ease, 0), 0) << e;
        // Compared exactly, not nearly: tweens rely on a curve giving precisely 1 at the end to
        // land on their target. The middle gets wide limits because some curves leave the range
        // from 0 to 1 on the way.
        EXPECT_EQ(Evaluate(ease, 1), 1) << e;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0) << e << ": clamped below";
        EXPECT_EQ(Evaluate(ease, 1.5f), 1) << e << ": clamped above";
        float mid = Evaluate(ease, 0.5f);
        EXPECT_TRUE(mid > -0.5f && mid < 1.5f) << e << ": " << mid;
    }
}

TEST(EaseTest, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float at, expected;
    };
    // Points that can be worked out by hand: InQuad at 0.5 is 0.5 squared, 0.25, and OutQuad
    // mirrors it to 0.75. InOutQuad at 0.25 is 2 * 0.0625 = 0.125. OutBounce at 1 / 2.75 is its
    // first touch of the end value: 7.5625 / (2.75 * 2.75) = 1.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InCubic, 0.5f, 0.125f},  {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InQuart, 0.5f, 0.0625f}, {Ease::OutBounce, 1 / 2.75f, 1},
    };
    for (const Case& c : cases) EXPECT_NEAR(Evaluate(c.ease, c.at), c.expected, 1e-4f) << static_cast<int>(c.ease);
    EXPECT_LT(Evaluate(Ease::InBack, 0.2f), 0) << "back curves overshoot backwards first";
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8f), 1) << "and past the end";
}

TEST_F(TweenTest, MovesOverItsDurationAndEndsExactlyAtTheTarget) {
    Transform* t = Make();
    bool done = false;
    int updates = 0;
    Tweens::Move(t, {6, 3, 0}, 1).OnComplete([&] { done = true; }).OnUpdate([&] { ++updates; });
    Frames(30);
    EXPECT_NEAR(X(t), 3, 1e-3f) << "linear by default";
    EXPECT_FALSE(done);
    Frames(30);
    // Exact equality, since the last update must set the end value itself and not the sum of 60
    // rounded steps. The count of 60 also shows that the final frame still calls OnUpdate.
    EXPECT_EQ(t->position(), (Vec3{6, 3, 0}));
    EXPECT_TRUE(done);
    EXPECT_EQ(updates, 60);
    Frames(5);
    EXPECT_EQ(updates, 60) << "a finished tween is gone";
}

TEST_F(TweenTest, EveryTransformPropertyReachesItsEnd) {
    Transform* parent = Make("parent");
    parent->SetPosition({10, 0, 0});
    // The parent stands at x = 10, so world and local versions of a move give different results:
    // LocalMoveX to -1 ends at world x 9, while MoveX to 4 ends at 4. A fresh child for each case
    // keeps one tween's result out of the next.
    auto child = [&] { return world.CreateObject("child", parent->gameObject())->transform(); };
    // Plain function pointers are enough because the lambdas capture nothing. Their return type is
    // spelled out since a lambda would otherwise return the Tween by value and not by reference.
    struct Case {
        const char* name;
        Tween& (*start)(Transform*);
        Vec3 (*read)(Transform*);
        Vec3 expected;
    };
    const Case cases[] = {
        {"Move",
         [](Transform* t) -> Tween& {
             return Tweens::Move(t, {1, 2, 3}, 0.5f);
         },
         [](Transform* t) { return t->position(); },
         {1, 2, 3}},
        {"LocalMove",
         [](Transform* t) -> Tween& {
             return Tweens::LocalMove(t, {1, 2, 0}, 0.5f);
         },
         [](Transform* t) { return t->position(); },
         {11, 2, 0}},
        {"MoveX",
         [](Transform* t) -> Tween& { return Tweens::MoveX(t, 4, 0.5f); },
         [](Transform* t) { return t->position(); },
         {4, 0, 0}},
        {"MoveY",
         [](Transform* t) -> Tween& { return Tweens::MoveY(t, 4, 0.5f); },
         [](Transform* t) { return t->position(); },
         {10, 4, 0}},
        {"LocalMoveX",
         [](Transform* t) -> Tween& { return Tweens::LocalMoveX(t, -1, 0.5f); },
         [](Transform* t) { return t->position(); },
         {9, 0, 0}},
        {"LocalMoveY",
         [](Transform* t) -> Tween& { return Tweens::LocalMoveY(t, -1, 0.5f); },
         [](Transform* t) { return t->localPosition(); },
         {0, -1, 0}},
        {"Rotate",
         [](Transform* t) -> Tween& {
             // The angle is expected back as 270 and not as -90, and the local case below as -45
             // and not as 315: a rotation keeps the number it was given.
             return Tweens::Rotate(t, {0, 0, 270}, 0.5f);
         },
         [](Transform* t) { return t->eulerAngles(); },
         {0, 0, 270}},
        {"LocalRotate",
         [](Transform* t) -> Tween& {
             return Tweens::LocalRotate(t, {0, 0, -45}, 0.5f);
         },
         [](Transform* t) { return t->localEulerAngles(); },
         {0, 0, -45}},
        {"Scale",
         [](Transform* t) -> Tween& { return Tweens::Scale(t, 2.0f, 0.5f); },
         [](Transform* t) { return t->localScale(); },
         {2, 2, 2}},
        {"ScaleX",
         [](Transform* t) -> Tween& { return Tweens::ScaleX(t, 0, 0.5f); },
         [](Transform* t) { return t->localScale(); },
         {0, 1, 1}},
        {"ScaleY",
         [](Transform* t) -> Tween& { return Tweens::ScaleY(t, 3, 0.5f); },
         [](Transform* t) { return t->localScale(); },
         {1, 3, 1}},
    };
    for (const Case& c : cases) {
        Transform* t = child();
        c.start(t);
        Frames(31);
        Vec3 v = c.read(t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-4f) << c.name;
        EXPECT_NEAR(v.y, c.expected.y, 1e-4f) << c.name;
        EXPECT_NEAR(v.z, c.expected.z, 1e-4f) << c.name;
    }
}

TEST_F(TweenTest, DelayReadsTheStartWhenItIsOver) {
    Transform* t = Make();
    // The start value is taken when the delay ends, not when the tween is made. After 30 frames
    // the object stands at 4, so half of the following second leads to 4 + 6 / 2 = 7; a start read
    // at creation would give 5.
    Tweens::MoveX(t, 10, 1).SetDelay(0.5f);
    Frames(15);
    t->SetPosition({4, 0, 0});  // moved by something else during the delay
    Frames(15);
    EXPECT_NEAR(X(t), 4, 1e-3f) << "the delay is just over";
    Frames(30);
    EXPECT_NEAR(X(t), 7, 1e-3f) << "half way from where it stood when the delay ended";
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCountEveryPlay) {
    struct Case {
        int loops;
        LoopType type;
        int frames;
        float x;
        bool done;
        int steps;
    };
    // The duration is that of one play, 0.5 s or 30 frames. 45 frames are one and a half plays: x
    // is 5 and one step is complete. The endless case runs 435 frames, 14.5 plays, so 14 steps are
    // counted and the fifteenth play is half way out again. The last play counts as a step as well
    // as completing the tween.
    const Case cases[] = {
        {3, LoopType::Restart, 45, 5, false, 1},          // half way through the second play
        {3, LoopType::Restart, 95, 10, true, 3},          // ends at the end
        {2, LoopType::Yoyo, 45, 5, false, 1},             // on the way back
        {2, LoopType::Yoyo, 65, 0, true, 2},              // back home after there and back
        {3, LoopType::Yoyo, 95, 10, true, 3},             // an odd count ends away
        {-1, LoopType::Yoyo, 60 * 7 + 15, 5, false, 14},  // for ever
    };
    for (const Case& c : cases) {
        Transform* t = Make();
        bool done = false;
        int steps = 0;
        Tweens::MoveX(t, 10, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { done = true; }).OnStepComplete([&] {
            ++steps;
        });
        Frames(c.frames);
        EXPECT_NEAR(X(t), c.x, 1e-3f) << c.loops << " loops, frame " << c.frames;
        EXPECT_EQ(done, c.done) << c.loops << " loops, frame " << c.frames;
        EXPECT_EQ(steps, c.steps) << c.loops << " loops, frame " << c.frames;
        // Cases that stop half way leave a tween whose callbacks hold references to this
        // iteration's locals. It has to go before they do, or a later frame would write through
        // dead references.
        Tweens::Kill(t->gameObject());
    }
}

TEST_F(TweenTest, RelativeEndsAtStartPlusTheValue) {
    Transform* t = Make();
    t->SetPosition({1, 1, 0});
    // The end is start plus value: (1, 1, 0) + (2, -1, 0) = (3, 0, 0). The second tween goes from
    // 3 to 5 twice; adding the offset again on each loop would end at 7.
    Tweens::Move(t, {2, -1, 0}, 0.25f).SetRelative();
    Frames(20);
    EXPECT_EQ(t->position(), (Vec3{3, 0, 0}));
    Tweens::MoveX(t, 2, 0.25f).SetRelative().SetLoops(2, LoopType::Restart);
    Frames(40);
    EXPECT_NEAR(X(t), 5, 1e-4f) << "a restart loop replays the same stretch";
}

TEST_F(TweenTest, ScaledTimeStopsAtTimeScaleZeroUnscaledGoesOn) {
    Transform* scaled = Make("scaled");
    Transform* unscaled = Make("unscaled");
    Tweens::MoveX(scaled, 10, 1);
    Tweens::MoveX(unscaled, 10, 1).SetUnscaled();
    Time::SetTimeScale(0);
    Frames(30);
    EXPECT_EQ(X(scaled), 0);
    EXPECT_NEAR(X(unscaled), 5, 1e-3f);
    Time::SetTimeScale(0.5f);
    Frames(30);
    // The first 30 frames added nothing to the scaled tween, and the next 30 count half: 0.25 s of
    // 1 s is 2.5. The unscaled one has had its full second by then.
    EXPECT_NEAR(X(scaled), 2.5f, 1e-3f);
    EXPECT_EQ(X(unscaled), 10);
}

TEST_F(TweenTest, ANewTweenOfTheSamePropertyReplacesTheRunningOne) {
    Transform* t = Make();
    bool firstDone = false;
    Tweens::Move(t, {10, 0, 0}, 1).OnComplete([&] { firstDone = true; });
    Tweens::Scale(t, 3.0f, 1);
    Frames(30);
    // Stop the glide where it is: a near-zero move to the current position.
    Tweens::Move(t, t->position(), 0.00001f);
    Frames(40);
    EXPECT_NEAR(X(t), 5, 1e-3f) << "the first move stopped";
    EXPECT_FALSE(firstDone) << "a replaced tween does not complete";
    EXPECT_EQ(t->localScale().x, 3) << "the scale tween was not touched";

    // One axis replaces a whole move (they share x); the other axis alone is left alone.
    Tweens::Move(t, {0, 10, 0}, 1);
    // Replacement works on whole tweens: sharing x is enough to drop the move together with its y
    // part. It happens before the move has run a single frame, so y is still 0.
    Tweens::MoveX(t, 20, 1);
    Frames(61);
    EXPECT_EQ(t->position().y, 0) << "the move was replaced by the x move";
    // Here the two tweens share no axis, so both run side by side and both reach their end.
    Tweens::MoveX(t, 0, 1);
    Tweens::MoveY(t, 10, 1);
    Frames(61);
    EXPECT_EQ(t->position(), (Vec3{0, 10, 0}));

    // Colour and alpha share the alpha channel; a fade replaces a colour tween.
    auto* sr = t->gameObject()->AddComponent<SpriteRenderer>();
    Tweens::Color(sr, {1, 0, 0, 1}, 1);
    Tweens::Fade(sr, 0, 0.5f);
    // Long enough for the replaced one-second colour tween too, so the untouched white proves that
    // it was gone and not merely unfinished.
    Frames(61);
    EXPECT_EQ(sr->color, (Color{1, 1, 1, 0})) << "only the fade ran";
}

TEST_F(TweenTest, KillByObjectComponentOrIdWithOrWithoutCompleting) {
    Transform* a = Make("a");
    auto* sr = a->gameObject()->AddComponent<SpriteRenderer>();
    Transform* b = Make("b");
    int completions = 0;
    Tweens::MoveX(a, 10, 1).OnComplete([&] { ++completions; });
    Tweens::Fade(sr, 0, 1).OnComplete([&] { ++completions; });
    // The id is taken at the end of the chain and can still be asked about after the tween is
    // gone: IsActive and Kill then simply answer false.
    TweenId other = Tweens::MoveX(b, 10, 1).OnComplete([&] { ++completions; }).id();
    Frames(30);

    // Killing with true jumps to the end value and calls OnComplete within the call, with no frame
    // needed. By component or object the result is a count; by id it is a bool.
    EXPECT_EQ(Tweens::Kill(sr, true), 1) << "by component: only the fade";
    EXPECT_EQ(sr->color.a, 0) << "completed: at its end";
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(Tweens::IsTweening(a->gameObject()));
    // The fade on this object has already been killed, so only the move remains to be counted.
    // Without the flag the object stays where it is, half way, and no completion is called.
    EXPECT_EQ(Tweens::Kill(a->gameObject()), 1) << "by object: everything on it";
    EXPECT_FALSE(Tweens::IsTweening(a->gameObject()));
    EXPECT_EQ(completions, 1) << "killed without completing";
    float stoppedAt = X(a);
    Frames(10);
    EXPECT_EQ(X(a), stoppedAt);

    EXPECT_TRUE(Tweens::IsActive(other));
    EXPECT_TRUE(Tweens::Kill(other, true));
    EXPECT_EQ(X(b), 10);
    EXPECT_FALSE(Tweens::IsActive(other));
    EXPECT_FALSE(Tweens::Kill(other)) << "twice is nothing";
    EXPECT_EQ(completions, 2);

    Tweens::MoveX(a, 1, 1);
    // Completing goes to where the last play would end, not to the value given. With two yoyo
    // plays from 10 to 1 and back, that is 10.
    Tweens::MoveX(b, 1, 1).SetLoops(2, LoopType::Yoyo);
    EXPECT_EQ(Tweens::KillAll(true), 2);
    EXPECT_EQ(X(a), 1);
    EXPECT_EQ(X(b), 10) << "a yoyo of two plays completes back where it began";
}

TEST_F(TweenTest, ATweenDiesWithItsTarget) {
    Transform* t = Make();
    auto* sr = t->gameObject()->AddComponent<SpriteRenderer>();
    Transform* keeper = Make("keeper");
    auto* owner = keeper->gameObject()->AddComponent<SpriteRenderer>();
    int calls = 0;
    Tweens::Move(t, {5, 0, 0}, 1).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
    Tweens::Fade(sr, 0, 1).OnComplete([&] { ++calls; });
    float last = -1;
    // A float tween has no object of its own, so the owner is passed to tie its life to a
    // component. Here only that component is destroyed, not its object.
    Tweens::Float(
        0, 1, 1, [&](float v) { last = v; }, owner);
    Frames(10);
    // Destruction waits for the end of the frame, so the tweens still run once more. The count
    // restarts here after 10 frames, and the single call left is that eleventh update, which also
    // brings the float to 11 / 60.
    calls = 0;
    Destroy(t->gameObject());
    world.Destroy(owner);
    Frames(1);  // destroyed at the end of this frame
    Frames(60);
    EXPECT_EQ(calls, 1) << "only the update of the frame it was destroyed in";
    EXPECT_NEAR(last, 11 / 60.0f, 1e-4f) << "the float stopped with its owner";
    EXPECT_EQ(world.GetSystem<TweenSystem>()->count(), 0u);
}

TEST_F(TweenTest, FloatTweensCallBackAndCallbacksMayStartTweens) {
    Transform* t = Make();
    std::vector<float> seen;
    // 0.05 s are 3 frames, so the values are about 13.33, 16.67 and exactly 20. The move is
    // started while the tweens are being updated, so it must not be advanced in the same pass: x
    // is still 0 after frame 3 and reaches 3 in frame 6.
    Tweens::Float(10, 20, 0.05f, [&](float v) { seen.push_back(v); }).OnComplete([&] {
        Tweens::MoveX(t, 3, 0.05f);  // joins at the next update
    });
    Frames(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[0], 10 + 10 / 3.0f, 1e-3f);
    EXPECT_EQ(seen[2], 20);
    EXPECT_EQ(X(t), 0) << "a tween made by a callback starts in the next frame";
    Frames(3);
    EXPECT_EQ(X(t), 3);

    // A callback that throws ends its own tween and nothing else.
    Tweens::Float(0, 1, 1, [](float) { throw std::runtime_error("boom"); });
    Tweens::MoveX(t, 0, 0.1f);
    Frames(7);
    EXPECT_EQ(X(t), 0);
    EXPECT_EQ(world.GetSystem<TweenSystem>()->count(), 0u);
}

TEST_F(TweenTest, AMissingTargetIsSkipped) {
    // A null target still yields a Tween that options can be chained on, so callers need no check
    // of their own. It is not alive, and even its OnComplete is not called.
    Tween& t = Tweens::Move(nullptr, {1, 1, 0}, 1).SetLoops(-1).OnComplete([] { FAIL(); });
    EXPECT_FALSE(t.alive());
    Frames(2);
    auto* system = world.GetSystem<TweenSystem>();
    // With no tween ever started in this world there may be no tween system at all, so either
    // answer is accepted.
    EXPECT_TRUE(!system || system->count() == 0);
}

// A kinematic platform moved by a body tween carries a crate resting on it by friction.
class BodyTweenTest : public test::PhysicsTest {};

TEST_F(BodyTweenTest, KinematicPlatformCarriesACrate) {
    // The settings are shared by the whole process and are announced with Touch after the change.
    PhysicsSettings::Get().gravity = {0, -10};
    PhysicsSettings::Get().Touch();
    GameObject* platform = Make("platform", {0, 0}, test::Body::Kinematic);
    Box(platform, {4, 0.5f});
    Tweens::MoveBodyX(platform->GetComponent<Rigidbody2D>(), 3, 2)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo);
    GameObject* crate = Make("crate", {0, 0.75f}, test::Body::Dynamic);
    Box(crate);
    // Half of the 2 s leg is 1 s, and InOutSine passes 0.5 there, so the platform is at 1.5 of 3.
    // The frames here are the physics fixture's, 0.02 s long, not the 1/60 s used above.
    Frames(50);  // one fixed step a frame: half a leg
    Vec2 p = Pos(platform);
    EXPECT_NEAR(p.x, 1.5f, 0.01f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    EXPECT_EQ(platform->GetComponent<Rigidbody2D>()->velocity(), (Vec2{})) << "restored after the step";
    EXPECT_NEAR(Pos(crate).x, p.x, 0.1f) << "friction carried the crate along";
    EXPECT_NEAR(Pos(crate).y, 0.75f, 0.02f);
    Time::SetTimeScale(0);
    Frames(20);
    // Exact equality: with no fixed step the body must not be touched at all, not even by a tiny
    // correction.
    EXPECT_EQ(Pos(platform), p) << "no steps at time scale 0, so the body tween waits";
}

// The data form, as a scene sets it up.
TEST_F(TweenTest, TweenAnimationFromData) {
    RegisterEngineClasses();
    // The yoyo lifts the mover by 2 in 30 frames and brings it back in 30 more. Only then does
    // onComplete call Play on the object named Faded, whose own tween has playOnStart off and
    // would otherwise stay idle.
    auto job = LoadJob::FromText(R"({ "name": "Root", "children": [
        { "name": "Mover", "components": [
            { "type": "TweenAnimation", "property": "MoveY", "value": 2, "relative": true, "duration": 0.5,
              "ease": "OutQuad", "loops": 2, "loopType": "Yoyo",
              "onComplete": [ { "target": "@Faded", "call": "Play" } ] } ] },
        { "name": "Faded", "components": [
            { "type": "SpriteRenderer", "sprite": "shape:circle" },
            { "type": "TweenAnimation", "property": "Fade", "value": 0, "duration": 0.25,
              "playOnStart": false, "unscaled": true } ] } ] })",
                                 "inline.json", LoadJob::Kind::Object);
    job.RunToEnd();
    ASSERT_TRUE(job.errors().empty()) << JoinErrors(job.errors());
    GameObject* root = job.AttachTo(nullptr);
    GameObject* mover = root->Find("Mover");
    auto* sr = root->Find("Faded")->GetComponent<SpriteRenderer>();
    Frames(30);  // started in the first frame's Start pass, so that frame counts
    EXPECT_NEAR(mover->transform()->position().y, 2, 1e-3f);
    EXPECT_EQ(sr->color.a, 1) << "waits for its Play";
    Frames(30);
    EXPECT_NEAR(mover->transform()->position().y, 0, 1e-3f);
    Time::SetTimeScale(0);
    // The fade takes 15 frames, plus one because it was started from a callback. Time scale 0 is
    // set first, so only its unscaled flag lets it go on.
    Frames(16);
    EXPECT_EQ(sr->color.a, 0) << "played by onComplete, on unscaled time";

    // The misspelt curve name is one load error, and its text has to mention the real name OutQuad
    // to help whoever wrote the data.
    auto bad = LoadJob::FromText(R"({ "components": [ { "type": "TweenAnimation", "ease": "OutQaud" } ] })", "bad.json",
                                 LoadJob::Kind::Object);
    bad.RunToEnd();
    ASSERT_EQ(bad.errors().size(), 1u);
    EXPECT_NE(JoinErrors(bad.errors()).find("OutQuad"), std::string::npos) << JoinErrors(bad.errors());

    // A property given as a number outside the list (a damaged file) plays nothing, and says so.
    auto odd = LoadJob::FromText(R"({ "components": [ { "type": "TweenAnimation", "property": -7, "duration": 1 } ] })",
                                 "odd.json", LoadJob::Kind::Object);
    odd.RunToEnd();
    // Refusing the number at load and loading it as an idle tween are both accepted. If a tree
    // comes out, running it must leave the object where it was.
    if (odd.hasTree()) {
        GameObject* lone = odd.AttachTo(nullptr);
        Frames(2);
        EXPECT_EQ(lone->transform()->position().y, 0);
    }
}

}  // namespace

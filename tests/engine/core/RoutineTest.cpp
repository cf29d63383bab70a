/*
 * Starts coroutines on a Host component, runs frames by hand and checks when each one resumes,
 * ends or is freed. Routines append lines with the frame count to the host's log, and FrameGuard
 * counts the coroutine bodies still alive. StartRoutine runs a body up to its first wait, and the
 * world's frames carry it on from there. Delayed calls made with Invoke are checked as well,
 * because they follow other rules when the owner is deactivated.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// In these frames 0.5 s is 30 frames and 0.25 s is 15.
constexpr double FRAME = 1.0 / 60.0;

// Counts live routine frames, so a test can see that a stopped routine's frame was freed.
struct FrameGuard {
    static inline int alive = 0;
    FrameGuard() { ++alive; }
    ~FrameGuard() { --alive; }
};

struct Host : Component {
    std::vector<std::string> log;
    // Logs "begin" at once and "end@" with the frame in which the wait was over. A kind without a
    // case does not wait at all, so both lines would come within StartRoutine.
    Routine Waits(WaitKind kind, float seconds) {
        FrameGuard guard;
        log.push_back("begin");
        switch (kind) {
            case WaitKind::Scaled: co_await Wait(seconds); break;
            case WaitKind::Realtime: co_await WaitRealtime(seconds); break;
            case WaitKind::NextFrame: co_await NextFrame(); break;
            case WaitKind::EndOfFrame: co_await EndOfFrame(); break;
            case WaitKind::FixedStep: co_await NextFixedStep(); break;
            default: break;
        }
        log.push_back("end@" + std::to_string(Time::frameCount()));
    }
    // Never ends by itself, so its guard can go only when the routine is stopped.
    Routine Forever() {
        FrameGuard guard;
        for (;;) co_await NextFrame();
    }
    // With n of 0 no wait is reached, yet the co_await in the body still makes this a coroutine.
    Routine Child(int n) {
        for (int i = 0; i < n; ++i) co_await NextFrame();
        log.push_back("child done@" + std::to_string(Time::frameCount()));
    }
    Routine Parent() {
        co_await Child(2);
        log.push_back("parent after 2@" + std::to_string(Time::frameCount()));
        co_await Child(0);  // ends at once: the parent does not suspend
        log.push_back("parent after 0@" + std::to_string(Time::frameCount()));
    }
    Routine Throws() {
        // Waiting first makes the exception come out of a later frame rather than out of
        // StartRoutine.
        co_await NextFrame();
        throw std::runtime_error("bad routine");
    }
};

struct RoutineTest : ::testing::Test {
    void SetUp() override {
        Time::Reset();
        Time::SetTimeScale(1);
        host = world.CreateObject("host")->AddComponent<Host>();
    }
    // Runs even when an ASSERT leaves a test early, so a changed scale can't reach the next test.
    void TearDown() override { Time::SetTimeScale(1); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(FRAME);
    }
    World world;
    // Owned by the world. It must not be used once its object was destroyed and a frame has run.
    Host* host = nullptr;
};
}  // namespace

TEST_F(RoutineTest, EachAwaitableResumesWhenItsWaitIsOver) {
    struct Case {
        WaitKind kind;
        float seconds;
        const char* expected;  // frame of resumption, counted from 1
    };
    const Case cases[] = {
        {WaitKind::NextFrame, 0, "end@1"},   // started before frame 1: the first frame resumes it
        {WaitKind::EndOfFrame, 0, "end@1"},  // the end of the next frame run
        {WaitKind::Scaled, 0.5f, "end@30"}, {WaitKind::Realtime, 0.25f, "end@15"},
        {WaitKind::FixedStep, 0, "end@2"},  // the first 0.02 s step falls in frame 2
    };
    for (const Case& c : cases) {
        // Brings the frame count back to zero, so the expected frames hold for each row although
        // the world and host are reused.
        Time::Reset();
        host->log.clear();
        host->StartRoutine(host->Waits(c.kind, c.seconds));
        EXPECT_EQ(host->log, (std::vector<std::string>{"begin"})) << "runs at once up to its first wait";
        // Longer than the longest wait in the table, 30 frames.
        Frames(40);
        ASSERT_EQ(host->log.size(), 2u) << static_cast<int>(c.kind);
        EXPECT_EQ(host->log[1], c.expected) << static_cast<int>(c.kind);
    }
}

TEST_F(RoutineTest, UntilResumesInTheFirstPassWhereThePredicateHolds) {
    bool open = false;
    // The coroutine reads its captures through the lambda object, so the lambda is kept in a
    // variable. A temporary would be gone when the routine resumes.
    auto body = [&]() -> Routine {
        co_await Until([&] { return open; });
        host->log.push_back("open@" + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(body());
    Frames(3);
    EXPECT_TRUE(host->log.empty());
    // Frames 1 to 3 found the predicate false, so frame 4 is the first that can resume the
    // routine.
    open = true;
    Frames(1);
    EXPECT_EQ(host->log, (std::vector<std::string>{"open@4"}));
}

TEST_F(RoutineTest, AtTimeScaleZeroScaledWaitsStandStillAndRealTimeGoesOn) {
    Time::SetTimeScale(0);
    host->StartRoutine(host->Waits(WaitKind::Scaled, 0.1f));
    host->StartRoutine(host->Waits(WaitKind::Realtime, 0.1f));
    host->StartRoutine(host->Waits(WaitKind::NextFrame, 0));
    host->StartRoutine(host->Waits(WaitKind::EndOfFrame, 0));
    host->StartRoutine(host->Waits(WaitKind::FixedStep, 0));
    Frames(60);
    // Real time, next frame and end of frame went on; the scaled wait and the fixed step did not.
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "begin"), 5);
    // Five begins and three ends.
    EXPECT_EQ(host->log.size(), 8u);
    Time::SetTimeScale(1);
    // Ten frames are about 0.17 s of scaled time, enough for both the 0.1 s wait and a fixed step.
    Frames(10);
    EXPECT_EQ(host->log.size(), 10u);
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerStopsRoutinesAndFreesTheirFrames) {
    host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    EXPECT_EQ(FrameGuard::alive, 2);
    Frames(2);
    host->gameObject()->SetActive(false);
    // Checked without a frame in between: deactivation frees the coroutines at once.
    EXPECT_EQ(FrameGuard::alive, 0);
    EXPECT_EQ(world.routineCount(), 0u);

    host->gameObject()->SetActive(true);
    host->StartRoutine(host->Forever());
    // One, not three: activating the object again does not bring back the routines that were
    // stopped.
    EXPECT_EQ(FrameGuard::alive, 1);
    Destroy(host->gameObject());
    // The destroy is deferred, so it takes a frame before the coroutine is freed.
    Frames(1);
    EXPECT_EQ(FrameGuard::alive, 0);
}

TEST_F(RoutineTest, StopRoutineAndStopAllRoutines) {
    RoutineId a = host->StartRoutine(host->Forever());
    host->StartRoutine(host->Forever());
    host->StopRoutine(a);
    EXPECT_EQ(FrameGuard::alive, 1);
    host->StopAllRoutines();
    EXPECT_EQ(FrameGuard::alive, 0);
    // A routine that stops its own owner's routines ends at its next wait, not in the middle.
    auto selfStop = [&]() -> Routine {
        FrameGuard guard;
        // The body is executing at this point, so its coroutine can't be destroyed under it. It
        // runs on to the co_await and is dropped there.
        host->StopAllRoutines();
        host->log.push_back("still running");
        co_await NextFrame();
        host->log.push_back("never");
    };
    host->StartRoutine(selfStop());
    Frames(2);
    EXPECT_EQ(host->log, (std::vector<std::string>{"still running"}));
    EXPECT_EQ(FrameGuard::alive, 0);
}

// Frame 1 resumes the child into its second wait and frame 2 ends it. The parent goes on in that
// same pass, so all four lines carry frame 2 and finishing a child costs no extra frame.
TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItToItsEnd) {
    host->StartRoutine(host->Parent());
    Frames(4);
    EXPECT_EQ(host->log,
              (std::vector<std::string>{"child done@2", "parent after 2@2", "child done@2", "parent after 0@2"}));
}

TEST_F(RoutineTest, ARoutineThatThrowsEndsAndIsLogged) {
    std::vector<std::string> errors;
    log::SetCapture([&](std::string_view line, bool isError) {
        if (isError) errors.emplace_back(line);
    });
    host->StartRoutine(host->Throws());
    // The first frame throws. The second shows that the routine is not resumed or reported again.
    Frames(2);
    log::SetCapture(nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("host: Host: a routine threw"), std::string::npos);
    EXPECT_NE(errors[0].find("bad routine"), std::string::npos);
    EXPECT_EQ(world.routineCount(), 0u);
}

TEST_F(RoutineTest, DelayedCallsRepeatCancelAndOutliveDeactivation) {
    int once = 0, repeats = 0;
    host->Invoke(
        "once", [&] { ++once; }, 0.5f);
    // The first call comes after 0.1 s, then one every 0.2 s.
    host->InvokeRepeating(
        "tick", [&] { ++repeats; }, 0.1f, 0.2f);
    EXPECT_TRUE(host->IsInvoking("tick"));
    host->gameObject()->SetActive(false);  // delayed calls go on while inactive
    Frames(60);                            // 1 s: once at 0.5; ticks at 0.1, 0.3, 0.5, 0.7, 0.9
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeats, 5);
    host->CancelInvoke("tick");
    // Without a name this asks for any pending call: "once" has already run and "tick" was
    // cancelled.
    EXPECT_FALSE(host->IsInvoking());
    Frames(60);
    EXPECT_EQ(repeats, 5);
    host->gameObject()->SetActive(true);
    host->Invoke(
        "late", [&] { ++once; }, 0.1f);
    Destroy(host->gameObject());
    // The object goes at the end of the first frame, well before the call is due at about the
    // sixth.
    Frames(30);
    EXPECT_EQ(once, 1) << "a destroyed owner's delayed calls never run";
}

TEST_F(RoutineTest, ARoutineCannotStartOnAnInactiveObject) {
    host->gameObject()->SetActive(false);
    log::SetEcho(false);
    // Id 0 means that nothing was started. The echo is off around the call because a refusal is
    // expected here.
    EXPECT_EQ(host->StartRoutine(host->Forever()), 0u);
    log::SetEcho(true);
    EXPECT_EQ(FrameGuard::alive, 0);
}

#pragma once
// Timed routines as C++20 coroutines. A routine is owned by a component (StartRoutine) and is
// resumed by the world's scheduler once its wait is over:
//
//     eng::Routine Door::Open() {
//         co_await eng::Wait(0.5f);          // scaled seconds: stands still at time scale 0
//         co_await eng::WaitRealtime(1.0f);  // real seconds
//         co_await eng::NextFrame();
//         co_await Slide();                  // another routine, run to its end
//     }
//
// A routine stops when its object is deactivated or destroyed, or by StopRoutine; its frame and
// locals are freed then. A wait begun in a frame is first checked in the next frame (EndOfFrame
// and NextFixedStep excepted), so every run takes the same path.

#include <cstdint>
#include <exception>
#include <functional>
#include "engine/core/Coroutine.h"

namespace eng {

/// Identifies a started routine; 0 is no routine.
using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, Scaled, Realtime, NextFrame, EndOfFrame, FixedStep, Until, Child };

/// What a suspended routine waits for.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;                 // Scaled / Realtime: the time to reach
    int64_t frame = 0;                // the frame in which the wait began
    std::function<bool()> predicate;  // Until
    RoutineId child = 0;              // Child
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = o.handle_;
            o.handle_ = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    /// Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }
    explicit operator bool() const { return static_cast<bool>(handle_); }

    // Awaiting a routine inside another runs it as a child under the same owner.
    bool await_ready() const noexcept { return !handle_; }
    /// Suspends the parent unless the child ran to its end at once.
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
struct UntilAwaiter {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits the given seconds of scaled time.
detail::WaitAwaiter Wait(float seconds);
/// Waits the given seconds of real time (goes on at time scale 0).
detail::WaitAwaiter WaitRealtime(float seconds);
/// Resumes in the next frame's routine pass.
detail::WaitAwaiter NextFrame();
/// Resumes at the end of this frame, after rendering.
detail::WaitAwaiter EndOfFrame();
/// Resumes in the next physics step, before the physics world steps.
detail::WaitAwaiter NextFixedStep();
/// Resumes in the first routine pass in which the predicate holds (at once when it already does).
detail::UntilAwaiter Until(std::function<bool()> predicate);

}  // namespace eng

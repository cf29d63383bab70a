/*
 * Builds the awaiters for co_await and, on suspension, writes what the coroutine waits for into
 * its promise. Awaiting a Routine instead hands its frame to the current world as a child of the
 * awaiting one.
 */
#include "engine/core/Routine.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {
namespace detail {

void WaitAwaiter::await_suspend(Routine::Handle h) {
    WaitState w = state;
    w.frame = Time::frameCount();
    // Up to here the field holds a length; the clock is added at suspension, not when Wait is
    // called: 0.5 at time 10 becomes 10.5.
    if (w.kind == WaitKind::Scaled) w.until += Time::timeAsDouble();
    if (w.kind == WaitKind::Realtime) w.until += Time::realtimeAsDouble();
    if (w.kind == WaitKind::FixedStep) w.until = Time::fixedTime();
    h.promise().wait = std::move(w);
}

// Reached only when await_ready found the predicate false; a true one goes on without suspending.
void UntilAwaiter::await_suspend(Routine::Handle h) {
    WaitState w;
    w.kind = WaitKind::Until;
    w.frame = Time::frameCount();
    w.predicate = std::move(predicate);
    h.promise().wait = std::move(w);
}

}  // namespace detail

detail::WaitAwaiter Wait(float seconds) {
    return {{WaitKind::Scaled, seconds}};
}
detail::WaitAwaiter WaitRealtime(float seconds) {
    return {{WaitKind::Realtime, seconds}};
}
detail::WaitAwaiter NextFrame() {
    return {{WaitKind::NextFrame}};
}
detail::WaitAwaiter EndOfFrame() {
    return {{WaitKind::EndOfFrame}};
}
detail::WaitAwaiter NextFixedStep() {
    return {{WaitKind::FixedStep}};
}
detail::UntilAwaiter Until(std::function<bool()> predicate) {
    return {std::move(predicate)};
}

bool Routine::await_suspend(Handle parent) {
    World* w = World::Current();
    ENG_ASSERT(w != nullptr, "a routine awaited outside a world");
    // Release gives up the frame, so this Routine's destructor no longer destroys it. A false
    // result resumes the parent at once.
    return w->StartChildRoutine(parent, Release());
}

}  // namespace eng

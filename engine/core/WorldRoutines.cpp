// The routine scheduler of World: coroutines and delayed calls, resumed in passes at fixed
// points of the frame. Entries are only appended during a frame and compacted at its end, so an
// index stays valid while hooks start and stop routines around it.

#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace eng {

// Ids start at 1 and are not reused, so 0 is free to mean "no parent" here and "not started" in
// StartRoutine. Appending may move the vector's storage: a reference to an entry held across this
// call dangles, while an index stays good.
RoutineId World::Register(Component* owner, Routine::Handle handle, RoutineId parent) {
    RoutineEntry e;
    e.handle = handle;
    e.owner = owner;
    e.id = nextRoutineId_++;
    e.parent = parent;
    routines_.push_back(std::move(e));
    return routines_.back().id;
}

RoutineId World::StartRoutine(Component* owner, Routine routine) {
    if (!routine) return 0;
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
        LogError(
            (owner && owner->gameObject() ? owner->gameObject()->Path() + ": " + owner->TypeName() : std::string("?")) +
            ": a routine cannot start while the object is inactive");
        return 0;
    }
    RoutineId id = Register(owner, routine.Release(), 0);
    // Runs the routine up to its first wait before returning, so the id handed back may already
    // belong to a finished routine.
    Resume(routines_.size() - 1);
    return id;
}

bool World::StartChildRoutine(Routine::Handle parent, Routine::Handle child) {
    size_t p = routines_.size();
    for (size_t i = 0; i < routines_.size(); ++i)
        if (!routines_[i].dead && routines_[i].handle == parent) p = i;
    ENG_ASSERT(p < routines_.size(), "a routine awaited by a coroutine the world does not run");
    RoutineId parentId = routines_[p].id;
    // Set before the child runs: IsDue answers false for Child, so no pass resumes the parent
    // while it waits. Only the child's end or stop moves it on.
    routines_[p].handle.promise().wait = WaitState{WaitKind::Child};
    // The child gets the parent's owner, so StopRoutinesOf reaches both.
    RoutineId childId = Register(routines_[p].owner, child, parentId);
    routines_[p].handle.promise().wait.child = childId;
    size_t c = routines_.size() - 1;
    Resume(c);
    // Ended already (or stopped): the parent goes on without suspending.
    return !routines_[c].dead;
}

void World::Resume(size_t index) {
    Routine::Handle h = routines_[index].handle;
    // While this is set, RunRoutines skips the entry and Stop only leaves a request, because a
    // coroutine frame must not be resumed again or destroyed while it executes.
    routines_[index].running = true;
    h.resume();
    RoutineEntry& e = routines_[index];  // the vector may have grown
    e.running = false;
    if (h.promise().error) {
        std::string what = "an unknown exception";
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {}
        std::string who = e.owner ? e.owner->gameObject()->Path() + ": " + e.owner->TypeName() : "?";
        LogError(who + ": a routine threw: " + what + "; the routine ends");
        Finish(index);
    } else if (h.done()) {
        Finish(index);
    } else if (e.stopRequested) {
        // The routine was stopped while it ran. It is suspended now and running is cleared, so
        // this call really destroys it.
        Stop(index);
    }
}

void World::Finish(size_t index) {
    RoutineEntry& e = routines_[index];
    if (e.dead) return;
    e.dead = true;
    if (e.handle) e.handle.destroy();
    e.handle = {};
    // Copied out because resuming the parent can append entries and invalidate e. The parent
    // continues right here, in the same pass as the child's end, and if it ends too, its own
    // Finish wakes the next one up.
    RoutineId parent = e.parent;
    if (!parent) return;
    size_t p = FindRoutine(parent);
    // A parent still running is inside its own await: it sees the child ended and goes on.
    if (p < routines_.size() && !routines_[p].running) Resume(p);
}

void World::Stop(size_t index) {
    RoutineEntry& e = routines_[index];
    if (e.dead) return;
    if (e.running) {
        e.stopRequested = true;  // ends when it next suspends
        return;
    }
    // Marked dead before the children are stopped, so their own Stop no longer finds this entry as
    // a parent to wake.
    e.dead = true;
    if (e.handle) e.handle.destroy();  // frees the frame and its locals
    e.handle = {};
    RoutineId id = e.id, parent = e.parent;
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].parent == id && !routines_[i].dead) Stop(i);
    // A parent whose child was stopped goes on in the next pass.
    size_t p = parent ? FindRoutine(parent) : routines_.size();
    if (p < routines_.size() && routines_[p].handle) {
        WaitState w;
        w.kind = WaitKind::NextFrame;
        // With the current frame as stamp, IsDue holds the parent back until the frame count has
        // grown: a child stopped in frame 40 lets its parent go on in frame 41 at the earliest.
        w.frame = Time::frameCount();
        routines_[p].handle.promise().wait = w;
    }
}

size_t World::FindRoutine(RoutineId id) const {
    for (size_t i = 0; i < routines_.size(); ++i)
        if (routines_[i].id == id && !routines_[i].dead) return i;
    // The size of the vector means "not found"; callers compare against it before indexing.
    return routines_.size();
}

void World::StopRoutine(RoutineId id) {
    size_t i = FindRoutine(id);
    // Delayed calls draw ids from the same counter but are left alone here; they end through
    // CancelDelayedCalls or StopRoutinesOf. An id that has already ended is ignored.
    if (i < routines_.size() && !routines_[i].delayedCall) Stop(i);
}

void World::StopRoutinesOf(Component* owner, bool withDelayedCalls) {
    for (size_t i = 0; i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.owner != owner || e.dead) continue;
        if (e.delayedCall && !withDelayedCalls) continue;
        if (e.delayedCall) {
            e.dead = true;
            // Releases what the callback captured now, although the entry itself stays until
            // compaction.
            e.fn = nullptr;
        } else {
            Stop(i);
        }
    }
}

void World::StartDelayedCall(Component* owner, std::string name, std::function<void()> fn, float delay, float rate) {
    RoutineEntry e;
    e.owner = owner;
    e.id = nextRoutineId_++;
    e.delayedCall = true;
    e.name = std::move(name);
    e.fn = std::move(fn);
    e.due = Time::timeAsDouble() + delay;
    e.rate = rate;
    // Even a delay of 0 waits for a later frame: asked for in frame 10, the call runs in frame 11
    // at the earliest.
    e.frame = Time::frameCount();
    routines_.push_back(std::move(e));
}

void World::CancelDelayedCalls(Component* owner, std::string_view name) {
    // An empty name matches all delayed calls of this owner.
    for (auto& e : routines_)
        if (e.delayedCall && !e.dead && e.owner == owner && (name.empty() || e.name == name)) {
            e.dead = true;
            e.fn = nullptr;
        }
}

bool World::HasDelayedCall(const Component* owner, std::string_view name) const {
    for (auto& e : routines_)
        if (e.delayedCall && !e.dead && e.owner == owner && (name.empty() || e.name == name)) return true;
    return false;
}

size_t World::routineCount() const {
    size_t n = 0;
    // Pending delayed calls count as well as coroutines.
    for (auto& e : routines_) n += e.dead ? 0 : 1;
    return n;
}

bool World::IsDue(const RoutineEntry& e, WaitKind pass) const {
    const WaitState& w = e.handle.promise().wait;
    int64_t frame = Time::frameCount();
    switch (pass) {
        // Strictly later: a wait whose until equals the current fixed time is held for a following
        // step.
        case WaitKind::FixedStep: return w.kind == WaitKind::FixedStep && Time::fixedTime() > w.until;
        case WaitKind::EndOfFrame: return w.kind == WaitKind::EndOfFrame;
        default: break;
    }
    // Keeps a wait begun in this frame from ending in the same frame, even when its time is
    // already up. The two passes above do not use this stamp.
    if (frame <= w.frame) return false;
    switch (w.kind) {
        case WaitKind::None:
        case WaitKind::NextFrame: return true;
        // The tolerance absorbs rounding in summed times. Ten steps of 0.1 add up to
        // 0.9999999999999999, which without it would miss a wait until 1.0 and cost another frame.
        case WaitKind::Scaled: return Time::timeAsDouble() + 1e-9 >= w.until;
        case WaitKind::Realtime: return Time::realtimeAsDouble() + 1e-9 >= w.until;
        case WaitKind::Until: {
            bool ready = false;
            // A predicate call that SafeCall reports as failed counts as not ready, so the routine
            // keeps waiting.
            if (!SafeCall(e.owner, "Until", [&] { ready = w.predicate(); })) return false;
            return ready;
        }
        default: return false;
    }
}

void World::RunRoutines(WaitKind pass) {
    // The count is taken once, so entries added during the pass are not visited in it; new
    // coroutines have already run to their first wait.
    for (size_t i = 0, n = routines_.size(); i < n; ++i) {
        RoutineEntry& e = routines_[i];
        if (e.dead || e.running) continue;
        if (e.delayedCall) {
            if (pass != WaitKind::NextFrame) continue;
            if (Time::frameCount() <= e.frame || Time::timeAsDouble() + 1e-9 < e.due) continue;
            Component* owner = e.owner;
            // Copied because the callback may add entries, which moves e, or cancel itself, which
            // clears e.fn.
            std::function<void()> fn = e.fn;
            if (e.rate > 0) {
                // Counts from the planned time, not from now, so late frames cause no drift: due
                // 1.0 with rate 0.5, run at 1.2, is next due at 1.5. After a long frame it still
                // runs once per pass and catches up over the following frames.
                e.due += e.rate;
            } else {
                // Retired before the call, so the callback no longer sees itself as pending and
                // can schedule the same name again.
                e.dead = true;
                e.fn = nullptr;
            }
            SafeCall(owner, "Invoke", fn);
            continue;
        }
        if (IsDue(e, pass)) Resume(i);
    }
}

void World::CompactRoutines() {
    // Shifts the indices, so it must not run while a pass or Resume holds one. Parent links
    // survive because they are ids.
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });
}

}  // namespace eng

/*
 * Runs a scene: it owns the object tree, switches objects on and off, calls component hooks and
 * drives the frame. Activate puts enabled components into lists, one for each frame hook they use,
 * and Frame walks those lists in a fixed order between system steps and routine passes. Leaving a
 * list only blanks the entry, so a hook may switch components off during a pass; CompactLive
 * closes the gaps late in the frame. Destroy merely queues, and FlushDestroyQueue does the
 * freeing. Since a hook can free objects, batches are held as Refs, which then read as empty.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Time.h"

namespace eng {

// Worlds stack: the newest becomes current and remembers the one before, which its destructor puts
// back.
World::World() : previous_(current_) {
    current_ = this;
}

World::~World() {
    // Every root goes through the normal destruction path, so hooks see a whole world.
    while (!roots_.empty()) DestroyImmediate(roots_.back().get());
    destroyQueue_.clear();
    for (auto& e : routines_)
        if (!e.dead && e.handle) e.handle.destroy();
    routines_.clear();
    // Systems go after the objects, so they still exist while the hooks of the destruction above
    // run.
    systems_.clear();
    if (current_ == this) current_ = previous_;
}

GameObject* World::CreateObject(std::string name, GameObject* parent) {
    ENG_ASSERT(!parent || parent->world_ == this, "parent of another world");
    std::unique_ptr<GameObject> object(new GameObject(this, std::move(name)));
    GameObject* raw = object.get();
    raw->parent_ = parent;
    raw->transform_->parent_ = parent ? parent->transform_ : nullptr;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    // Under an inactive parent the object stays inactive until Activate reaches it through that
    // parent.
    if (!parent || parent->activeInHierarchy_) Activate(raw);
    return raw;
}

// ---------------------------------------------------------------- activation

void World::Wake(Component* c) {
    if (c->awoken_) return;
    // Set before the call, so a hook that activates the object again cannot run Awake twice.
    c->awoken_ = true;
    SafeCall(c, "Awake", [c] { c->Awake(); });
}

// The component must not be in the list yet: a second entry would overwrite the recorded index,
// and Leave could then never blank the first.
void World::Join(int list, Component* c) {
    HookList& l = lists_[list];
    c->listIndex_[list] = static_cast<int>(l.items.size());
    l.items.push_back(c);
}

void World::Leave(int list, Component* c) {
    int& at = c->listIndex_[list];
    if (at < 0) return;
    // Blanked, not erased: a pass may be walking this list by index, and erasing would shift the
    // entries under it.
    lists_[list].items[at] = nullptr;
    lists_[list].holes++;
    at = -1;
}

// Closes the holes and keeps the order: [A, null, B] becomes [A, B], and B's recorded index goes
// from 2 to 1. Entries move, so this must not run while a pass is walking the list.
void World::Compact(int list) {
    HookList& l = lists_[list];
    if (l.holes == 0) return;
    size_t out = 0;
    for (Component* c : l.items) {
        if (!c) continue;
        c->listIndex_[list] = static_cast<int>(out);
        l.items[out++] = c;
    }
    l.items.resize(out);
    l.holes = 0;
}

// Counts the components in the list of one frame hook, without holes; a hook that has no such list
// gives 0.
size_t World::hookListSize(HookMask frameHook) const {
    for (int list = Component::FIXED_LIST; list < Component::LIST_COUNT; ++list)
        if (LIST_HOOK[list] == frameHook) return lists_[list].items.size() - lists_[list].holes;
    return 0;
}

// A component joins the start list only until its Start has run, so enabling it again later does
// not repeat Start.
void World::MakeLive(Component* c) {
    Join(Component::LIVE_LIST, c);
    if (!c->started_) Join(Component::START_LIST, c);
    for (int list = Component::FIXED_LIST; list < Component::LIST_COUNT; ++list)
        if (c->hooks_ & LIST_HOOK[list]) Join(list, c);
}

// Leaves the start list too: a component switched off before its Start is not started until it is
// live again.
void World::MakeDead(Component* c) {
    if (!c->IsLive()) return;
    for (int list = 0; list < Component::LIST_COUNT; ++list) Leave(list, c);
}

void World::CompactLive() {
    for (int list = 0; list < Component::LIST_COUNT; ++list) Compact(list);
}

void World::Activate(GameObject* root) {
    // Mark the whole batch live first, then run the hooks object by object in hierarchy order,
    // so every hook sees the batch as active. Refs guard against objects freed by a hook.
    std::vector<Ref<GameObject>> batch;
    // An object that is itself switched off ends the walk, so its whole subtree stays inactive.
    auto collect = [&](auto& self, GameObject* o) -> void {
        if (!o->activeSelf_ || o->activeInHierarchy_) return;
        o->activeInHierarchy_ = true;
        batch.emplace_back(o);
        for (auto& child : o->children_) self(self, child.get());
    };
    collect(collect, root);
    for (auto& ref : batch) {
        GameObject* o = ref.Get();
        for (size_t i = 0; o && o->activeInHierarchy_ && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (c == o->transform_) continue;
            Wake(c);
            // Awake may have freed or deactivated the object, so it is looked up again before
            // going on.
            o = ref.Get();
            if (!o || !o->activeInHierarchy_) break;
            // Awake may also have made the component live already, and a second MakeLive would
            // join the lists twice.
            if (c->enabled_ && !c->IsLive()) {
                MakeLive(c);
                SafeCall(c, "OnEnable", [c] { c->OnEnable(); });
            }
            o = ref.Get();
        }
    }
}

// Mirrors Activate: the whole batch is marked inactive first, then each component has its routines
// stopped and, if live, gets OnDisable. An object that a hook activates again drops out of the
// loop.
void World::Deactivate(GameObject* root) {
    std::vector<Ref<GameObject>> batch;
    auto collect = [&](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) return;
        o->activeInHierarchy_ = false;
        batch.emplace_back(o);
        for (auto& child : o->children_) self(self, child.get());
    };
    collect(collect, root);
    for (auto& ref : batch) {
        GameObject* o = ref.Get();
        for (size_t i = 0; o && !o->activeInHierarchy_ && i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            StopRoutinesOf(c, false);
            if (c->IsLive()) {
                // Taken out of the lists before the hook, so OnDisable already sees the component
                // as no longer live.
                MakeDead(c);
                SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
            }
            o = ref.Get();
        }
    }
}

// ---------------------------------------------------------------- destruction

void World::Destroy(GameObject* object) {
    // The flag keeps an object from being queued twice.
    if (!object || object->destroying_) return;
    object->destroying_ = true;
    destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component) {
    if (!component) return;
    // A component may be queued twice; once the first entry has freed it, the second Ref reads as
    // empty.
    destroyQueue_.emplace_back(component);
}

void World::FlushDestroyQueue() {
    while (!destroyQueue_.empty()) {
        std::vector<Ref<Object>> queue;
        // Hooks may queue more while this batch runs. Swapping keeps the loop below off a growing
        // vector, and the outer loop goes on until nothing new arrives.
        queue.swap(destroyQueue_);
        for (auto& ref : queue) {
            Object* o = ref.Get();
            if (auto* go = dynamic_cast<GameObject*>(o)) {
                DestroyImmediate(go);
            } else if (auto* c = dynamic_cast<Component*>(o)) {
                DestroyImmediate(c);
            }
        }
    }
}

// Runs OnDisable through Deactivate, then OnDestroy over the whole subtree, and only then frees
// the object, so parents and children still exist when they are told.
void World::DestroyImmediate(GameObject* object) {
    if (!object) return;
    Ref<GameObject> self(object);
    object->destroying_ = true;
    if (object->activeInHierarchy_) Deactivate(object);
    // Told in hierarchy order; only components that were created hear of their end.
    std::vector<Ref<Component>> told;
    auto collect = [&](auto& rec, GameObject* o) -> void {
        for (auto& c : o->components_) told.emplace_back(c.get());
        for (auto& child : o->children_) rec(rec, child.get());
    };
    collect(collect, object);
    for (auto& ref : told) {
        Component* c = ref.Get();
        if (!c) continue;
        StopRoutinesOf(c, true);
        if (c->awoken_ && c != c->gameObject_->transform_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
    object = self.Get();
    if (!object) return;  // a hook freed it already
    auto& list = object->SiblingList();
    auto it = std::find_if(list.begin(), list.end(), [object](auto& p) { return p.get() == object; });
    if (it == list.end()) return;
    // Moved out and erased from the list first, so the destructor runs when the siblings no longer
    // include this object.
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    owned.reset();
}

void World::DestroyImmediate(Component* c) {
    if (!c) return;
    GameObject* o = c->gameObject_;
    if (c == o->transform_) {
        LogError(o->Path() + ": a Transform cannot be destroyed on its own; destroy the object");
        return;
    }
    Ref<Component> self(c);
    if (c->IsLive()) {
        MakeDead(c);
        SafeCall(c, "OnDisable", [c] { c->OnDisable(); });
    }
    StopRoutinesOf(c, true);
    if (self && c->awoken_) SafeCall(c, "OnDestroy", [c] { c->OnDestroy(); });
    // If a hook freed the component, its object may be gone as well, so nothing of it is touched
    // after this.
    if (!self) return;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

void Destroy(GameObject* object) {
    if (object) object->world()->Destroy(object);
}
void Destroy(Component* component) {
    if (component) component->world()->Destroy(component);
}

// ---------------------------------------------------------------- lookups

GameObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    // Several roots may share a name: when the rest of the path is not found under one, the next
    // is tried. Only names are compared here, so inactive roots count.
    for (auto& r : roots_) {
        if (r->name_ != first) continue;
        if (slash == std::string_view::npos) return r.get();
        if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

// Lists matches parent before child. An inactive object is skipped with everything below it.
std::vector<GameObject*> World::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto walk = [&](auto& self, GameObject* o) -> void {
        if (!o->activeInHierarchy_) return;
        if (o->tag_ == tag) out.push_back(o);
        for (auto& c : o->children_) self(self, c.get());
    };
    for (auto& r : roots_) walk(walk, r.get());
    return out;
}

// ---------------------------------------------------------------- the frame

void World::ForEachSystem(void (System::*step)(World&)) {
    // By index: a system may install another one while the loop runs.
    for (size_t i = 0; i < systems_.size(); ++i) (systems_[i].get()->*step)(*this);
}

template <class Call>
void World::UpdatePass(int list, const char* hook, Call call) {
    // Components that join during the pass wait for the next one; those that leave are holes.
    std::vector<Component*>& items = lists_[list].items;
    // The size is taken once, and entries are read by index because a Join during a hook may
    // reallocate the vector.
    for (size_t i = 0, n = items.size(); i < n; ++i) {
        Component* c = items[i];
        // A component made live after this frame's StartPass is passed over until its Start has
        // run.
        if (c && c->started_) SafeCall(c, hook, [c, &call] { call(c); });
    }
}

void World::StartPass() {
    // Components made live during Start start in this same pass.
    HookList& pending = lists_[Component::START_LIST];
    // The size is read on every turn, so the loop also reaches components that join while it runs.
    for (size_t i = 0; i < pending.items.size(); ++i) {
        Component* c = pending.items[i];
        if (!c) continue;
        // Off the list and marked started before the call: if Start switches the component off and
        // on again, it does not join this list a second time.
        Leave(Component::START_LIST, c);
        c->started_ = true;
        SafeCall(c, "Start", [c] { c->Start(); });
    }
    pending.items.clear();
    pending.holes = 0;
}

void World::Frame(double realDelta) {
    // Code called by this frame (Camera::main, the physics queries) finds this world, even while
    // a newer world exists.
    struct CurrentForTheFrame {
        World* self;
        World* outer;
        ~CurrentForTheFrame() {
            // If a world created during the frame is current by now, it stays so.
            if (current_ == self) current_ = outer;
        }
    } scope{this, current_};
    current_ = this;
    Time::BeginFrame(realDelta);
    ForEachSystem(&System::OnInput);

    while (Time::TakeFixedStep()) {
        // Makes deltaTime() answer the fixed step; it is set back below so that Update reads the
        // frame's own delta.
        Time::SetInFixedStep(true);
        UpdatePass(Component::FIXED_LIST, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
        ForEachSystem(&System::OnFixedUpdate);
        // Before OnFixedStep, so a routine waiting on NextFixedStep acts ahead of the physics
        // step.
        RunRoutines(WaitKind::FixedStep);
        ForEachSystem(&System::OnFixedStep);
        Time::SetInFixedStep(false);
    }

    // Comes after the fixed steps, so a new component gets Start before its first Update, and its
    // first FixedUpdate in a later frame.
    StartPass();
    UpdatePass(Component::UPDATE_LIST, "Update", [](Component* c) { c->Update(); });
    RunRoutines(WaitKind::NextFrame);
    ForEachSystem(&System::OnAnimate);
    UpdatePass(Component::LATE_LIST, "LateUpdate", [](Component* c) { c->LateUpdate(); });
    ForEachSystem(&System::OnRender);
    RunRoutines(WaitKind::EndOfFrame);
    // Objects queued anywhere in the frame, even by end-of-frame routines, live until here.
    // Compacting follows, so the holes left by their destruction are closed in the same frame.
    FlushDestroyQueue();
    CompactLive();
    CompactRoutines();
    ForEachSystem(&System::OnFrameEnd);
}

// Walks the live list and not a hook list, without asking for started_, so a component can hear
// this before its Start. Components that join meanwhile are left out.
void World::SendApplicationFocus(bool hasFocus) {
    const std::vector<Component*>& live = lists_[Component::LIVE_LIST].items;
    for (size_t i = 0, n = live.size(); i < n; ++i)
        if (Component* c = live[i]; c && c->HasHook(hook::APPLICATION_FOCUS))
            SafeCall(c, "OnApplicationFocus", [c, hasFocus] { c->OnApplicationFocus(hasFocus); });
}

// Follows the same rules as the focus message: holes are skipped, and only components that declare
// the hook are called.
void World::SendApplicationPause(bool paused) {
    const std::vector<Component*>& live = lists_[Component::LIVE_LIST].items;
    for (size_t i = 0, n = live.size(); i < n; ++i)
        if (Component* c = live[i]; c && c->HasHook(hook::APPLICATION_PAUSE))
            SafeCall(c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
}

}  // namespace eng

#pragma once
// The running scene: owner of the root objects, of the live components and of the routines, and
// the one place where a frame runs. Windowed and headless runs take the same path:
//
//   1. input systems (pointer picking)      6. systems: tweens and animators
//   2. fixed steps: FixedUpdate and fixed    7. LateUpdate
//      tweens, routines waiting for the      8. systems: render
//      step, then systems (the physics       9. end-of-frame routines
//      step and its contacts)
//   3. Start for components new since the   10. the destroy queue: objects destroyed during the
//      last frame                               frame are disabled, told and freed
//   4. Update
//   5. routines and delayed calls whose wait is over
//
// Changes made during a pass join at the next defined point: a component enabled during Update
// starts in the next frame's Start pass; one disabled stops being called at once.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {

/// An engine service that takes part in the frame (physics, rendering, tweens, UI input).
class System {
public:
    virtual ~System() = default;
    virtual void OnInput(World&) {}        ///< step 1, before fixed steps
    virtual void OnFixedUpdate(World&) {}  ///< step 2, after FixedUpdate, before the step's systems
    virtual void OnFixedStep(World&) {}    ///< step 2, after FixedUpdate and step routines
    virtual void OnAnimate(World&) {}      ///< step 6
    virtual void OnRender(World&) {}       ///< step 8
    virtual void OnFrameEnd(World&) {}     ///< after the destroy queue
};

class World {
public:
    /// Makes a world and makes it the current one (the previous one comes back when it is gone).
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The world game code talks to: the one running its frame, else the newest one alive.
    static World* Current() { return current_; }

    /// A new active object, as a root or as the last child of parent. The pointer is valid for
    /// this call; keep a Ref to hold it.
    GameObject* CreateObject(std::string name, GameObject* parent = nullptr);
    /// Destroys the object (and its subtree) or component at the end of the frame.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    /// Destroys at once. For engine internals and tests; game code uses Destroy.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);
    /// Frees everything queued by Destroy now (the end of the frame does this too).
    void FlushDestroyQueue();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// A root by name, or a path from a root ("Canvas/Panel/Button"); active or not.
    GameObject* Find(std::string_view path) const;
    /// Every object with that tag, active ones only, in hierarchy order.
    std::vector<GameObject*> FindWithTag(std::string_view tag) const;

    /// Runs one frame that lasted realDelta seconds of real time; the world is the current one
    /// while it runs.
    void Frame(double realDelta);
    /// Sends focus and pause changes to every live component.
    void SendApplicationFocus(bool hasFocus);
    void SendApplicationPause(bool paused);

    template <class T, class... Args>
    T* AddSystem(Args&&... args) {
        systems_.push_back(std::make_unique<T>(std::forward<Args>(args)...));
        return static_cast<T*>(systems_.back().get());
    }
    template <class T>
    T* GetSystem() const {
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    // --- routines (components call these through their own methods) ---
    RoutineId StartRoutine(Component* owner, Routine routine);
    /// Runs child as a routine the running parent waits for; false when it ended at once.
    bool StartChildRoutine(Routine::Handle parent, Routine::Handle child);
    void StopRoutine(RoutineId id);
    /// Stops the owner's routines; delayed calls too when withDelayedCalls.
    void StopRoutinesOf(Component* owner, bool withDelayedCalls);
    void StartDelayedCall(Component* owner, std::string name, std::function<void()> fn, float delay, float rate);
    void CancelDelayedCalls(Component* owner, std::string_view name);
    bool HasDelayedCall(const Component* owner, std::string_view name) const;
    size_t routineCount() const;

    /// Components that are enabled on active objects, in the order they became live.
    size_t liveComponentCount() const {
        return lists_[Component::LIVE_LIST].items.size() - lists_[Component::LIVE_LIST].holes;
    }
    /// Live components whose class has that frame hook (hook::FIXED_UPDATE, UPDATE or LATE_UPDATE).
    size_t hookListSize(HookMask frameHook) const;

private:
    friend class GameObject;
    friend class Component;
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner = nullptr;  // cleared with the owner; the entry ends then
        RoutineId id = 0;
        RoutineId parent = 0;  // the routine waiting for this one
        bool delayedCall = false;
        std::string name;
        std::function<void()> fn;  // delayed calls
        double due = 0, rate = -1;
        int64_t frame = 0;  // delayed calls: the frame they were asked in
        bool running = false, dead = false, stopRequested = false;
    };

    // Activation and deactivation of a subtree (called by GameObject).
    void Activate(GameObject* root);
    void Deactivate(GameObject* root);
    void MakeLive(Component* c);
    void MakeDead(Component* c);
    void Wake(Component* c);
    void CompactLive();
    // A list of live components in the order they became live; leaving one leaves a hole,
    // closed at the end of the frame.
    struct HookList {
        std::vector<Component*> items;
        size_t holes = 0;
    };
    void Join(int list, Component* c);
    void Leave(int list, Component* c);
    void Compact(int list);
    void StartPass();
    template <class Call>
    void UpdatePass(int list, const char* hook, Call call);
    void ForEachSystem(void (System::*step)(World&));

    // Routine passes.
    bool IsDue(const RoutineEntry& e, WaitKind pass) const;
    void RunRoutines(WaitKind pass);
    void Resume(size_t index);
    void Finish(size_t index);
    void Stop(size_t index);
    RoutineId Register(Component* owner, Routine::Handle handle, RoutineId parent);
    size_t FindRoutine(RoutineId id) const;
    void CompactRoutines();

    std::vector<std::unique_ptr<GameObject>> roots_;
    HookList lists_[Component::LIST_COUNT];  // the live, those to start, then one per frame hook
    static constexpr HookMask LIST_HOOK[Component::LIST_COUNT] = {0, 0, hook::FIXED_UPDATE, hook::UPDATE,
                                                                  hook::LATE_UPDATE};
    std::vector<Ref<Object>> destroyQueue_;
    std::vector<RoutineEntry> routines_;
    RoutineId nextRoutineId_ = 1;
    std::vector<std::unique_ptr<System>> systems_;
    World* previous_ = nullptr;
    static inline World* current_ = nullptr;
};

/// Shorthands for game code: destroy through the object's own world.
void Destroy(GameObject* object);
void Destroy(Component* component);

}  // namespace eng

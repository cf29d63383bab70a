#pragma once
// The base of every behaviour attached to a scene object. The world calls the hooks below at
// fixed moments of the frame (see World.h for the order); all of them default to nothing.
// A hook that throws is caught by the world, logged with the object's path and the component's
// type, and the component is disabled: the game goes on.

#include <concepts>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace eng {

class GameObject;
class Transform;
class World;
class Collider2D;
struct Collision2D;

/// Declares a component class's data name once, first thing inside the class:
///
///     class SpriteRenderer : public Renderer {
///         ENG_CLASS(SpriteRenderer)
///     public: ...
///
/// Registry::Register<SpriteRenderer>() registers the class under that name and TypeName()
/// returns it. A derived class without its own ENG_CLASS keeps its C++ name in TypeName().
#define ENG_CLASS(NAME)                                                                               \
public:                                                                                               \
    using DataClass = NAME;                                                                           \
    static constexpr std::string_view DATA_NAME = #NAME;                                              \
    std::string TypeName() const override {                                                           \
        return typeid(*this) == typeid(NAME) ? std::string(DATA_NAME) : ::eng::Component::TypeName(); \
    }                                                                                                 \
                                                                                                      \
private:

/// The hooks a component class overrides, as bits. The world keeps its frame passes, the
/// physics its contact tracking and the pointer its notifications to the components whose
/// class has the hook; a class is known by its type (HooksOf), never by a flag it must set.
using HookMask = uint32_t;
namespace hook {
constexpr HookMask FIXED_UPDATE = 1u << 0, UPDATE = 1u << 1, LATE_UPDATE = 1u << 2;
constexpr HookMask APPLICATION_FOCUS = 1u << 3, APPLICATION_PAUSE = 1u << 4;
constexpr HookMask TRIGGER_ENTER = 1u << 5, TRIGGER_STAY = 1u << 6, TRIGGER_EXIT = 1u << 7;
constexpr HookMask COLLISION_ENTER = 1u << 8, COLLISION_STAY = 1u << 9, COLLISION_EXIT = 1u << 10;
constexpr HookMask MOUSE_DOWN = 1u << 11, MOUSE_DRAG = 1u << 12, MOUSE_UP = 1u << 13;
constexpr HookMask MOUSE_UP_AS_BUTTON = 1u << 14, MOUSE_ENTER = 1u << 15, MOUSE_EXIT = 1u << 16;
constexpr HookMask TRIGGER = TRIGGER_ENTER | TRIGGER_STAY | TRIGGER_EXIT;
constexpr HookMask COLLISION = COLLISION_ENTER | COLLISION_STAY | COLLISION_EXIT;
constexpr HookMask ALL = (1u << 17) - 1;
}  // namespace hook

class Component : public Object {
public:
    ~Component() override;

    // Components come from slabs of blocks of one size (up to 512 bytes), so the components and
    // transforms a frame walks lie side by side in the order they were made, not scattered among
    // names and vectors. Made and freed on the main thread only, like every object.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept {
        ::operator delete(block, align);
    }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const { return transform_; }
    World* world() const;

    bool enabled() const { return enabled_; }
    /// Enables or disables the component; runs OnEnable / OnDisable when the object is active.
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// The registered type name (or the C++ class name) for logs and data.
    virtual std::string TypeName() const;

    // --- routines and delayed calls (see Routine.h) ---
    /// Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    /// Calls fn after delay seconds of scaled time. Delayed calls go on while the object is
    /// inactive (as on the engine the game was designed on) and end when it is destroyed.
    void Invoke(std::string name, std::function<void()> fn, float delay);
    /// Calls fn after delay seconds, then every rate seconds.
    void InvokeRepeating(std::string name, std::function<void()> fn, float delay, float rate);
    /// Cancels the delayed calls of that name; every one when the name is empty.
    void CancelInvoke(std::string_view name = {});
    bool IsInvoking(std::string_view name = {}) const;

    // --- lifecycle hooks ---
    virtual void Awake() {}  ///< created: the first activation of the object only
    virtual void OnEnable() {}
    virtual void Start() {}  ///< once, before the first update, after the batch's Awake calls
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}  ///< only for components whose Awake ran
    virtual void OnApplicationFocus(bool hasFocus) {}
    virtual void OnApplicationPause(bool paused) {}

    // --- physics notifications, delivered after the step ---
    virtual void OnTriggerEnter2D(Collider2D* other) {}
    virtual void OnTriggerStay2D(Collider2D* other) {}
    virtual void OnTriggerExit2D(Collider2D* other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    // --- pointer notifications for the collider picked under the pointer ---
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
    virtual void OnMouseEnter() {}
    virtual void OnMouseExit() {}

    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    /// The hooks of this component's class (every hook for a class never seen by type).
    HookMask hooks() const { return hooks_; }
    bool HasHook(HookMask hook) const { return (hooks_ & hook) != 0; }

private:
    friend class GameObject;
    friend class World;
    // The world's lists this component is on: the live components, those it starts from and the
    // frame hooks'.
    enum { LIVE_LIST, START_LIST, FIXED_LIST, UPDATE_LIST, LATE_LIST, LIST_COUNT };
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;  // the object's, kept here for the hot paths
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool hooksKnown_ = false;
    HookMask hooks_ = hook::ALL;
    int listIndex_[LIST_COUNT] = {-1, -1, -1, -1, -1};  // place in each list, -1 when not on it
    bool IsLive() const { return listIndex_[LIVE_LIST] >= 0; }
};

namespace detail {
// A hook is overridden unless naming it on T still gives Component's own member. A name T
// hides or makes ambiguous counts as overridden: calling the empty default is harmless.
#define ENG_HOOK_IF_OVERRIDDEN(NAME, SIG, BIT) \
    ((requires {                               \
        { &T::NAME } -> std::same_as<SIG>;     \
    })                                         \
         ? 0u                                  \
         : (BIT))
template <class T>
constexpr HookMask HooksOf() {
    using Plain = void (Component::*)();
    using Flag = void (Component::*)(bool);
    using Other = void (Component::*)(Collider2D*);
    using Hit = void (Component::*)(const Collision2D&);
    return ENG_HOOK_IF_OVERRIDDEN(FixedUpdate, Plain, hook::FIXED_UPDATE) |
           ENG_HOOK_IF_OVERRIDDEN(Update, Plain, hook::UPDATE) |
           ENG_HOOK_IF_OVERRIDDEN(LateUpdate, Plain, hook::LATE_UPDATE) |
           ENG_HOOK_IF_OVERRIDDEN(OnApplicationFocus, Flag, hook::APPLICATION_FOCUS) |
           ENG_HOOK_IF_OVERRIDDEN(OnApplicationPause, Flag, hook::APPLICATION_PAUSE) |
           ENG_HOOK_IF_OVERRIDDEN(OnTriggerEnter2D, Other, hook::TRIGGER_ENTER) |
           ENG_HOOK_IF_OVERRIDDEN(OnTriggerStay2D, Other, hook::TRIGGER_STAY) |
           ENG_HOOK_IF_OVERRIDDEN(OnTriggerExit2D, Other, hook::TRIGGER_EXIT) |
           ENG_HOOK_IF_OVERRIDDEN(OnCollisionEnter2D, Hit, hook::COLLISION_ENTER) |
           ENG_HOOK_IF_OVERRIDDEN(OnCollisionStay2D, Hit, hook::COLLISION_STAY) |
           ENG_HOOK_IF_OVERRIDDEN(OnCollisionExit2D, Hit, hook::COLLISION_EXIT) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseDown, Plain, hook::MOUSE_DOWN) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseDrag, Plain, hook::MOUSE_DRAG) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseUp, Plain, hook::MOUSE_UP) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseUpAsButton, Plain, hook::MOUSE_UP_AS_BUTTON) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseEnter, Plain, hook::MOUSE_ENTER) |
           ENG_HOOK_IF_OVERRIDDEN(OnMouseExit, Plain, hook::MOUSE_EXIT);
}
#undef ENG_HOOK_IF_OVERRIDDEN
void RememberHooks(std::type_index type, HookMask hooks);
}  // namespace detail

/// The hooks class T overrides, worked out from its type.
template <class T>
constexpr HookMask HooksOf() {
    static_assert(std::is_base_of_v<Component, T>);
    return detail::HooksOf<T>();
}

/// Makes T's hooks known by its type, for components that arrive as a plain Component (data,
/// clones). AddComponent<T> and the registry do this; a class never seen gets every hook.
template <class T>
void RememberHooks() {
    detail::RememberHooks(typeid(T), HooksOf<T>());
}
/// The hooks remembered for a type, or every hook.
HookMask KnownHooks(std::type_index type);

/// Logs a hook that threw, with the object's path and the component's type, and disables the component.
void ReportHookError(Component* component, const char* hook, const char* what);

/// Calls one hook of a component, catching and logging what it throws and disabling it then.
/// Returns false when the hook threw.
template <class F>
bool SafeCall(Component* component, const char* hook, F&& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        ReportHookError(component, hook, e.what());
    } catch (...) {
        ReportHookError(component, hook, "an unknown exception");
    }
    return false;
}

}  // namespace eng

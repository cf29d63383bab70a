#pragma once
// The base of every behaviour attached to a scene object. The world calls the hooks below at
// fixed moments of the frame (see World.h for the order); all of them default to nothing.
// A hook that throws is caught by the world, logged with the object's path and the component's
// type, and the component is disabled: the game goes on.

#include <exception>
#include <functional>
#include <string>
#include <string_view>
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
#define ENG_CLASS(NAME)                                                                      \
public:                                                                                      \
    using DataClass = NAME;                                                                  \
    static constexpr std::string_view DATA_NAME = #NAME;                                     \
    std::string TypeName() const override {                                                  \
        return typeid(*this) == typeid(NAME) ? std::string(DATA_NAME) : ::eng::Component::TypeName(); \
    }                                                                                        \
                                                                                             \
private:

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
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

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    int liveIndex_ = -1;  // place in the world's list of live components, -1 when not live
};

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

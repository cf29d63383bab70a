#pragma once
// An ordered list of calls configured in data (onWin, onSet, a button's onClick): each names a
// target object, optionally a component type, a method and an optional argument. Invoking the
// list calls each in order. A target destroyed since loading is skipped with a log line; calls
// are bound when the file is loaded, so an unknown method or a wrong argument is a load error.
// Game code may also add plain callbacks at run time; those are not copied by a clone.

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "engine/data/MethodInfo.h"

namespace eng {

/// One bound call of an action list.
struct ActionCall {
    Ref<GameObject> target;
    /// The component the method is called on; empty for the object's own SetActive.
    Ref<Component> component;
    /// The component type as written in the data ("" when it was found by method name).
    std::string componentType;
    std::string method;
    ActionArg arg;
    /// The registered method; nullptr for the built-in GameObject.SetActive(bool).
    const MethodInfo* bound = nullptr;
};

class ActionList {
public:
    /// Calls every entry in order, then the run-time callbacks.
    void Invoke() const;
    /// No calls and no run-time callbacks: invoking does nothing.
    bool empty() const { return calls_.empty() && listeners_.empty(); }
    const std::vector<ActionCall>& calls() const { return calls_; }
    std::vector<ActionCall>& calls() { return calls_; }

    /// Binds and appends a call from code, with the rules a file follows. Returns "" on success,
    /// otherwise the reason it could not be bound (and nothing is appended).
    std::string Add(GameObject* target, std::string_view method, ActionArg arg = {},
                    std::string_view componentType = {});
    /// Adds a run-time callback, called after the configured entries.
    void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }

    /// Finds call.method on target and fills call.component and call.bound. accepted lists the
    /// argument kinds the given value could be, best first; it picks between methods of the same
    /// name. Returns "" or the reason it failed.
    static std::string Bind(ActionCall& call, GameObject* target, std::string_view componentType,
                            std::span<const ArgKind> accepted);

private:
    std::vector<ActionCall> calls_;
    std::vector<std::function<void()>> listeners_;
};

}  // namespace eng

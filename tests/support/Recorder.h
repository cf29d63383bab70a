#pragma once
// A test component that writes every lifecycle hook it sees into a shared journal, as
// "name.Hook", so tests can compare the order with a table.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace test {

using Journal = std::vector<std::string>;

class Recorder : public eng::Component {
public:
    Journal* journal = nullptr;
    std::string label;
    std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDisable;

    void Awake() override {
        Note("Awake");
        if (onAwake) onAwake(*this);
    }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override {
        Note("OnDisable");
        if (onDisable) onDisable(*this);
    }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "FocusLost"); }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }

    void Note(const char* hook) {
        if (journal) journal->push_back((label.empty() ? gameObject()->name() : label) + "." + hook);
    }
};

/// Adds a recorder that writes into journal; inactive objects stay quiet until activated.
inline Recorder* Record(eng::GameObject* o, Journal& journal, std::string label = {}) {
    auto r = std::make_unique<Recorder>();
    r->journal = &journal;
    r->label = std::move(label);
    return static_cast<Recorder*>(o->AddComponent(std::move(r)));
}

/// Only the entries of the given hook, in order.
inline Journal Only(const Journal& j, const std::string& hook) {
    Journal out;
    for (auto& e : j)
        if (e.size() > hook.size() && e.compare(e.size() - hook.size(), hook.size(), hook) == 0 &&
            e[e.size() - hook.size() - 1] == '.')
            out.push_back(e);
    return out;
}

/// The journal without the entries of the given hook.
inline Journal Without(const Journal& j, const std::string& hook) {
    Journal drop = Only(j, hook), out;
    for (auto& e : j)
        if (std::find(drop.begin(), drop.end(), e) == drop.end()) out.push_back(e);
    return out;
}

}  // namespace test

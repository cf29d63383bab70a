#pragma once
// A class-wide event of a screen ("the win screen closed"): listeners are added with their owner
// and are skipped, then dropped, once the owner is destroyed.

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class ScreenEvent {
public:
    /// Adds a listener; the id removes it again.
    int Add(const eng::Object* owner, std::function<void()> fn) {
        listeners_.push_back({++lastId_, eng::Ref<eng::Object>(const_cast<eng::Object*>(owner)), std::move(fn)});
        return lastId_;
    }
    void Remove(int id) {
        std::erase_if(listeners_, [&](const Listener& l) { return l.id == id; });
    }
    /// Calls every listener whose owner still exists, in the order they were added.
    void Raise() {
        std::erase_if(listeners_, [](const Listener& l) { return !l.owner; });
        auto copy = listeners_;  // a listener may add or remove listeners
        for (auto& l : copy)
            if (l.owner) l.fn();
    }
    size_t size() const { return listeners_.size(); }
    /// Whether a listener whose owner still exists would hear a Raise.
    bool HasListeners() const {
        for (const Listener& l : listeners_)
            if (l.owner) return true;
        return false;
    }

private:
    struct Listener {
        int id;
        eng::Ref<eng::Object> owner;
        std::function<void()> fn;
    };
    std::vector<Listener> listeners_;
    int lastId_ = 0;
};

}  // namespace game

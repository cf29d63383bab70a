#pragma once
// Where preferences live. A backend keeps a read view of every value it holds and changes that view
// only after the change is stored: a write that fails leaves the view as it was, so a read never
// reports a value the backend does not hold. Type checks, defaults and their log lines belong to the
// Prefs facade, so every backend behaves the same to the game.

#include <string_view>

#include <string>
#include <utility>
#include <vector>

#include "engine/store/PrefValue.h"

namespace eng {

class IPrefsBackend {
public:
    virtual ~IPrefsBackend() = default;
    /// The stored value of a key, or nullptr. The pointer is valid until the next write.
    virtual const PrefValue* Find(std::string_view key) const = 0;
    /// Stores a value (replacing any value and type the key had). False, with a logged reason, when
    /// it could not be stored; the view then still holds the previous value.
    virtual bool Set(std::string_view key, const PrefValue& value) = 0;
    /// Removes a key. False when the removal could not be stored (the key is then still there).
    virtual bool Delete(std::string_view key) = 0;
    /// Removes every key. False when that could not be stored (nothing is removed then).
    virtual bool DeleteAll() = 0;
    /// Stores several values as one write: all of them, or (false, logged) none. A store that
    /// cannot fail part-way may store them one by one.
    virtual bool SetAll(const std::vector<std::pair<std::string, PrefValue>>& values) {
        for (const auto& [key, value] : values)
            if (!Set(key, value)) return false;
        return true;
    }
};

}  // namespace eng

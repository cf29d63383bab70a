/*
 * Serves reads and writes from one table held by value, with no storage step that could fail;
 * deleting an absent key also returns true.
 */
#include "engine/store/MemoryPrefs.h"

namespace eng {

const PrefValue* MemoryPrefs::Find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

bool MemoryPrefs::Set(std::string_view key, const PrefValue& value) {
    auto it = values_.find(key);
    // Lookup works on the view; a std::string is built only for a new key.
    if (it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
    return true;
}

bool MemoryPrefs::Delete(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) values_.erase(it);
    return true;
}

bool MemoryPrefs::DeleteAll() {
    values_.clear();
    return true;
}

}  // namespace eng

#pragma once
// The map from the objects and components of a subtree being cloned to their copies. Copying a
// reference through it points the copy at the copied target when the target is inside the
// subtree, and leaves it on the original target otherwise.

#include <type_traits>
#include <unordered_map>

#include "engine/core/Ref.h"

namespace eng {

class CloneContext {
public:
    void Map(const Object* original, Object* copy) { map_[original] = copy; }
    /// The copy of original, or nullptr when it is not part of the cloned subtree.
    Object* Find(const Object* original) const {
        auto it = map_.find(original);
        return it == map_.end() ? nullptr : it->second;
    }
    void Reserve(size_t n) { map_.reserve(n); }

    template <class T>
    Ref<T> Remap(const Ref<T>& ref) const {
        T* target = ref.Get();
        if (!target) return {};
        const Object* original;
        if constexpr (std::is_base_of_v<Object, T>) {
            original = target;
        } else {
            original = dynamic_cast<const Object*>(target);
        }
        Object* copy = Find(original);
        if (!copy) return ref;
        if constexpr (std::is_base_of_v<Object, T>) {
            return Ref<T>(static_cast<T*>(copy));
        } else {
            return Ref<T>(dynamic_cast<T*>(copy));
        }
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

}  // namespace eng

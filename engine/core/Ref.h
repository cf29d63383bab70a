#pragma once
// Handles with generations. Every scene object and component is an eng::Object with a slot in
// one process-wide table; an eng::Ref<T> remembers the slot and the generation it saw. When the
// target is freed the slot's generation moves on, so every Ref to it reads as empty from then on.
// A Ref is the only way to hold an object or component across frames.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "engine/core/Assert.h"

namespace eng {

class Object;

/// A slot and a generation; the zero handle is never valid.
struct Handle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const Handle&) const = default;
};

/// The process-wide table of live objects.
class ObjectTable {
public:
    static Handle Register(Object* object);
    static void Release(Handle handle);
    static Object* Resolve(Handle handle) {
        if (handle.slot == 0 || handle.slot >= entries().size()) return nullptr;
        const Entry& e = entries()[handle.slot];
        return e.generation == handle.generation ? e.object : nullptr;
    }
    /// Number of live objects (for leak checks in tests).
    static size_t LiveCount();

private:
    struct Entry {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Entry>& entries();
    static std::vector<uint32_t>& freeSlots();
};

/// Base of everything a Ref can point at. Not copyable: an object has exactly one identity.
class Object {
public:
    Object() : handle_(ObjectTable::Register(this)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { ObjectTable::Release(handle_); }
    Handle handle() const { return handle_; }

private:
    Handle handle_;
};

/// A weak handle to an object or component of type T (or an interface a component implements).
template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) handle_ = AsObject(target)->handle();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    /// The target, or nullptr when it was never set or has been destroyed.
    T* Get() const {
        Object* o = ObjectTable::Resolve(handle_);
        if (!o) return nullptr;
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(o);
        } else {
            return dynamic_cast<T*>(o);
        }
    }
    T* operator->() const {
        T* t = Get();
        ENG_ASSERT(t != nullptr, "dereferenced an empty Ref");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() { handle_ = {}; }
    Handle handle() const { return handle_; }

private:
    static const Object* AsObject(const T* t) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return t;
        } else {
            const Object* o = dynamic_cast<const Object*>(t);
            ENG_ASSERT(o != nullptr, "Ref to something that is not an engine object");
            return o;
        }
    }
    Handle handle_;
};

}  // namespace eng

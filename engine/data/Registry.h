#pragma once
// The registry of component classes that data can name. One explicit list registers every class
// at start-up (eng::RegisterEngineClasses() for the engine, game::RegisterGameClasses() for the
// game); there are no self-registering statics.
//
//     eng::Registry::Register<SpriteRenderer>("SpriteRenderer");   // runs SpriteRenderer::Bind
//
// Registering the same class again under the same name does nothing, so tests may run the lists
// more than once. Lookups by class find derived classes through IsInstance.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/data/ClassBuilder.h"
#include "engine/data/ClassInfo.h"

namespace eng {

class Registry {
public:
    /// Registers T under name and runs T::Bind when T has one. Returns the class's entry.
    template <class T>
    static const ClassInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        std::unique_ptr<Component> (*create)() = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return AddAndBind<T>(std::move(name), create);
    }

    /// Registers a class that data may name and reference but never add (Transform).
    template <class T>
    static const ClassInfo& RegisterBuiltIn(std::string name) {
        return AddAndBind<T>(std::move(name), nullptr);
    }

    /// The class registered under that name, or nullptr.
    static const ClassInfo* Find(std::string_view name);
    /// The class registered for that C++ type, or nullptr.
    static const ClassInfo* Find(std::type_index type);
    /// The registered class of c's own type, or nullptr for an unregistered component.
    static const ClassInfo* Of(const Component* c);
    /// The registered name of c's class, or its C++ name when it is not registered.
    static std::string NameOf(const Component* c);
    /// Every registered name, in registration order.
    static std::vector<std::string> Names();
    /// Grows with every registration; caches built from the registry compare against it.
    static uint64_t generation();

private:
    // Binds T's fields only the first time, so running a registration list again is harmless.
    template <class T>
    static const ClassInfo& AddAndBind(std::string name, std::unique_ptr<Component> (*create)()) {
        bool isNew = false;
        ClassInfo& info = Add(
            std::move(name), typeid(T), create,
            [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }, isNew);
        if (isNew) {
            ClassBuilder<T> builder(info);
            if constexpr (requires { T::Bind(builder); }) T::Bind(builder);
        }
        return info;
    }

    static ClassInfo& Add(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                          bool (*isInstance)(const Component*), bool& isNew);
};

}  // namespace eng

#pragma once
// The registry of component classes that data can name. One explicit list registers every class
// at start-up (eng::RegisterEngineClasses() for the engine, game::RegisterGameClasses() for the
// game); there are no self-registering statics.
//
//     eng::Registry::Register<SpriteRenderer>();   // under its ENG_CLASS name; runs SpriteRenderer::Bind
//
// A class names itself once with ENG_CLASS (Component.h); Register<T>("Name") is the form for a
// class without one, and must agree with it when the class has one.
//
// A renamed class keeps its old name as an alias, so content written with it still loads:
//
//     eng::Registry::Alias<PullInSpot>("PoinCheckTT");
//
// Find reads both names; everything written out (saved and dumped scenes) uses the class's own.
//
// Registering the same class again under the same name does nothing, so tests may run the lists
// more than once. Lookups by class find derived classes through IsInstance.

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Assert.h"
#include "engine/data/ClassBuilder.h"
#include "engine/data/ClassInfo.h"

namespace eng {

/// True when T itself (not only a base of it) declares its data name with ENG_CLASS.
template <class T>
concept OwnDataName = std::is_same_v<typename T::DataClass, T>;
template <class T>
constexpr bool HAS_OWN_DATA_NAME = OwnDataName<T>;

class Registry {
public:
    /// Registers T under the name its ENG_CLASS declares; runs T::Bind when T has one.
    template <class T>
    static const ClassInfo& Register() {
        static_assert(HAS_OWN_DATA_NAME<T>, "write ENG_CLASS(ClassName) first inside the class, or pass the name");
        return Register<T>(std::string(T::DATA_NAME));
    }

    /// Registers T under name and runs T::Bind when T has one. Returns the class's entry.
    template <class T>
    static const ClassInfo& Register(std::string name) {
        static_assert(std::is_base_of_v<Component, T>, "only components are registered");
        if constexpr (HAS_OWN_DATA_NAME<T>) ENG_ASSERT(name == T::DATA_NAME, "registered name differs from ENG_CLASS");
        std::unique_ptr<Component> (*create)() = nullptr;
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        }
        return AddAndBind<T>(std::move(name), create);
    }

    /// Registers a class that data may name and reference but never add (Transform).
    template <class T>
    static const ClassInfo& RegisterBuiltIn() {
        static_assert(HAS_OWN_DATA_NAME<T>, "write ENG_CLASS(ClassName) first inside the class");
        return AddAndBind<T>(std::string(T::DATA_NAME), nullptr);
    }

    /// Data may name T by oldName too (T was renamed). T must be registered first.
    template <class T>
    static void Alias(std::string oldName) {
        const ClassInfo* info = Find(std::type_index(typeid(T)));
        ENG_ASSERT(info, "register a class before its alias");
        AddAlias(std::move(oldName), *info);
    }
    /// The class registered under that name or alias, or nullptr.
    static const ClassInfo* Find(std::string_view name);
    /// The current name of a class that oldName is an alias of; "" when it is none.
    static std::string RenamedTo(std::string_view oldName);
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
            std::move(name), typeid(T), create, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; },
            isNew);
        if (isNew) {
            RememberHooks<T>();  // what data adds as a plain Component keeps its class's hooks
            ClassBuilder<T> builder(info);
            if constexpr (requires { T::Bind(builder); }) T::Bind(builder);
        }
        return info;
    }

    static void AddAlias(std::string oldName, const ClassInfo& info);
    static ClassInfo& Add(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                          bool (*isInstance)(const Component*), bool& isNew);
};

}  // namespace eng

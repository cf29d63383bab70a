#pragma once
// What the registry knows of one component class: its name in files, its base class, how to
// make one, its configurable fields and the methods data may call. Filled by the class's
// Bind(ClassBuilder<T>&); fields and methods of registered bases are inherited.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/data/FieldInfo.h"
#include "engine/data/MethodInfo.h"

namespace eng {

class Component;

class ClassInfo {
public:
    ClassInfo(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
              bool (*isInstance)(const Component*))
        : name_(std::move(name)), type_(type), create_(create), isInstance_(isInstance) {}

    /// The type name in files ("SpriteRenderer").
    const std::string& name() const { return name_; }
    std::type_index type() const { return type_; }
    /// The registered base class, or nullptr.
    const ClassInfo* base() const;
    /// A new component of this class, or nullptr for abstract classes and built-in ones
    /// (Transform) that data cannot add.
    std::unique_ptr<Component> Create() const { return create_ ? create_() : nullptr; }
    bool creatable() const { return create_ != nullptr; }
    /// True when c is of this class or derives from it.
    bool IsInstance(const Component* c) const { return isInstance_(c); }
    /// True when this class is other or derives from it (through registered bases).
    bool IsA(const ClassInfo* other) const;

    /// Every field, the bases' first; a field redeclared by a derived class replaces the base's.
    const std::vector<const FieldInfo*>& Fields() const;
    const FieldInfo* FindField(std::string_view name) const;
    std::vector<std::string> FieldNames() const;
    /// The callable methods of that name, this class's before its bases'.
    std::vector<const MethodInfo*> FindMethods(std::string_view name) const;
    /// The first callable method of that name taking that kind of argument, or nullptr.
    const MethodInfo* FindMethod(std::string_view name, ArgKind arg) const;
    std::vector<std::string> MethodNames() const;

    // --- filled by ClassBuilder ---
    void SetBase(std::type_index base) { base_ = base; }
    void AddField(std::unique_ptr<FieldInfo> field);
    void AddMethod(std::unique_ptr<MethodInfo> method);

private:
    std::string name_;
    std::type_index type_;
    std::type_index base_ = typeid(void);
    std::unique_ptr<Component> (*create_)();
    bool (*isInstance_)(const Component*);
    std::vector<std::unique_ptr<FieldInfo>> fields_;
    std::vector<std::unique_ptr<MethodInfo>> methods_;
    mutable std::vector<const FieldInfo*> allFields_;
    mutable uint64_t allFieldsGeneration_ = 0;
};

}  // namespace eng

/*
 * Answers questions about a component class by walking from it up through its registered bases.
 * Methods are searched along that chain on each call, so a derived class's come first, while
 * fields are merged into one cached list that keeps the bases' order. The base is stored only as a
 * type index and resolved through the Registry at each use, which is what lets classes register in
 * either order.
 */
#include "engine/data/ClassInfo.h"

#include <algorithm>

#include "engine/data/Registry.h"

namespace eng {

const ClassInfo* ClassInfo::base() const {
    // typeid(void) is what base_ holds until SetBase is called, so it marks a class that declared
    // no base.
    if (base_ == typeid(void)) return nullptr;
    return Registry::Find(base_);
}

bool ClassInfo::IsA(const ClassInfo* other) const {
    for (const ClassInfo* c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

const std::vector<const FieldInfo*>& ClassInfo::Fields() const {
    // Bases may be registered after their derived classes, so the merged list is rebuilt
    // whenever the registry has grown since it was made.
    if (allFieldsGeneration_ != Registry::generation()) {
        allFields_.clear();
        // Asking the base for its Fields() first brings its own cache up to date, and so on up the
        // chain.
        if (const ClassInfo* b = base()) allFields_ = b->Fields();
        for (auto& f : fields_) {
            auto same = std::find_if(allFields_.begin(), allFields_.end(),
                                     [&](const FieldInfo* g) { return g->name() == f->name(); });
            // A redeclared field takes over the base's slot: base fields a, b and own fields b, c
            // give a, b, c, with b from this class.
            if (same != allFields_.end()) {
                *same = f.get();
            } else {
                allFields_.push_back(f.get());
            }
        }
        allFieldsGeneration_ = Registry::generation();
    }
    return allFields_;
}

const FieldInfo* ClassInfo::FindField(std::string_view name) const {
    for (const FieldInfo* f : Fields())
        if (f->name() == name) return f;
    return nullptr;
}

std::vector<std::string> ClassInfo::FieldNames() const {
    std::vector<std::string> out;
    for (const FieldInfo* f : Fields()) out.push_back(f->name());
    return out;
}

std::vector<const MethodInfo*> ClassInfo::FindMethods(std::string_view name) const {
    std::vector<const MethodInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base())
        for (auto& m : c->methods_)
            if (m->name == name) out.push_back(m.get());
    return out;
}

const MethodInfo* ClassInfo::FindMethod(std::string_view name, ArgKind arg) const {
    for (const ClassInfo* c = this; c; c = c->base())
        for (auto& m : c->methods_)
            if (m->arg == arg && m->name == name) return m.get();
    return nullptr;
}

std::vector<std::string> ClassInfo::MethodNames() const {
    std::vector<std::string> out;
    for (const ClassInfo* c = this; c; c = c->base())
        for (auto& m : c->methods_)
            if (std::find(out.begin(), out.end(), m->name) == out.end()) out.push_back(m->name);
    return out;
}

void ClassInfo::AddField(std::unique_ptr<FieldInfo> field) {
    auto same = std::find_if(fields_.begin(), fields_.end(), [&](auto& f) { return f->name() == field->name(); });
    if (same != fields_.end()) {
        *same = std::move(field);
    } else {
        fields_.push_back(std::move(field));
    }
}

void ClassInfo::AddMethod(std::unique_ptr<MethodInfo> method) {
    // Unlike fields, methods of the same name are all kept, so overloads can coexist and
    // FindMethod can tell them apart by argument kind.
    methods_.push_back(std::move(method));
}

}  // namespace eng

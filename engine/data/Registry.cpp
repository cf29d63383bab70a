/*
 * Holds the tables behind the component registry, where a class entry is found by name, by C++
 * type or by an alias. Add creates the entries and the lookups read the same tables. A new entry
 * or alias raises the generation number, which tells caches built from the registry that they are
 * out of date.
 */
#include "engine/data/Registry.h"

#include <map>
#include <unordered_map>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace eng {

namespace {
// classes owns the entries and the maps only point at them. Each entry has its own allocation, so
// those pointers stay valid when the vector grows.
struct Tables {
    std::vector<std::unique_ptr<ClassInfo>> classes;
    std::map<std::string, ClassInfo*, std::less<>> byName;
    std::unordered_map<std::type_index, ClassInfo*> byType;
    std::map<std::string, const ClassInfo*, std::less<>> aliases;
    uint64_t generation = 1;
};
Tables& T() {
    // Built on the first call, so the tables exist however early a registration runs.
    static Tables tables;
    return tables;
}
}  // namespace

ClassInfo& Registry::Add(std::string name, std::type_index type, std::unique_ptr<Component> (*create)(),
                         bool (*isInstance)(const Component*), bool& isNew) {
    Tables& t = T();
    auto byName = t.byName.find(name);
    if (byName != t.byName.end()) {
        ENG_ASSERT(byName->second->type() == type, "two classes registered under one name");
        // Tells AddAndBind to skip binding, so a repeated registration does not add the fields
        // twice.
        isNew = false;
        return *byName->second;
    }
    ENG_ASSERT(!t.byType.count(type), "one class registered under two names");
    t.classes.push_back(std::make_unique<ClassInfo>(name, type, create, isInstance));
    ClassInfo* info = t.classes.back().get();
    t.byName.emplace(std::move(name), info);
    t.byType.emplace(type, info);
    ++t.generation;
    isNew = true;
    return *info;
}

void Registry::AddAlias(std::string oldName, const ClassInfo& info) {
    Tables& t = T();
    ENG_ASSERT(!t.byName.count(oldName), "an alias names a registered class");
    // emplace leaves an existing alias untouched, so it->second shows which class holds the name.
    // Repeating the same pair passes the assert and does not raise the generation.
    auto [it, added] = t.aliases.emplace(std::move(oldName), &info);
    ENG_ASSERT(it->second == &info, "one alias for two classes");
    if (added) ++t.generation;
}

const ClassInfo* Registry::Find(std::string_view name) {
    Tables& t = T();
    // Registered names are searched before aliases.
    auto it = t.byName.find(name);
    if (it != t.byName.end()) return it->second;
    auto alias = t.aliases.find(name);
    return alias == t.aliases.end() ? nullptr : alias->second;
}

std::string Registry::RenamedTo(std::string_view oldName) {
    auto alias = T().aliases.find(oldName);
    return alias == T().aliases.end() ? std::string() : alias->second->name();
}

const ClassInfo* Registry::Find(std::type_index type) {
    auto it = T().byType.find(type);
    return it == T().byType.end() ? nullptr : it->second;
}

const ClassInfo* Registry::Of(const Component* c) {
    // typeid on the object gives its most derived type, so an unregistered subclass yields nullptr
    // and not the entry of its base.
    return c ? Find(typeid(*c)) : nullptr;
}

std::string Registry::NameOf(const Component* c) {
    const ClassInfo* info = Of(c);
    return info ? info->name() : c->TypeName();
}

std::vector<std::string> Registry::Names() {
    std::vector<std::string> out;
    for (auto& c : T().classes) out.push_back(c->name());
    return out;
}

uint64_t Registry::generation() {
    return T().generation;
}

}  // namespace eng

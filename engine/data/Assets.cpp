/*
 * Holds one process-wide table from a C++ type to its kind name and type-erased resolver. The
 * header's templates pass typeid(T) both when storing and when looking up, and that shared key is
 * what makes casting the void pointer back to T correct. Resolving finds the entry, runs its
 * resolver and turns a null result into an error text.
 */
#include "engine/data/Assets.h"

#include <map>

namespace eng {

namespace {
struct Kind {
    std::string name;
    std::function<std::shared_ptr<void>(const std::string&, std::string&)> resolve;
};
std::map<std::type_index, Kind>& KindTable() {
    static std::map<std::type_index, Kind> table;
    return table;
}
}  // namespace

void Assets::Add(std::type_index type, std::string kind, AnyResolver resolver) {
    KindTable()[type] = Kind{std::move(kind), std::move(resolver)};
}

void Assets::Remove(std::type_index type) {
    KindTable().erase(type);
}

std::shared_ptr<void> Assets::ResolveAny(std::type_index type, const std::string& name, std::string& error) {
    auto it = KindTable().find(type);
    if (it == KindTable().end()) {
        error = "this kind of asset is not registered (known kinds: ";
        bool first = true;
        for (const std::string& k : Kinds()) {
            error += (first ? "" : ", ") + k;
            first = false;
        }
        error += ")";
        return nullptr;
    }
    std::string why;
    std::shared_ptr<void> asset = it->second.resolve(name, why);
    // The resolver's own reason wins. If it gave none, kind "sprite" and name "key" yield: no
    // sprite named "key".
    if (!asset) error = why.empty() ? "no " + it->second.name + " named \"" + name + "\"" : why;
    return asset;
}

std::string Assets::KindName(std::type_index type) {
    auto it = KindTable().find(type);
    return it == KindTable().end() ? std::string() : it->second.name;
}

std::vector<std::string> Assets::Kinds() {
    std::vector<std::string> out;
    for (auto& [type, kind] : KindTable()) out.push_back(kind.name);
    return out;
}

}  // namespace eng

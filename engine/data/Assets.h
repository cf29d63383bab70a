#pragma once
// The asset kinds that data may name. Each area registers its kind once at start-up with a
// resolver from the name written in a file to the loaded asset:
//
//     eng::Assets::RegisterKind<Sprite>("sprite",
//         [](const std::string& name, std::string& error) -> std::shared_ptr<Sprite> {
//             auto s = SpriteCache::Load(name);          // "emoji:🔑", "shape:circle", ...
//             if (!s) error = "no such sprite";          // becomes a load error at the field
//             return s;
//         });
//
// After that any field of type eng::AssetRef<Sprite> (or a list of them) loads from text. The
// resolver runs while a file is read, so a bad name is a load error with its file and pointer.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace eng {

class Assets {
public:
    template <class T>
    using Resolver = std::function<std::shared_ptr<T>(const std::string& name, std::string& error)>;

    /// Registers (or replaces) the kind for assets of type T.
    template <class T>
    static void RegisterKind(std::string kind, Resolver<T> resolver) {
        Add(typeid(T), std::move(kind), [resolver = std::move(resolver)](const std::string& name, std::string& error) {
            return std::static_pointer_cast<void>(resolver(name, error));
        });
    }

    /// Resolves a name to an asset of type T; on failure returns nullptr and sets error.
    template <class T>
    static std::shared_ptr<T> Resolve(const std::string& name, std::string& error) {
        return std::static_pointer_cast<T>(ResolveAny(typeid(T), name, error));
    }

    /// The kind name registered for T ("sprite"), or "" when none is.
    template <class T>
    static std::string KindOf() {
        return KindName(typeid(T));
    }

    /// Every registered kind name, for messages.
    static std::vector<std::string> Kinds();
    /// Forgets the kind of T (tests use this to check the unregistered case).
    template <class T>
    static void UnregisterKind() {
        Remove(typeid(T));
    }

private:
    using AnyResolver = std::function<std::shared_ptr<void>(const std::string&, std::string&)>;
    static void Add(std::type_index type, std::string kind, AnyResolver resolver);
    static void Remove(std::type_index type);
    static std::shared_ptr<void> ResolveAny(std::type_index type, const std::string& name, std::string& error);
    static std::string KindName(std::type_index type);
};

}  // namespace eng

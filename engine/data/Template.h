#pragma once
// A prefab file as an asset: the parsed file, instantiated afresh wherever a field names it
// ("prefab": "prefabs/ball" in a field of type eng::AssetRef<eng::Template>). Templates are
// immutable and shared; they hold no scene objects, so their lifetime never matters to a scene.

#include <memory>
#include <string>

namespace eng {

class GameObject;
class JsonDocument;

class Template {
public:
    /// Reads and parses relPath under the content folder ("prefabs/ball"; ".json" optional).
    /// Parsed files are kept, so naming a template many times reads it once.
    static std::shared_ptr<Template> Load(const std::string& relPath, std::string& error);
    /// Forgets the parsed files (for tools that change content while running).
    static void ClearCache();

    /// The name as written in data ("prefabs/ball").
    const std::string& path() const { return path_; }
    /// Builds a new copy under parent (a world root when nullptr); faults are logged and skipped.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

private:
    std::string path_;
    std::string file_;
    std::shared_ptr<const JsonDocument> doc_;
};

}  // namespace eng

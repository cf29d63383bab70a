#pragma once
// The settings of a GameObject itself (name, tag, layer, active, transform, ...) as they appear in
// a file. This one list is what the loader reads, what Instantiate copies and what SceneDump
// writes, so a new object setting is added here once and all three follow. The keys that give a
// file its shape ("components", "children", "use") are not settings and are handled by the loader.

#include <string>
#include <vector>

#include "engine/data/ReadContext.h"

namespace eng {

class GameObject;

struct ObjectKey {
    /// The key in a file ("position").
    const char* name;
    /// Its short form in SceneDump's text picture ("pos"); a flag shows the label alone.
    const char* label;
    /// Reads the value into obj; faults go to ctx and leave obj as it was.
    void (*read)(const JsonValue& value, GameObject* obj, ReadContext& ctx);
    /// The value as a file writes it, or null while it has its default (and need not be written).
    Json (*write)(const GameObject* obj);
    /// Gives to the value that from has.
    void (*copy)(const GameObject* from, GameObject* to);
};

/// Every object setting, in the order a dump writes them.
const std::vector<ObjectKey>& ObjectKeys();
/// The setting named key, or nullptr.
const ObjectKey* FindObjectKey(std::string_view key);

}  // namespace eng

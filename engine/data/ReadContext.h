#pragma once
// What a field reader sees while it reads one value from a file: where it is (file and JSON
// pointer, for errors), the object that "@" references start from, and the error list to add to.
// Readers report and return false; they never throw.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/JsonValue.h"
#include "engine/data/LoadError.h"

namespace eng {

class GameObject;
class Component;
class ClassInfo;

/// The JSON type of writers (dumps, saved files); files are read as JsonValue.
using Json = nlohmann::json;

class ReadContext {
public:
    /// file must outlive the context; base is the JSON pointer of the value being read.
    ReadContext(const std::string& file, std::string_view base, GameObject* root, std::vector<LoadError>* errors)
        : file_(&file), base_(base), root_(root), errors_(errors) {}

    const std::string& file() const { return *file_; }
    /// Where faults go, for readers that report through a list of their own.
    std::vector<LoadError>* errors() const { return errors_; }
    /// The JSON pointer of the current value (built on demand: reading without faults never needs it).
    std::string pointer() const;
    /// The root of the file being read; "@" names it.
    GameObject* root() const { return root_; }
    void SetRoot(GameObject* root) { root_ = root; }

    /// Steps into a key or an index of the current value, until the matching Pop. The key's text
    /// must outlive the step (keys of the document being read do).
    void Push(std::string_view key) { tokens_.push_back(Token{key, 0, false}); }
    void Push(size_t index) { tokens_.push_back(Token{{}, index, true}); }
    void Pop() {
        if (!tokens_.empty()) tokens_.pop_back();
    }

    /// Records an error at the current pointer.
    void Error(std::string reason);
    /// Records an error at a key below the current pointer.
    void ErrorAt(std::string_view key, std::string reason);
    size_t errorCount() const { return errors_ ? errors_->size() : 0; }

    /// Splits "@path" or "@path:Type" into its path and type; false (with an error) when the
    /// value is not a reference string.
    bool ParseReference(const JsonValue& value, std::string& path, std::string& type);
    /// The object a reference path names, from the file's root; nullptr with an error (naming
    /// the nearest child) when there is none.
    GameObject* FindObject(const std::string& path);
    /// The first component on object that fits: of the named class when type is given, and
    /// passing fits. nullptr with an error when there is none.
    Component* FindComponent(GameObject* object, const std::string& path, const std::string& type,
                             bool (*fits)(const Component*), std::string_view wanted);

    /// A short form of a value for messages: "\"three\"", "[1,2]", "an object".
    static std::string Describe(const JsonValue& value);

private:
    struct Token {
        std::string_view key;
        size_t index;
        bool isIndex;
    };
    const std::string* file_;
    std::string_view base_;
    std::vector<Token> tokens_;
    GameObject* root_;
    std::vector<LoadError>* errors_;
};

/// Escapes one JSON pointer token ("a/b" → "a~1b").
std::string PointerToken(std::string_view key);

}  // namespace eng

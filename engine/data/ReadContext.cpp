/*
 * Turns a reader's position inside a JSON document into error entries, and resolves "@" references
 * against the tree under the root. Push and Pop keep a stack of tokens, which is joined onto the
 * base pointer only when an error is recorded. A reference is resolved in steps: ParseReference
 * splits the text, FindObject walks the path down from the root, and FindComponent picks a
 * component on the object found. A step that fails adds its own error before it returns false or
 * nullptr, so its caller need not report the fault again.
 */
#include "engine/data/ReadContext.h"

#include <cctype>

#include "engine/core/GameObject.h"
#include "engine/data/NameSuggest.h"
#include "engine/data/Registry.h"

namespace eng {

// Each character is replaced in a single pass, so the '~' of a new "~1" is not escaped again:
// "a/b~c" becomes "a~1b~0c".
std::string PointerToken(std::string_view key) {
    std::string out;
    out.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            out += "~0";
        } else if (c == '/') {
            out += "~1";
        } else {
            out += c;
        }
    }
    return out;
}

std::string ReadContext::pointer() const {
    std::string out(base_);
    for (const Token& t : tokens_) {
        out += '/';
        out += t.isIndex ? std::to_string(t.index) : PointerToken(t.key);
    }
    return out;
}

void ReadContext::Error(std::string reason) {
    // Without an error list the fault is dropped and the pointer is not built at all.
    if (errors_) errors_->push_back(LoadError{*file_, pointer(), std::move(reason)});
}

void ReadContext::ErrorAt(std::string_view key, std::string reason) {
    Push(key);
    Error(std::move(reason));
    Pop();
}

std::string ReadContext::Describe(const JsonValue& value) {
    switch (value.type()) {
        case JsonValue::Type::String: {
            std::string_view s = value.AsString();
            return "\"" + std::string(s.size() > 40 ? s.substr(0, 40) : s) + (s.size() > 40 ? "..." : "") + "\"";
        }
        case JsonValue::Type::Array: return "a list";
        case JsonValue::Type::Object: return "an object";
        case JsonValue::Type::Null: return "null";
        default: return value.Dump();
    }
}

namespace {
bool IsTypeName(std::string_view s) {
    // The casts matter: the <cctype> functions are undefined for the negative values a plain char
    // can hold.
    if (s.empty() || !(std::isalpha(static_cast<unsigned char>(s[0])) || s[0] == '_')) return false;
    for (char c : s)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}
}  // namespace

bool ReadContext::ParseReference(const JsonValue& value, std::string& path, std::string& type) {
    // substr(0, 1) is valid on an empty string too, so "" ends up in this error.
    if (!value.is_string() || value.AsString().substr(0, 1) != "@") {
        Error("expected a reference \"@path\" or \"@path:Type\", got " + Describe(value));
        return false;
    }
    std::string_view text = value.AsString();
    text.remove_prefix(1);
    size_t colon = text.rfind(':');
    // Only the last colon can start a type, and only when a type name follows it. "@A:B:Image"
    // gives the path "A:B" and the type "Image", while "@Door:2" stays a path as a whole because a
    // type name cannot begin with a digit.
    if (colon != std::string_view::npos && IsTypeName(text.substr(colon + 1))) {
        type = std::string(text.substr(colon + 1));
        text = text.substr(0, colon);
    } else {
        type.clear();
    }
    path = std::string(text);
    return true;
}

GameObject* ReadContext::FindObject(const std::string& path) {
    if (!root_) {
        Error("reference \"@" + path + "\" has no root object to start from");
        return nullptr;
    }
    GameObject* at = root_;
    std::string_view rest = path;
    std::string walked;
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
        // Empty steps are skipped, so "/a//b" finds the same object as "a/b", and an empty path
        // returns the root.
        if (part.empty()) continue;
        GameObject* next = at->FindChild(part);
        if (!next) {
            std::vector<std::string> names;
            for (int i = 0; i < at->childCount(); ++i) names.push_back(at->GetChild(i)->name());
            Error("no object \"@" + path + "\": \"@" + walked + "\" has no child \"" + std::string(part) + "\"" +
                  SuggestName(part, names));
            return nullptr;
        }
        // Holds the steps that did resolve, so a failure at c in "a/b/c" can name "@a/b" as the
        // object that lacks the child.
        walked += (walked.empty() ? "" : "/") + std::string(part);
        at = next;
    }
    return at;
}

Component* ReadContext::FindComponent(GameObject* object, const std::string& path, const std::string& type,
                                      bool (*fits)(const Component*), std::string_view wanted) {
    const ClassInfo* info = nullptr;
    if (!type.empty()) {
        info = Registry::Find(type);
        if (!info) {
            Error("unknown component type \"" + type + "\" in \"@" + path + ":" + type + "\"" +
                  SuggestName(type, Registry::Names()));
            return nullptr;
        }
    }
    std::string present;
    for (auto& c : object->components()) {
        // IsInstance also accepts classes derived from the named one. Components that do not match
        // are collected for the error text.
        if ((!info || info->IsInstance(c.get())) && fits(c.get())) return c.get();
        present += (present.empty() ? "" : ", ") + Registry::NameOf(c.get());
    }
    if (info) {
        Error("\"@" + path + "\" has no " + type + " that is a " + std::string(wanted) + " (it has " + present + ")");
    } else {
        Error("\"@" + path + "\" has no component that is a " + std::string(wanted) + " (it has " + present + ")");
    }
    return nullptr;
}

}  // namespace eng

#include "engine/data/Localization.h"

#include <map>
#include <set>

#include "engine/core/Log.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
struct Subscriber {
    int id;
    bool hasOwner;
    Ref<Object> owner;
    std::function<void()> fn;
};
struct State {
    std::string language = "en";
    std::map<std::string, std::shared_ptr<const Json>> tables;
    std::vector<Subscriber> subscribers;
    int nextId = 1;
    std::set<std::string> reported;
};
State& S() {
    static State state;
    return state;
}

std::string Pointer(std::string_view keyPath) {
    std::string p(keyPath);
    if (p.empty() || p[0] != '/') p.insert(p.begin(), '/');
    return p;
}

const Json* Table(const std::string& language) {
    State& s = S();
    auto it = s.tables.find(language);
    if (it == s.tables.end()) {
        // Load on first use from the content folder.
        std::string file = Resources::ContentDir() + "/text/" + language + ".json";
        std::string text;
        std::shared_ptr<const Json> table;
        if (LoadJob::ReadFile(file, text)) {
            std::vector<LoadError> errors;
            table = LoadJob::Parse(text, Resources::DisplayName(file), errors);
            for (const LoadError& e : errors) LogError(e.Text());
            if (table && !table->is_object()) table = nullptr;
        }
        it = s.tables.emplace(language, table).first;
    }
    return it->second.get();
}

const Json* Lookup(std::string_view keyPath) {
    const Json* table = Table(S().language);
    if (!table) return nullptr;
    try {
        Json::json_pointer ptr(Pointer(keyPath));
        if (!table->contains(ptr)) return nullptr;
        const Json& v = (*table)[ptr];
        return v.is_string() ? &v : nullptr;
    } catch (const std::exception&) {
        return nullptr;  // not a well-formed key path
    }
}

const Json* Meta(const std::string& language, const char* key) {
    const Json* table = Table(language);
    if (!table) return nullptr;
    auto meta = table->find("$meta");
    if (meta == table->end() || !meta->is_object()) return nullptr;
    auto v = meta->find(key);
    return v != meta->end() && v->is_string() ? &*v : nullptr;
}

void Notify() {
    State& s = S();
    std::vector<Subscriber> now = s.subscribers;  // a subscriber may subscribe or leave
    for (const Subscriber& sub : now) {
        if (sub.hasOwner && !sub.owner) continue;
        if (sub.fn) sub.fn();
    }
    std::erase_if(s.subscribers, [](const Subscriber& sub) { return sub.hasOwner && !sub.owner; });
}

void CheckNode(const Json& node, const std::string& pointer, const std::string& file, std::vector<LoadError>& out) {
    for (auto& [key, value] : node.items()) {
        std::string p = pointer + "/" + PointerToken(key);
        if (pointer.empty() && key == "$meta") {
            if (!value.is_object()) {
                out.push_back(LoadError{file, p, "expected {\"name\": ..., \"font\": ...}"});
                continue;
            }
            for (auto& [mk, mv] : value.items())
                if ((mk != "name" && mk != "font") || !mv.is_string())
                    out.push_back(LoadError{file, p + "/" + PointerToken(mk), "$meta holds text \"name\" and \"font\" only"});
        } else if (value.is_object()) {
            CheckNode(value, p, file, out);
        } else if (!value.is_string()) {
            out.push_back(LoadError{file, p, "expected text or a group of texts, got " + ReadContext::Describe(value)});
        }
    }
}

void MissingKeys(const Json& reference, const Json& table, const std::string& pointer, const std::string& file,
                 std::vector<LoadError>& out) {
    for (auto& [key, value] : reference.items()) {
        if (pointer.empty() && key == "$meta") continue;
        std::string p = pointer + "/" + PointerToken(key);
        auto it = table.find(key);
        if (it == table.end()) {
            out.push_back(LoadError{file, p, "missing: the reference language has this key"});
        } else if (value.is_object() && it->is_object()) {
            MissingKeys(value, *it, p, file, out);
        }
    }
}
}  // namespace

bool Localization::SetLanguage(const std::string& language) {
    if (!Table(language)) {
        LogError("text: no table for language \"" + language + "\" (content/text/" + language +
                 ".json); keeping \"" + S().language + "\"");
        return false;
    }
    S().language = language;
    Notify();
    return true;
}

const std::string& Localization::Language() { return S().language; }

std::vector<LoadError> Localization::AddTable(const std::string& language, const std::string& text,
                                              const std::string& file) {
    std::vector<LoadError> errors;
    auto table = LoadJob::Parse(text, file, errors);
    if (!table) return errors;
    errors = Check(*table, file);
    if (!table->is_object()) return errors;
    S().tables[language] = std::move(table);
    return errors;
}

std::string Localization::Get(std::string_view keyPath) {
    if (const Json* v = Lookup(keyPath)) return v->get<std::string>();
    std::string shown(keyPath);
    if (S().reported.insert(S().language + " " + shown).second)
        LogError("text: no text for \"" + shown + "\" in language \"" + S().language + "\"");
    return shown;
}

bool Localization::Has(std::string_view keyPath) { return Lookup(keyPath) != nullptr; }

std::string Localization::DefaultFont() {
    const Json* font = Meta(S().language, "font");
    return font ? font->get<std::string>() : std::string();
}

std::string Localization::DisplayName(const std::string& language) {
    const Json* name = Meta(language, "name");
    return name ? name->get<std::string>() : language;
}

int Localization::Subscribe(const Object* owner, std::function<void()> fn) {
    State& s = S();
    int id = s.nextId++;
    s.subscribers.push_back(Subscriber{id, owner != nullptr, Ref<Object>(const_cast<Object*>(owner)), std::move(fn)});
    return id;
}

void Localization::Unsubscribe(int id) {
    std::erase_if(S().subscribers, [id](const Subscriber& sub) { return sub.id == id; });
}

std::vector<LoadError> Localization::Check(const Json& table, const std::string& file, const Json* reference) {
    std::vector<LoadError> out;
    if (!table.is_object()) {
        out.push_back(LoadError{file, "", "a text table is one JSON object"});
        return out;
    }
    CheckNode(table, "", file, out);
    if (reference && reference->is_object()) MissingKeys(*reference, table, "", file, out);
    return out;
}

void Localization::Reset() {
    State& s = S();
    s.language = "en";
    s.tables.clear();
    s.subscribers.clear();
    s.reported.clear();
}

}  // namespace eng

/*
 * Keeps the text tables, the current language and the language-change subscribers in one shared
 * state and answers text lookups from it. A lookup goes through Table, which reads, parses and
 * checks a language's file the first time it is asked for and caches the outcome, failures
 * included. SetLanguage makes sure of the table before it switches, then runs the subscribers so
 * that they re-read their texts. Check only collects faults and leaves the state alone.
 */
#include "engine/data/Localization.h"

#include <map>
#include <set>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/data/LoadJob.h"
#include "engine/data/Resources.h"

namespace eng {

namespace {
// hasOwner tells a subscriber registered without an owner, which stays until Unsubscribe or Reset,
// from one whose owner has gone; the Ref is empty in both cases.
struct Subscriber {
    int id;
    bool hasOwner;
    Ref<Object> owner;
    std::function<void()> fn;
};
struct State {
    std::string language = "en";
    // A null entry records that a language has no usable table, so its file is not tried again
    // until AddTable replaces the entry or Reset clears the map.
    std::map<std::string, std::shared_ptr<const JsonDocument>> tables;
    std::vector<Subscriber> subscribers;
    // Reset leaves this counter alone, so an id handed out before it cannot match a later
    // subscriber.
    int nextId = 1;
    std::set<std::string> reported;
};
State& S() {
    static State state;
    return state;
}

// Brings both spellings of a path to one JSON pointer: "Common/Mode" becomes "/Common/Mode", which
// itself passes unchanged.
std::string Pointer(std::string_view keyPath) {
    std::string p(keyPath);
    if (p.empty() || p[0] != '/') p.insert(p.begin(), '/');
    return p;
}

// Gives the root of a language's table, or nullptr when there is none. The pointer leads into the
// cached document, so do not keep it across an AddTable for that language or a Reset.
const JsonValue* Table(const std::string& language) {
    State& s = S();
    auto it = s.tables.find(language);
    if (it == s.tables.end()) {
        // Load on first use from the content folder.
        std::string file = Resources::ContentDir() + "/text/" + language + ".json";
        std::string text;
        std::shared_ptr<const JsonDocument> table;
        std::string why;
        if (ReadFile(file, text, FileKind::TextTable, &why)) {
            // Checked as the linter checks it, so a run with a faulty table ends saying so.
            std::vector<LoadError> errors;
            std::string shown = Resources::DisplayName(file);
            table = LoadJob::Parse(std::move(text), shown, errors);
            if (table) {
                // Other languages are compared with English, which this call may have to load
                // first. The nesting ends there, as English gets no reference; without an English
                // table the comparison is left out.
                const JsonValue* english = language == "en" ? nullptr : Table("en");
                size_t from = errors.size();
                std::vector<LoadError> faults = Localization::Check(table->root(), shown, english);
                errors.insert(errors.end(), faults.begin(), faults.end());
                Locate(errors, from, shown, *table);
            }
            ReportLoadErrors(errors);
            // A root that is not an object has no members to search, so the table is dropped once
            // its faults are reported. Other faults do not keep a table from use.
            if (table && !table->root().is_object()) table = nullptr;
        } else if (why != NO_SUCH_FILE) {
            ReportLoadErrors({LoadError{Resources::DisplayName(file), "", "cannot read the text table: " + why}});
        }
        it = s.tables.emplace(language, table).first;
    }
    return it->second ? &it->second->root() : nullptr;
}

// Follows a key path (a JSON pointer, with or without its leading slash) to a text.
const JsonValue* Lookup(std::string_view keyPath) {
    const JsonValue* table = Table(S().language);
    const JsonValue* at = table ? table->AtPointer(Pointer(keyPath)) : nullptr;
    // A path that ends at a group counts as no text: "Common" finds an object and gives nullptr.
    return at && at->is_string() ? at : nullptr;
}

const JsonValue* Meta(const std::string& language, const char* key) {
    const JsonValue* table = Table(language);
    const JsonValue* meta = table ? table->Find("$meta") : nullptr;
    const JsonValue* v = meta ? meta->Find(key) : nullptr;
    return v && v->is_string() ? v : nullptr;
}

void Notify() {
    State& s = S();
    std::vector<Subscriber> now = s.subscribers;  // a subscriber may subscribe or leave
    for (const Subscriber& sub : now) {
        // Tested just before each call, since an earlier callback in this round may have destroyed
        // the owner.
        if (sub.hasOwner && !sub.owner) continue;
        if (sub.fn) sub.fn();
    }
    std::erase_if(s.subscribers, [](const Subscriber& sub) { return sub.hasOwner && !sub.owner; });
}

// Walks the table depth first, extending the pointer on the way down, and adds a fault for a leaf
// that is not text. "$meta" has its own shape at the top level only; deeper down it is an ordinary
// key.
void CheckNode(const JsonValue& node, const std::string& pointer, const std::string& file,
               std::vector<LoadError>& out) {
    for (const JsonMember& m : Members(node)) {
        std::string_view key = m.key;
        const JsonValue& value = m.value;
        std::string p = pointer + "/" + PointerToken(key);
        if (pointer.empty() && key == "$meta") {
            if (!value.is_object()) {
                out.push_back(LoadError{file, p, "expected {\"name\": ..., \"font\": ...}"});
                continue;
            }
            for (const JsonMember& mm : Members(value))
                if ((mm.key != "name" && mm.key != "font") || !mm.value.is_string())
                    out.push_back(
                        LoadError{file, p + "/" + PointerToken(mm.key), "$meta holds text \"name\" and \"font\" only"});
        } else if (value.is_object()) {
            CheckNode(value, p, file, out);
        } else if (!value.is_string()) {
            out.push_back(LoadError{file, p, "expected text or a group of texts, got " + ReadContext::Describe(value)});
        }
    }
}

// Compares the tables in both directions. It descends only where both hold a group, so a group
// that is absent gives one fault at its own path, not one for every text in it.
void MissingKeys(const JsonValue& reference, const JsonValue& table, const std::string& pointer,
                 const std::string& file, std::vector<LoadError>& out) {
    for (const JsonMember& m : Members(reference)) {
        if (pointer.empty() && m.key == "$meta") continue;
        std::string p = pointer + "/" + PointerToken(m.key);
        const JsonValue* there = table.Find(m.key);
        if (!there) {
            out.push_back(LoadError{file, p, "missing: the reference language has this key"});
        } else if (m.value.is_object() && there->is_object()) {
            MissingKeys(m.value, *there, p, file, out);
        }
    }
    // A key only this language has is as much a gap as one it lacks: the others show its path.
    for (const JsonMember& m : Members(table)) {
        if (pointer.empty() && m.key == "$meta") continue;
        if (!reference.Find(m.key))
            out.push_back(
                LoadError{file, pointer + "/" + PointerToken(m.key), "extra: the reference language lacks this key"});
    }
}
}  // namespace

void Localization::LoadAll() {
    for (const std::string& rel : Resources::ContentFiles(Resources::ContentDir())) {
        if (!rel.starts_with("text/") || rel.find('/', 5) != std::string::npos) continue;
        // For "text/de.json", 12 characters long, this takes 2 characters from position 5: "de".
        // The result is not needed, as the call fills the cache and reports the faults.
        Table(rel.substr(5, rel.size() - 5 - 5));  // "text/" and ".json"
    }
}

bool Localization::SetLanguage(const std::string& language) {
    if (!Table(language)) {
        LogError("text: no table for language \"" + language + "\" (content/text/" + language + ".json); keeping \"" +
                 S().language + "\"");
        return false;
    }
    S().language = language;
    Notify();
    return true;
}

const std::string& Localization::Language() {
    return S().language;
}

std::vector<LoadError> Localization::AddTable(const std::string& language, const std::string& text,
                                              const std::string& file) {
    std::vector<LoadError> errors;
    auto table = LoadJob::Parse(text, file, errors);
    if (!table) return errors;
    errors = Check(table->root(), file);
    Locate(errors, 0, file, *table);
    // Faults from Check do not keep the table out; only a root that is not an object does, and
    // then an earlier table stays in place. Subscribers are not told of the new table.
    if (!table->root().is_object()) return errors;
    S().tables[language] = std::move(table);
    return errors;
}

std::string Localization::Get(std::string_view keyPath) {
    if (const JsonValue* v = Lookup(keyPath)) return v->AsStdString();
    std::string shown(keyPath);
    // insert tells whether this pair of language and path is new, so a text asked for every frame
    // is logged once per language.
    if (S().reported.insert(S().language + " " + shown).second)
        LogError("text: no text for \"" + shown + "\" in language \"" + S().language + "\"");
    return shown;
}

bool Localization::Has(std::string_view keyPath) {
    return Lookup(keyPath) != nullptr;
}

std::string Localization::DefaultFont() {
    const JsonValue* font = Meta(S().language, "font");
    return font ? font->AsStdString() : std::string();
}

std::string Localization::DisplayName(const std::string& language) {
    // Goes through Table, so asking for the name of a language not used yet loads its file.
    const JsonValue* name = Meta(language, "name");
    return name ? name->AsStdString() : language;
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

std::vector<LoadError> Localization::Check(const JsonValue& table, const std::string& file,
                                           const JsonValue* reference) {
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

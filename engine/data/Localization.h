#pragma once
// The text tables of the interface: content/text/<language>.json holds one JSON object per
// language, and a key path such as "/Common/LevelText" is a JSON pointer into it ("Common/Mode",
// without the slash, finds the same entry). The table's "$meta" entry names the language and its
// default font:
//
//     { "$meta": {"name": "English", "font": "default"},
//       "Common": {"LevelText": "Level", "Mode": "Mode"} }
//
// A missing key shows the key path itself and is logged once. Components that show text
// subscribe to the language change and re-read their texts then.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/data/JsonValue.h"
#include "engine/data/LoadError.h"

namespace eng {

class Localization {
public:
    /// Switches to language (loading its table from the content folder when needed) and tells
    /// the subscribers. Returns false, keeping the current language, when there is no table.
    static bool SetLanguage(const std::string& language);
    /// The current language code; "en" until another is set.
    static const std::string& Language();
    /// Installs a table from text (tests, tools); replaces a table of that language. Returns the
    /// faults found (an empty list when it was taken).
    static std::vector<LoadError> AddTable(const std::string& language, const std::string& text,
                                           const std::string& file = "inline.json");

    /// Loads every table of the content folder now, each checked as the linter checks it, so a
    /// run whose tables have faults reports them (counted as load errors) whichever it shows.
    static void LoadAll();

    /// The text at a key path in the current language, or the key path when there is none.
    static std::string Get(std::string_view keyPath);
    /// True when the current language has a text at the key path.
    static bool Has(std::string_view keyPath);
    /// The current language's default font name ("" when its table names none).
    static std::string DefaultFont();
    /// The display name of a language ("English"), or its code when the table has none.
    static std::string DisplayName(const std::string& language);

    /// Calls fn at every language change while owner lives (owner may be nullptr: for good).
    /// Returns an id for Unsubscribe.
    static int Subscribe(const Object* owner, std::function<void()> fn);
    static void Unsubscribe(int id);

    /// Checks a table for the linter: an object whose leaves are all text, a well-formed $meta;
    /// with reference given, the key paths of both tables must be the same.
    static std::vector<LoadError> Check(const JsonValue& table, const std::string& file,
                                        const JsonValue* reference = nullptr);
    /// Forgets the tables, the subscribers and the missing-key log; the language is "en" again.
    static void Reset();
};

}  // namespace eng

#pragma once
// One stored preference value: a 32-bit integer, a float or a text, and the table of them that both
// backends keep as their read view. The type travels with the value, so a key written as text never
// reads back as a number by accident.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace eng {

/// The value types the store keeps; the order matches PrefValue's alternatives.
enum class PrefType { Int = 0, Float = 1, String = 2 };

/// A typed value. Integers are 32-bit, as the game reads them.
using PrefValue = std::variant<int, float, std::string>;

/// The type of a value.
inline PrefType TypeOf(const PrefValue& value) {
    return static_cast<PrefType>(value.index());
}

/// The name of a type as stored in the file and written in log lines ("int", "float", "string").
std::string_view TypeName(PrefType type);

/// Hash that lets a table be searched with a string_view, without building a std::string per read.
struct PrefKeyHash {
    using is_transparent = void;
    size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
};

/// Key to value, searchable by string_view.
using PrefTable = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;

/// A key as a log line shows it: quoted, with control bytes escaped, so any key reads as one line.
std::string QuoteKey(std::string_view key);

}  // namespace eng

#pragma once
// Names of the values of enumerations that data sets by name ("hintType": "NoHint"). An enum
// field reads a name or a number; an enum with no registered names reads numbers only.
//
//     eng::Enums::Register<HintType>("HintType", {{"Text", HintType::Text}, {"NoHint", HintType::NoHint}});
//
// Register in the Bind of a class that uses the enum (registering again is harmless).

#include <cstdint>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace eng {

class Enums {
public:
    struct Table {
        std::string typeName;
        std::vector<std::pair<std::string, int64_t>> values;
    };

    template <class E>
    static void Register(std::string typeName, std::vector<std::pair<std::string, E>> values) {
        Table table{std::move(typeName), {}};
        for (auto& [name, value] : values) table.values.emplace_back(std::move(name), static_cast<int64_t>(value));
        Add(typeid(E), std::move(table));
    }
    /// The names of E's values, or nullptr when none were registered.
    static const Table* Find(std::type_index type);

private:
    static void Add(std::type_index type, Table table);
};

}  // namespace eng

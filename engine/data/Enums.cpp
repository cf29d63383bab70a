/*
 * Keeps one process-wide table of value names per enumeration type; registering a type again
 * replaces its whole table.
 */
#include "engine/data/Enums.h"

#include <map>

namespace eng {

namespace {
std::map<std::type_index, Enums::Table>& EnumTables() {
    static std::map<std::type_index, Enums::Table> tables;
    return tables;
}
}  // namespace

void Enums::Add(std::type_index type, Table table) {
    EnumTables()[type] = std::move(table);
}

const Enums::Table* Enums::Find(std::type_index type) {
    auto it = EnumTables().find(type);
    // Adding other enums leaves this pointer valid, since std::map does not move its elements.
    return it == EnumTables().end() ? nullptr : &it->second;
}

}  // namespace eng

/*
 * Keeps the slot table behind Ref: Register takes a freed slot or appends one, and Release empties
 * the slot and raises its generation, so older handles stop matching.
 */
#include "engine/core/Ref.h"

namespace eng {

std::vector<ObjectTable::Entry>& ObjectTable::entries() {
    static std::vector<Entry> table(1);  // slot 0 stays unused: the empty handle
    return table;
}
std::vector<uint32_t>& ObjectTable::freeSlots() {
    static std::vector<uint32_t> slots;
    return slots;
}

Handle ObjectTable::Register(Object* object) {
    auto& table = entries();
    auto& free = freeSlots();
    uint32_t slot;
    if (!free.empty()) {
        slot = free.back();
        free.pop_back();
    } else {
        slot = static_cast<uint32_t>(table.size());
        table.push_back({});
    }
    table[slot].object = object;
    return {slot, table[slot].generation};
}

void ObjectTable::Release(Handle handle) {
    auto& table = entries();
    if (handle.slot == 0 || handle.slot >= table.size()) return;
    Entry& e = table[handle.slot];
    // A stale handle stops here, so a slot cannot enter the free list twice.
    if (e.generation != handle.generation) return;
    e.object = nullptr;
    // Slot 3 at generation 1 moves to 2: handle {3, 1} now resolves to nullptr, and the slot's
    // next owner gets {3, 2}.
    e.generation++;
    if (e.generation == 0) e.generation = 1;
    freeSlots().push_back(handle.slot);
}

size_t ObjectTable::LiveCount() {
    return entries().size() - 1 - freeSlots().size();
}

}  // namespace eng

/*
 * Keeps the table that turns a slot and generation pair into a live object, or nullptr once that
 * object is gone. Constructing an Object claims a slot, and destroying it frees the slot for reuse
 * under a new generation. Instance ids come from a separate counter and are not reused with the
 * slot.
 */
#include "engine/core/Object.h"

#include <vector>

namespace engine {

namespace {
struct Entry {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct Table {
    std::vector<Entry> entries = std::vector<Entry>(1);  // slot 0 is never used: {0, 0} is the empty handle
    std::vector<uint32_t> free;
    int nextInstanceId = 0;
};
Table& GetTable() {
    static Table table;
    return table;
}
}  // namespace

Object::Object() {
    ObjectTable::_Register(*this);
}

Object::~Object() {
    ObjectTable::_Unregister(*this);
}

Object* ObjectTable::Lookup(uint32_t slot, uint32_t generation) {
    Table& t = GetTable();
    if (slot == 0 || slot >= t.entries.size()) return nullptr;
    const Entry& e = t.entries[slot];
    return e.generation == generation ? e.object : nullptr;
}

void ObjectTable::_Register(Object& o) {
    Table& t = GetTable();
    uint32_t slot;
    if (!t.free.empty()) {
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.entries.size());
        t.entries.emplace_back();
    }
    // Taken only after the table has grown, since growth may move the entries.
    Entry& e = t.entries[slot];
    e.object = &o;
    o._slot = slot;
    o._generation = e.generation;
    o._instanceId = ++t.nextInstanceId;
}

void ObjectTable::_Unregister(Object& o) {
    Table& t = GetTable();
    if (o._slot == 0 || o._slot >= t.entries.size()) return;
    Entry& e = t.entries[o._slot];
    if (e.object != &o) return;
    e.object = nullptr;
    // A handle {5, 1} goes stale here: slot 5 moves to generation 2 before reuse.
    if (++e.generation == 0) e.generation = 1;  // 0 stays the empty handle
    t.free.push_back(o._slot);
}

}  // namespace engine

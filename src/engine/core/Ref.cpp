/*
 * Hands each Object a slot in one growing table and the generation that slot has reached, which
 * together form the id a Ref resolves. Construction takes a vacated slot before it grows the
 * table. Release clears the slot and raises its generation, so ids given out earlier resolve to
 * null even after another object has moved in.
 */
#include "engine/core/Ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constinit Detail::ObjectSlot emptySlot;

struct SlotTable {
    std::vector<Detail::ObjectSlot> slots{1};
    std::vector<uint32_t> vacant;
};

// Never freed: a static Object may be destroyed after any other static.
SlotTable& Table() {
    static auto* const table = new SlotTable;
    return *table;
}

}  // namespace

constinit Detail::ObjectSlot* Detail::objectSlots = &emptySlot;

void Detail::ThrowEmptyRef(const char* where) {
    const std::unique_ptr<char, decltype(&std::free)> readable{abi::__cxa_demangle(where, nullptr, nullptr, nullptr),
                                                               &std::free};
    throw EmptyRefError{"use of an empty Ref<" + std::string{readable ? readable.get() : where} + ">"};
}

Object::Object() {
    SlotTable& table = Table();
    if (table.vacant.empty()) {
        objectId.slot = static_cast<uint32_t>(table.slots.size());
        table.slots.emplace_back();
        // Growing may move the slots in memory, and Resolve reads through this pointer.
        Detail::objectSlots = table.slots.data();
    } else {
        objectId.slot = table.vacant.back();
        table.vacant.pop_back();
    }
    Detail::ObjectSlot& slot = table.slots[objectId.slot];
    slot.object = this;
    objectId.generation = slot.generation;
}

Object::~Object() {
    ReleaseRefs();
}

void Object::ReleaseRefs() {
    // A second call, such as the destructor's after an early release, stops here, so no slot is
    // listed as vacant twice.
    if (objectId.slot == 0) return;
    SlotTable& table = Table();
    table.slots[objectId.slot] = {nullptr, objectId.generation + 1};
    table.vacant.push_back(objectId.slot);
    objectId = {};
}

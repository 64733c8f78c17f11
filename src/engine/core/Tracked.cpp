#include "engine/core/Tracked.h"

#include <vector>

namespace engine {

namespace {

// Slot 0 is never handed out and never has generation 0, so a default handle tests false without a branch.
constinit detail::Slot g_FirstSlot{.generation = 1, .holders = 0};

struct SlotTable {
    std::vector<detail::Slot> slots{g_FirstSlot};
    std::vector<uint32_t> unused;
};

// Never destroyed: handles in statics are still tested while the program exits.
SlotTable& Table()
{
    static SlotTable* const table = new SlotTable;
    return *table;
}

Handle TakeSlot()
{
    SlotTable& table = Table();
    if (table.unused.empty()) {
        table.unused.push_back(static_cast<uint32_t>(table.slots.size()));
        table.slots.push_back(g_FirstSlot);
        detail::g_Slots = table.slots.data();
    }
    const uint32_t slot = table.unused.back();
    table.unused.pop_back();
    return {slot, table.slots[slot].generation};
}

}  // namespace

constinit detail::Slot* detail::g_Slots = &g_FirstSlot;

Tracked::Tracked() : m_Handle(TakeSlot()) {}

void Tracked::Expire()
{
    if (!IsAlive())
        return;
    detail::g_Slots[m_Handle.slot] = {.generation = m_Handle.generation + 1, .holders = 0};
    Table().unused.push_back(m_Handle.slot);
}

}  // namespace engine

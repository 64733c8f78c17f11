#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace grumm {

// Entries by id, in a steady order: a new one takes the slot that was vacated last. So a control that replaces itself
// under a new id stays where it was on the screen.
template <class Entry>
class SlotRegistry {
public:
    using Item = std::pair<int, Entry>;

    void Set(int id, Entry entry)
    {
        if (Entry* present = Find(id)) {
            *present = std::move(entry);
        } else if (m_Vacated.empty()) {
            m_Slots.emplace_back(Item{id, std::move(entry)});
        } else {
            m_Slots[m_Vacated.back()] = Item{id, std::move(entry)};
            m_Vacated.pop_back();
        }
    }

    Entry* Find(int id)
    {
        const std::size_t slot = SlotOf(id);
        return slot < m_Slots.size() ? &m_Slots[slot]->second : nullptr;
    }

    void Remove(int id)
    {
        const std::size_t slot = SlotOf(id);
        if (slot == m_Slots.size())
            return;
        m_Slots[slot].reset();
        m_Vacated.push_back(slot);
        if (m_Vacated.size() == m_Slots.size())
            Clear();
    }

    void Clear()
    {
        m_Slots.clear();
        m_Vacated.clear();
    }

    // A copy in listing order, which stays whole whatever the entries' callbacks do to the registry.
    std::vector<Item> Snapshot() const
    {
        std::vector<Item> items;
        for (const auto& slot : m_Slots) {
            if (slot)
                items.push_back(*slot);
        }
        return items;
    }

private:
    std::size_t SlotOf(int id) const
    {
        return std::ranges::find_if(m_Slots, [id](const auto& slot) { return slot && slot->first == id; }) -
               m_Slots.begin();
    }

    std::vector<std::optional<Item>> m_Slots;
    std::vector<std::size_t> m_Vacated;
};

}  // namespace grumm

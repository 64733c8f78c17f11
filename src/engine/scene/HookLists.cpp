/*
 * Keeps one list per repeated hook and calls its components in class order. An activated component
 * waits in s_Newcomers until RunFirstFrames enlists it; one that has had its first frame goes
 * straight to Enlist. Enlist notes the index of each entry in m_HookSlots, so that Remove needs no
 * search. Entries change places only in Tidy, which Run calls before its pass.
 */
#include "engine/scene/HookLists.h"

#include "engine/core/Sorting.h"
#include "engine/core/Static.h"

namespace engine {

namespace {

// Lists, m_HookSlots and kCalls are indexed by the hook's number, so these must stay the first
// three of Hook, in this order.
constexpr std::array kRepeatedHooks{Hook::PhysicsStep, Hook::Frame, Hook::LateFrame};

struct Entry {
    Component* component;  // null once it has left
    int order;
};

struct List {
    std::vector<Entry> entries;
    bool isUntidy = false;
};

// Remove takes nothing off the waiting list. The Ref tells later whether the component still
// exists.
struct Newcomer {
    Ref<Component> component;
    int order;
};

Static<std::array<List, kRepeatedHooks.size()>> s_Lists;
Static<std::vector<Newcomer>> s_Newcomers;
Static<std::vector<Newcomer>> s_Starting;

List& ListOf(Hook hook)
{
    return (*s_Lists)[static_cast<size_t>(hook)];
}

}  // namespace

void HookLists::Add(Component& component)
{
    if (component.m_HadFirstFrame)
        Enlist(component);
    else if (component.m_HookBits != 0)
        s_Newcomers->push_back({component, component.GetType().Order()});
}

void HookLists::Enlist(Component& component)
{
    for (const Hook hook : kRepeatedHooks) {
        if (!component.Overrides(hook))
            continue;
        List& list = ListOf(hook);
        const int order = component.GetType().Order();
        // After orders 0 and 5, a 3 makes the list untidy, but another 5 does not.
        list.isUntidy |= !list.entries.empty() && order < list.entries.back().order;
        component.m_HookSlots[static_cast<size_t>(hook)] = static_cast<int32_t>(list.entries.size());
        list.entries.push_back({&component, order});
    }
}

void HookLists::Remove(Component& component)
{
    for (const Hook hook : kRepeatedHooks) {
        const int32_t slot = std::exchange(component.m_HookSlots[static_cast<size_t>(hook)], -1);
        if (slot < 0)
            continue;
        // Erasing here would shift the entries behind it, and with them the slots of other
        // components and the position of a running pass.
        ListOf(hook).entries[slot].component = nullptr;
        ListOf(hook).isUntidy = true;
    }
}

void HookLists::Tidy(Hook hook)
{
    List& list = ListOf(hook);
    if (!std::exchange(list.isUntidy, false))
        return;
    std::erase_if(list.entries, [](const Entry& entry) { return !entry.component; });
    InsertionSort(list.entries, &Entry::order);
    for (int32_t slot = 0; const Entry& entry : list.entries)
        entry.component->m_HookSlots[static_cast<size_t>(hook)] = slot++;
}

void HookLists::RunFirstFrames()
{
    // The swap lets OnFirstFrame activate others: they join s_Newcomers while s_Starting is
    // walked, and the next round takes them.
    while (!s_Newcomers->empty()) {
        std::swap(*s_Starting, *s_Newcomers);
        InsertionSort(*s_Starting, &Newcomer::order);
        for (const Newcomer& newcomer : *s_Starting) {
            Component* component = newcomer.component.Get();
            // A component switched off and on while waiting is listed twice, and the exchange lets
            // only the first entry through. One that is off now keeps its flag false, so Add
            // queues it again later.
            if (!component || !component->m_IsHooked || std::exchange(component->m_HadFirstFrame, true))
                continue;
            Enlist(*component);
            component->CallHook(&Component::OnFirstFrame);
        }
        s_Starting->clear();
    }
}

void HookLists::Run(Hook hook)
{
    constexpr std::array kCalls{&Component::OnPhysicsStep, &Component::OnFrame, &Component::OnLateFrame};
    const auto call = kCalls[static_cast<size_t>(hook)];

    RunFirstFrames();
    Tidy(hook);
    const std::vector<Entry>& entries = ListOf(hook).entries;
    // Goes by index, since a hook may enlist a component and so make the vector reallocate.
    for (size_t i = 0, count = entries.size(); i < count; ++i) {
        if (Component* component = entries[i].component)
            component->CallHook(call);
    }
}

}  // namespace engine

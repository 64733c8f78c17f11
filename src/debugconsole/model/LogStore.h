#pragma once

#include "debugconsole/model/ConsoleLog.h"

#include <string>
#include <string_view>
#include <vector>

namespace grumm {

// The console's most recent lines, and the pages that their [tags] have opened. It is a list until it is full and a
// ring from then on. A store that is not open is empty and takes nothing.
class LogStore {
public:
    static constexpr std::size_t kMaxPages = 31;

    // Inside the editor the store never counts as full.
    void Open(int maxLogs);
    void Discard();
    void Clear();
    // Makes it a ring of the entries that it has now.
    void ListIsFull();

    void Add(ConsoleLog entry);
    void AddMarker();
    // The pages of a line's tags. A new tag opens a page while there is room, and keeps it for good.
    std::int32_t PageMaskOf(std::string_view text);

    int Count() const { return static_cast<int>(m_ConsoleLog.size()); }
    int MaxLogs() const { return m_MaxLogs; }
    // Oldest first.
    ConsoleLog& operator[](int index) { return m_ConsoleLog[SlotOf(index)]; }
    const ConsoleLog& operator[](int index) const { return m_ConsoleLog[SlotOf(index)]; }
    const std::vector<std::string>& Pages() const { return m_PageList; }

private:
    std::size_t SlotOf(int index) const { return (m_LoopLogIndex + index) % m_ConsoleLog.size(); }
    std::int32_t PageBitOf(std::string_view tag);

    std::vector<ConsoleLog> m_ConsoleLog;
    std::vector<std::string> m_PageList;
    std::size_t m_LoopLogIndex = 0;  // the slot of the oldest entry
    int m_MaxLogs = 0;
    int m_Marker = 0;
    bool m_IsOpen = false;
    bool m_ListFull = false;
};

}  // namespace grumm

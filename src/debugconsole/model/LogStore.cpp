/*
 * Keeps the latest log lines and gives each [tag] a page bit while there is room. Open must come
 * before Add, which appends up to the limit and then overwrites the oldest slot. The page list
 * outlasts Clear and Discard, so bits already handed out keep their meaning.
 */
#include "debugconsole/model/LogStore.h"

#include "engine/device/Application.h"

#include <fmt/format.h>

#include <algorithm>

namespace grumm {

void LogStore::Open(int maxLogs)
{
    Clear();
    m_MaxLogs = maxLogs;
    m_IsOpen = true;
}

void LogStore::Discard()
{
    Clear();
    m_ConsoleLog.shrink_to_fit();
    m_IsOpen = false;
}

void LogStore::Clear()
{
    m_ConsoleLog.clear();
    m_ListFull = false;
    m_LoopLogIndex = 0;
}

void LogStore::ListIsFull()
{
    // An empty list must not become a ring, because Add would then write to a slot that does not
    // exist.
    m_ListFull = !m_ConsoleLog.empty();
    m_LoopLogIndex = 0;
}

void LogStore::Add(ConsoleLog entry)
{
    if (!m_IsOpen)
        return;
    if (m_ListFull) {
        m_ConsoleLog[m_LoopLogIndex] = std::move(entry);
        // The next slot now holds the oldest entry: in a ring of 3, slot 2 is followed by 0.
        m_LoopLogIndex = SlotOf(1);
        return;
    }
    m_ConsoleLog.push_back(std::move(entry));
    if (Count() >= m_MaxLogs && !Application::IsEditor())
        ListIsFull();
}

void LogStore::AddMarker()
{
    if (m_IsOpen)
        Add({fmt::format(">>>   MARKER {}   <<<", m_Marker++),
             {},
             ConsoleLog::LogType::Marker,
             ConsoleLog::kDefaultPage});
}

std::int32_t LogStore::PageMaskOf(std::string_view text)
{
    std::int32_t mask = 0;
    for (std::size_t open = text.find('['); open != std::string_view::npos;) {
        const std::size_t close = text.find(']', open);
        if (close == std::string_view::npos)
            break;
        // With Net first and UI second in the list, "[Net][UI]" gives 2 | 4 = 6.
        mask |= PageBitOf(text.substr(open + 1, close - open - 1));
        open = text.find('[', close);
    }
    return mask != 0 ? mask : ConsoleLog::kDefaultPage;
}

std::int32_t LogStore::PageBitOf(std::string_view tag)
{
    const std::size_t position = std::ranges::find(m_PageList, tag) - m_PageList.begin();
    // Reached only when all 31 pages are taken and the tag is new. A line with no other tag then
    // lands on the default page.
    if (position == kMaxPages)
        return 0;
    if (position == m_PageList.size())
        m_PageList.emplace_back(tag);
    return static_cast<std::int32_t>(2u << position);
}

}  // namespace grumm

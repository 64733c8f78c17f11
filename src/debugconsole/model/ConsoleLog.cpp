/*
 * Records a log line with the frame and the real time at its construction, so that a stamp written
 * later still tells when the line came.
 */
#include "debugconsole/model/ConsoleLog.h"

#include <fmt/format.h>

namespace grumm {

ConsoleLog::ConsoleLog(std::string_view text, std::string_view stack, LogType type, std::int32_t page)
    : m_Text(text), m_Stack(stack), m_Frame(Time::FrameCount()), m_Time(static_cast<float>(Time::Real())), m_Type(type),
      m_Page(page)
{
}

bool ConsoleLog::IsFailure() const
{
    return m_Type == LogType::Error || m_Type == LogType::Assert || m_Type == LogType::Exception;
}

std::string ConsoleLog::Stamp(eLogPassage passage) const
{
    if (passage == eLogPassage::None)
        return {};
    // A time of 2.5 gives "2.50".
    return passage == eLogPassage::Time ? fmt::format("{:.2f}", m_Time) : std::to_string(m_Frame);
}

}  // namespace grumm

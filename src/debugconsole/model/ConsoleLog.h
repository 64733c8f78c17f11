#pragma once

#include "Prelude.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace grumm {

// How the console shows when a line was logged.
ENUM(eLogPassage, None, Time, Frame);

// One captured line.
struct ConsoleLog {
    ENUM(LogType, Error, Assert, Warning, Log, Exception, Marker);

    // The page of the lines without a tag. Bit k + 1 of a page mask is the k-th tag that the store has met.
    static constexpr std::int32_t kDefaultPage = 1;

    // Stamps the frame and the real time.
    ConsoleLog(std::string_view text, std::string_view stack, LogType type, std::int32_t page);

    bool IsFailure() const;
    // The time with two decimals, the frame number, or nothing.
    std::string Stamp(eLogPassage passage) const;

    std::string m_Text;
    std::string m_Stack;
    int m_Frame;
    float m_Time;
    LogType m_Type;
    std::int32_t m_Page;
    bool m_Foldout = false;  // whether the log page shows the stack
};

// Which lines the log page lets through: a bit for each type, and a page mask.
struct LogFilter {
    bool Passes(const ConsoleLog& entry) const
    {
        return (m_FilterType >> static_cast<int>(entry.m_Type) & 1) != 0 && (m_Filter & entry.m_Page) != 0;
    }

    std::int32_t m_FilterType = -1;
    std::int32_t m_Filter = ConsoleLog::kDefaultPage;
};

}  // namespace grumm

#pragma once

#include "Prelude.h"

namespace grumm {

// Lets a library that logs through a LogHandler write into the console.
class StarwickLogHandler : public LogHandler {
public:
    explicit StarwickLogHandler(std::string tag = {}, bool logToConsole = false)
        : m_RawTag(std::move(tag)), m_LogToConsole(logToConsole)
    {
    }

    // Put in brackets before each formatted message, unless it is empty.
    const std::string& Tag() const { return m_RawTag; }
    void SetTag(std::string tag) { m_RawTag = std::move(tag); }
    // Whether the console hands the lines to the engine's log.
    bool LogToConsole() const { return m_LogToConsole; }
    void SetLogToConsole(bool logToConsole) { m_LogToConsole = logToConsole; }

    // A format that does not work is reported in the engine's log, and then logged as it stands.
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const FormatArgument> arguments) override;
    void LogException(const std::exception& fault, const Object* context) override;

private:
    std::string m_RawTag;
    bool m_LogToConsole;
};

}  // namespace grumm

/*
 * Turns the messages and exceptions that reach a LogHandler into calls of the console's static log
 * functions. LogFormat puts the tag in front, fills in the format and picks the function by type,
 * while LogException hands the fault on without a tag. Both pass m_LogToConsole as `toEngineLog`.
 */
#include "debugconsole/StarwickLogHandler.h"

#include "debugconsole/Starwick.h"

namespace grumm {

namespace {

// Made while the cause is being handled, it takes that as its inner fault.
struct FormatException : std::invalid_argument, std::nested_exception {
    using std::invalid_argument::invalid_argument;
};

std::string FormatOrKeep(std::string_view format, std::span<const FormatArgument> arguments)
{
    // A throw halfway discards the partial message, and the caller gets the bare format instead,
    // so the line is still logged.
    try {
        std::string message;
        AppendFormatted(message, format, arguments);
        return message;
    } catch (const std::invalid_argument&) {
        Log::Exception(FormatException("Format Exception with message: " + std::string(format)));
        return std::string(format);
    }
}

}  // namespace

void StarwickLogHandler::LogFormat(LogType type, const Object*, std::string_view format,
                                   std::span<const FormatArgument> arguments)
{
    const std::string prefix = m_RawTag.empty() ? "" : Format("[{0}] ", m_RawTag);
    const std::string message = prefix + FormatOrKeep(format, arguments);
    switch (type) {
    case LogType::Error:
    case LogType::Assert: return Starwick::LogError(message, m_LogToConsole);
    case LogType::Warning: return Starwick::LogWarning(message, m_LogToConsole);
    case LogType::Log: return Starwick::Log(message, m_LogToConsole);
    // Only text arrives here, so it is wrapped in an exception for LogException to take.
    case LogType::Exception: return Starwick::LogException(std::runtime_error(message), m_LogToConsole);
    }
}

void StarwickLogHandler::LogException(const std::exception& fault, const Object*)
{
    Starwick::LogException(fault, m_LogToConsole);
}

}  // namespace grumm

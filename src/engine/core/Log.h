#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Event.h"
#include "engine/core/Format.h"

namespace engine {

class Object;

ENUM(LogType, Error, Assert, Warning, Log, Exception);

// Takes log lines. A library may be handed one, and the log itself writes through one.
class LogHandler {
public:
    virtual ~LogHandler() = default;
    // `format` is a composite format, as for Format.
    virtual void LogFormat(LogType type, const Object* context, std::string_view format,
                           std::span<const FormatArgument> arguments) = 0;
    virtual void LogException(const std::exception& fault, const Object* context) = 0;
};

struct LogLine {
    LogType type;
    std::string_view text;
    std::string_view where;  // the context object's path, or empty
};

// Where the host keeps the log. A host need not have one.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogLine& line) = 0;
};

// The engine's log. A text is taken as it stands: build it with Format or fmt::format. The context is the object that
// the line is about.
class Log {
public:
    static void Write(LogType type, std::string_view text, const Object* context = nullptr);
    static void Info(std::string_view text, const Object* context = nullptr) { Write(LogType::Log, text, context); }
    static void Warning(std::string_view text, const Object* context = nullptr)
    {
        Write(LogType::Warning, text, context);
    }
    static void Error(std::string_view text, const Object* context = nullptr) { Write(LogType::Error, text, context); }
    static void Exception(const std::exception& fault, const Object* context = nullptr);

    // The handler that all lines pass through. The standard one gives them to the host's sink and raises Written.
    static LogHandler& Handler();
    // Null brings the standard one back, as does the end of the world.
    static void SetHandler(std::shared_ptr<LogHandler> handler);

    // Raised inside the logging call, which what a listener throws comes out of. Not raised for a listener's own lines.
    static Event<const LogLine&>& Written();
};

// "ContentError: the message", followed by those of the exceptions nested in it.
std::string DescribeException(const std::exception& fault);

}  // namespace engine

/*
 * Passes log lines to the current LogHandler: the one given to SetHandler, or else a
 * StandardHandler. The standard one builds the text, writes it to the host's LogSink if there is
 * one, and then raises Written.
 */
#include "engine/core/Log.h"

#include "engine/core/Host.h"
#include "engine/core/Object.h"
#include "engine/core/Static.h"

namespace engine {

namespace {

Static<std::shared_ptr<LogHandler>> s_Handler;
Static<Event<const LogLine&>> s_Written;
Static<bool> s_IsRaising;

class StandardHandler final : public LogHandler {
public:
    void LogFormat(LogType type, const Object* context, std::string_view format,
                   std::span<const FormatArgument> arguments) override
    {
        std::string text;
        AppendFormatted(text, format, arguments);
        Publish(type, text, context);
    }

    void LogException(const std::exception& fault, const Object* context) override
    {
        Publish(LogType::Exception, DescribeException(fault), context);
    }

private:
    static void Publish(LogType type, std::string_view text, const Object* context)
    {
        const std::string where = context ? context->DebugName() : std::string();
        const LogLine line{type, text, where};
        if (LogSink* sink = Host::Find<LogSink>())
            sink->Write(line);
        // A line that a listener logs has reached the sink by now, but stops here, or it would
        // raise the event again without end.
        if (std::exchange(*s_IsRaising, true))
            return;
        // A destructor, so that the flag also drops when a listener's exception leaves through the
        // call below.
        struct Lower {
            ~Lower() { *s_IsRaising = false; }
        } lower;
        s_Written->RaiseUnguarded(line);
    }
};

}  // namespace

void Log::Write(LogType type, std::string_view text, const Object* context)
{
    // Passed as an argument, so that braces in the text are not read as placeholders.
    const FormatArgument argument(text);
    Handler().LogFormat(type, context, "{0}", {&argument, 1});
}

void Log::Exception(const std::exception& fault, const Object* context)
{
    Handler().LogException(fault, context);
}

LogHandler& Log::Handler()
{
    static StandardHandler standard;
    return *s_Handler ? **s_Handler : standard;
}

void Log::SetHandler(std::shared_ptr<LogHandler> handler)
{
    *s_Handler = std::move(handler);
}

Event<const LogLine&>& Log::Written()
{
    return *s_Written;
}

std::string DescribeException(const std::exception& fault)
{
    const std::string type = NameOf(typeid(fault));
    // Cuts "engine::ContentError" to "ContentError". Without a colon rfind gives npos, which plus
    // 1 wraps to 0 and keeps the whole name.
    std::string text = type.substr(type.rfind(':') + 1) + ": " + fault.what();
    try {
        std::rethrow_if_nested(fault);
    } catch (const std::exception& cause) {
        text += " ---> " + DescribeException(cause);
    }
    return text;
}

}  // namespace engine

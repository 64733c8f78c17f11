#pragma once

#include "Prelude.h"

#include <string>
#include <string_view>

namespace grumm::DebugUtil {

// Guards checks and log lines that cost too much for the shipped game.
inline constexpr bool enabled = false;

using Context = const Object*;

inline void Log(std::string_view message, Context context = nullptr)
{
    engine::Log::Info(message, context);
}

inline void LogWarning(std::string_view message, Context context = nullptr)
{
    engine::Log::Warning(message, context);
}

inline void LogError(std::string_view message, Context context = nullptr)
{
    engine::Log::Error(message, context);
}

// Marks in the log, as a warning that begins "TODO ", a path that is known to be unfinished.
inline void Todo(std::string_view message)
{
    LogWarning("TODO " + std::string(message));
}

inline void AssertLog(bool condition, std::string_view message, Context context = nullptr)
{
    if (!condition)
        LogError("AssertLog Failed: " + std::string(message), context);
}

// Logs the failure and throws it, in every build.
template <std::derived_from<std::exception> Failure>
void Assert(bool condition, const Failure& failure, Context context = nullptr)
{
    if (condition)
        return;
    LogError(std::string("Assert Failed: ") + failure.what(), context);
    throw failure;
}

// These two act only where `enabled` is set.
inline void Assert(bool condition, std::string_view message, Context context = nullptr)
{
    if constexpr (enabled)
        Assert(condition, std::logic_error(std::string(message)), context);
}

inline void Assert(const Ref<Object>& object, std::string_view message)
{
    Assert(bool(object), message);
}

}  // namespace grumm::DebugUtil

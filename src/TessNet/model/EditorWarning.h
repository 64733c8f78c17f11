#pragma once

#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/device/Shell.h"

#include <fmt/format.h>

namespace TessNetClient {

// A warning for those who author data; a player's game stays silent, and so does a tool that has no host.
template <class... Args>
void WarnInEditor(fmt::format_string<Args...> format, Args&&... args)
{
    if (const auto* shell = engine::Host::Find<engine::Shell>(); shell && shell->launch.isEditor)
        engine::Log::Warning(fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace TessNetClient

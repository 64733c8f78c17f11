#pragma once

#include "engine/device/DeviceInfo.h"

#include <cstdlib>
#include <functional>

namespace engine {

// The locale that the user's environment asks for messages in, language and country as "pt_BR"; empty for none or for
// the C locale. As for every program's messages, LANGUAGE, a list in the order of preference, comes before LC_ALL,
// LC_MESSAGES and LANG, but only while these name a locale other than C.
std::string MessagesLocale(const std::function<const char*(const char*)>& variable = std::getenv);

// Needs the window's graphics context.
DeviceInfo DescribeThisMachine();

}  // namespace engine

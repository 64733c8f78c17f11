/*
 * Finds a header by walking the list in order, and returns a copy of its value.
 */
#include "engine/net/Http.h"

#include "engine/core/Strings.h"

namespace engine {

std::optional<std::string> FindHeader(const HttpHeaders& headers, std::string_view name)
{
    for (const auto& [key, value] : headers)
        if (EqualsIgnoreCase(key, name))
            return value;
    return std::nullopt;
}

}  // namespace engine

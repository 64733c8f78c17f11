/*
 * Takes web addresses apart and builds query strings. Parsing and building mirror each other:
 * names and values are unescaped after splitting and escaped before joining.
 */
#include "base/text/WebUtils.h"

#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/net/UrlEscaping.h"

namespace grumm::WebUtils {

Query ParseQueryString(std::string_view query)
{
    Query parameters;
    const std::size_t mark = query.find('?');
    if (mark == std::string_view::npos)
        return parameters;
    for (const std::string& piece : Split(query.substr(mark + 1), '&')) {
        // Splitting comes before unescaping, so that an escaped separator stays part of its value:
        // "a=1%262" gives "1&2".
        const std::vector<std::string> parts = Split(piece, '=');
        // The size is tested first, since parts[1] exists only from two parts up; emplace then
        // reports a repeated name.
        if (parts.size() < 2 || !parameters.emplace(UnescapeUrl(parts[0]), UnescapeUrl(parts[1])).second)
            throw std::invalid_argument("A query parameter has no value or comes twice: " + parts[0]);
    }
    return parameters;
}

Query GetQueryParams(std::string_view sourceAddress)
{
    // An empty address passes this test as well, since its size minus 1 wraps round to npos.
    return sourceAddress.find('?') == sourceAddress.size() - 1 ? Query() : ParseQueryString(sourceAddress);
}

std::string QueryString(const Query& parameters)
{
    std::string query;
    for (const auto& [name, value] : parameters)
        query += (query.empty() ? "?" : "&") + EscapeUrl(name) + "=" + EscapeUrl(value);
    return query;
}

std::string GetFilename(std::string_view sourceAddress)
{
    return std::string(sourceAddress.substr(0, sourceAddress.find('?')));
}

std::string GetDomain(std::string_view absoluteAddress)
{
    constexpr std::string_view kAfterScheme = "://";
    if (Application::IsEditor())
        return "http://localhost";
    const std::size_t schemeEnd = absoluteAddress.find(kAfterScheme);
    if (schemeEnd == std::string_view::npos)
        return {};
    return std::string(
        absoluteAddress.substr(0, absoluteAddress.find_first_of(":/?#", schemeEnd + kAfterScheme.size())));
}

}  // namespace grumm::WebUtils

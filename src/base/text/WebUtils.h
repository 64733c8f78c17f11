#pragma once

#include "Prelude.h"
#include "engine/core/OrderedMap.h"

#include <string>
#include <string_view>

// For a game that runs inside a web page, whose addresses the caller passes in.
namespace grumm::WebUtils {

using Query = OrderedMap<std::string, std::string>;

// What follows the first "?". A piece without "=" or a repeated name throws std::invalid_argument.
Query ParseQueryString(std::string_view query);
// The same, but an address that ends at its "?" has no parameters.
Query GetQueryParams(std::string_view sourceAddress);
// "?a=1&b=2", or nothing.
std::string QueryString(const Query& parameters);

// The address up to its "?".
std::string GetFilename(std::string_view sourceAddress);
// "https://host"; inside the editor, the local development address.
std::string GetDomain(std::string_view absoluteAddress);

}  // namespace grumm::WebUtils

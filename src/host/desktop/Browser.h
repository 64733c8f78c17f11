#pragma once

#include <string>

namespace engine {

// Hands an address to the desktop's opener, `xdg-open`, as its one argument: no shell reads it. False when the opener
// cannot be started, or ends at once without having opened the page.
bool OpenInBrowser(const std::string& url);

}  // namespace engine

#pragma once

#include "debugconsole/model/LogStore.h"

#include <string>
#include <string_view>

// The log as a mail, which a tester can send from the device without any server.
namespace grumm::LogMail {

// A head that names the build and the device, then the entries that pass the filter.
std::string Compose(const LogStore& log, const LogFilter& filter, eLogPassage passage);
// The text so far with one more entry.
std::string EmailLog(std::string text, const ConsoleLog& entry, eLogPassage passage);
std::string Link(std::string_view recipient, std::string_view subject, std::string_view body);
// Opens the link in the system's mail program; inside the editor, copies the body to the clipboard.
void Deliver(std::string_view recipient, std::string_view subject, std::string_view body);

}  // namespace grumm::LogMail

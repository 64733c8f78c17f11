/*
 * Builds the log as plain text and hands it to the system. Compose writes the head and lets
 * EmailLog append each entry that the filter passes, oldest first. Deliver takes a finished body
 * and puts it into a link or on the clipboard.
 */
#include "debugconsole/model/LogMail.h"

#include "Prelude.h"
#include "engine/device/Application.h"
#include "engine/device/DeviceInfo.h"
#include "engine/net/UrlEscaping.h"

#include <fmt/format.h>

namespace grumm::LogMail {

std::string Compose(const LogStore& log, const LogFilter& filter, eLogPassage passage)
{
    const DeviceInfo& device = DeviceInfo::Current();
    std::string text = fmt::format("Version = {}\nDevice Name = {}\nOS = {}\nRun Time = {:.2f}", Application::Version(),
                                   device.name, device.operatingSystem, Time::SinceSceneLoad());
    for (int i = 0; i < log.Count(); ++i) {
        // Moving the text in and getting it back spares a copy of all that came before.
        if (filter.Passes(log[i]))
            text = EmailLog(std::move(text), log[i], passage);
    }
    return text;
}

std::string EmailLog(std::string text, const ConsoleLog& entry, eLogPassage passage)
{
    // With passage None the stamp is empty and the line starts with the colon.
    text += fmt::format("\n{}:<{}>{}", entry.Stamp(passage), EnumName(entry.m_Type), entry.m_Text);
    if (!entry.m_Stack.empty())
        text += "\nSTACK - " + entry.m_Stack;
    return text;
}

std::string Link(std::string_view recipient, std::string_view subject, std::string_view body)
{
    // Escaping keeps an & or a line break in the subject or body from ending its field.
    return fmt::format("mailto:{}?subject={}&body={}", recipient, EscapeUrl(subject), EscapeUrl(body));
}

void Deliver(std::string_view recipient, std::string_view subject, std::string_view body)
{
    if (Application::IsEditor())
        Application::CopyToClipboard(body);
    else
        Application::OpenUrl(Link(recipient, subject, body));
}

}  // namespace grumm::LogMail

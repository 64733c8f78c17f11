/*
 * Checks a request, then fails it, answers it from the packaged files, or hands it to the host's
 * Network, all within the constructor. The request and the host share one Transfer: the host fills
 * it in, and the caller polls it through the getters. Cancelling marks it done, which tells the
 * host to stop. A WebRequest that has been moved from holds no transfer and may only be assigned
 * to or destroyed.
 */
#include "engine/net/WebRequest.h"

#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Files.h"
#include "engine/net/Network.h"

#include <algorithm>
#include <cctype>
#include <fmt/format.h>

namespace engine {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool HasControlCharacter(std::string_view text)
{
    // A line break inside a header would begin another one. Tabs are allowed.
    return std::ranges::any_of(text, [](unsigned char c) { return std::iscntrl(c) && c != '\t'; });
}

bool IsMalformed(const HttpHeaders::value_type& header)
{
    const auto& [name, value] = header;
    return name.empty() || name.find_first_of(": \t") != std::string::npos || HasControlCharacter(name) ||
           HasControlCharacter(value);
}

bool LiesWithin(std::string_view path, const std::string& folder)
{
    // The added slash keeps "/data" from matching "/database". The search starts at that slash, so
    // "/data/../save" is refused, while the folder's own path may hold such a step.
    return path.starts_with(folder + "/") && path.find("/../", folder.size()) == std::string_view::npos;
}

// Finishes the transfer before it returns, so a file request is done as soon as it is constructed.
// A file that cannot be read ends as "404 Not Found".
void ReadPackagedFile(Transfer& transfer)
{
    const Files& files = Host::Get<Files>();
    const std::string path = transfer.request.url.substr(kFileScheme.size());
    if (!LiesWithin(path, files.DataFolder()))
        transfer.Fail("Only packaged files can be read");
    else if (std::optional<std::string> bytes = files.Read(path))
        transfer.Finish({.body = std::move(*bytes)});
    else
        transfer.Finish({.status = 404});
}

}  // namespace

bool IsInternetReachable()
{
    return Host::Get<Network>().IsReachable();
}

WebRequest WebRequest::Get(std::string url, HttpHeaders headers)
{
    return WebRequest({.url = std::move(url), .headers = std::move(headers)});
}

WebRequest WebRequest::Post(std::string url, std::string body, HttpHeaders headers)
{
    return WebRequest({.url = std::move(url), .body = std::move(body), .headers = std::move(headers)});
}

WebRequest::WebRequest(HttpRequest request) : m_Transfer(std::make_shared<Transfer>(Transfer{std::move(request)}))
{
    // These two checks come first because Network::Start expects an address and headers that have
    // been checked.
    if (HasControlCharacter(Url()))
        m_Transfer->Fail("Malformed address");
    else if (std::ranges::any_of(m_Transfer->request.headers, IsMalformed))
        m_Transfer->Fail("Malformed header");
    else if (StartsWithIgnoreCase(Url(), kFileScheme))
        ReadPackagedFile(*m_Transfer);
    else if (!StartsWithIgnoreCase(Url(), "http://") && !StartsWithIgnoreCase(Url(), "https://"))
        m_Transfer->Fail("Unsupported protocol");
    else if (!IsInternetReachable())
        m_Transfer->Fail(Transfer::kOffline);
    else
        Host::Get<Network>().Start(m_Transfer);
}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept
{
    // Without this test, assigning a request to itself would cancel it.
    if (this != &other) {
        // The old transfer may still be running, and the host may hold on to it after this pointer
        // lets go.
        Cancel();
        m_Transfer = std::move(other.m_Transfer);
    }
    return *this;
}

WebRequest::~WebRequest()
{
    Cancel();
}

const std::string& WebRequest::Url() const
{
    return m_Transfer->request.url;
}

bool WebRequest::IsDone() const
{
    return m_Transfer->isDone;
}

// Reaches 1 on failure as well, so it does not tell success.
float WebRequest::Progress() const
{
    return m_Transfer->progress;
}

void WebRequest::Cancel()
{
    // Null after a move. On a finished transfer Fail does nothing, so the reply survives.
    if (m_Transfer)
        m_Transfer->Fail("Cancelled");
}

const std::string& WebRequest::Error() const
{
    return m_Transfer->reply.error;
}

// 0 until it is done, and also when it failed without an answer.
int WebRequest::Status() const
{
    return m_Transfer->reply.status;
}

const std::string& WebRequest::Bytes() const
{
    return m_Transfer->reply.body;
}

std::string WebRequest::TakeBytes()
{
    // The body is moved out of the shared reply, so Bytes no longer holds it afterwards.
    return std::move(m_Transfer->reply.body);
}

const HttpHeaders& WebRequest::Headers() const
{
    return m_Transfer->reply.headers;
}

// Unlike EscapeUrl it writes a blank as "%20" and uses upper-case digits. Each byte of a UTF-8
// character is escaped by itself: "é" becomes "%C3%A9".
std::string EscapeUrlPart(std::string_view text)
{
    std::string escaped;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || std::string_view("-._~").find(char(c)) != std::string_view::npos)
            escaped += char(c);
        else
            escaped += fmt::format("%{:02X}", c);
    }
    return escaped;
}

}  // namespace engine

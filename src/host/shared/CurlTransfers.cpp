/*
 * Runs HTTP requests on libcurl's multi interface, driven by its caller. Start wraps a transfer in
 * a Job, whose easy handle joins the shared multi handle; Advance lets curl move them on while
 * Receive gathers the bytes, and FinishEndedJobs hands each result to its transfer. A job stays
 * until an Advance finds its transfer done, whoever ended it. Fetch repeats Advance with waits
 * between, and so moves other transfers on as well.
 */
#include "host/shared/CurlTransfers.h"

#include <algorithm>
#include <curl/curl.h>

namespace engine {
namespace {

constexpr long kMaxRedirects = 5;
constexpr int kWaitMilliseconds = 100;

std::string UrlPart(const std::string& url, CURLUPart which)
{
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parsed(curl_url(), curl_url_cleanup);
    char* text = nullptr;
    // Both calls give non-zero on failure, so an address that cannot be parsed, or lacks the part,
    // yields an empty string.
    if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) || curl_url_get(parsed.get(), which, &text, 0))
        return {};
    return std::unique_ptr<char, void (*)(void*)>(text, curl_free).get();
}

}  // namespace

bool IsLoopback(const std::string& url)
{
    const std::string host = UrlPart(url, CURLUPART_HOST);
    return host == "localhost" || host == "[::1]" ||
           (host.starts_with("127.") && host.find_first_not_of("0123456789.") == std::string::npos);
}

class CurlTransfers::Job {
public:
    Job(CURLM* multi, std::shared_ptr<Transfer> transfer) : m_Multi(multi), m_Transfer(std::move(transfer))
    {
        const HttpRequest& request = m_Transfer->request;
        SetRoute(request);
        SetLimits(request);
        SetContent(request);
        // FinishEndedJobs gets the job back by this pointer, which holds because jobs sit behind
        // unique_ptrs and do not move.
        Set(CURLOPT_PRIVATE, this);
        Set(CURLOPT_WRITEDATA, this);
        Set(CURLOPT_WRITEFUNCTION, &Job::Receive);
        if (curl_multi_add_handle(m_Multi, m_Easy) != CURLM_OK)
            m_Transfer->Fail("The transfer could not be started");
    }

    ~Job()
    {
        // The handle leaves the multi handle before it is freed. The header list goes last, as
        // curl keeps only a pointer to it.
        curl_multi_remove_handle(m_Multi, m_Easy);
        curl_easy_cleanup(m_Easy);
        curl_slist_free_all(m_Headers);
    }

    bool IsDone() const { return m_Transfer->isDone; }

    void Finish(CURLcode result)
    {
        if (result == CURLE_OPERATION_TIMEDOUT)
            return m_Transfer->Fail(Transfer::kTimedOut);
        if (result != CURLE_OK)
            return m_Transfer->Fail(curl_easy_strerror(result));

        // Any HTTP status gets here, 404 included; only a transfer that broke off has failed
        // above.
        long status = 0;
        curl_easy_getinfo(m_Easy, CURLINFO_RESPONSE_CODE, &status);
        HttpReply reply{.status = int(status), .body = std::move(m_Body)};
        // -1 picks the last response, so after redirects its headers alone are kept. A repeated
        // header gets an entry for each time.
        for (curl_header* header = nullptr; (header = curl_easy_nextheader(m_Easy, CURLH_HEADER, -1, header));)
            reply.headers.emplace_back(header->name, header->value);
        m_Transfer->Finish(std::move(reply));
    }

private:
    template <class Value>
    void Set(CURLoption option, Value value)
    {
        curl_easy_setopt(m_Easy, option, value);
    }

    void SetRoute(const HttpRequest& request)
    {
        Set(CURLOPT_URL, request.url.c_str());
        Set(CURLOPT_PROTOCOLS_STR, "http,https");
        Set(CURLOPT_REDIR_PROTOCOLS_STR, UrlPart(request.url, CURLUPART_SCHEME) == "https" ? "https" : "http,https");
        // A redirect would carry a session's headers to whichever host it names.
        Set(CURLOPT_FOLLOWLOCATION, long(!request.body && request.headers.empty()));
        Set(CURLOPT_MAXREDIRS, kMaxRedirects);
        if (IsLoopback(request.url))
            Set(CURLOPT_PROXY, "");
    }

    void SetLimits(const HttpRequest& request)
    {
        Set(CURLOPT_CONNECTTIMEOUT, long{Network::kConnectSeconds});
        // To curl 0 means no limit, so the least is 1 ms. 2.5 seconds gives 2500, and a day is the
        // most.
        Set(CURLOPT_TIMEOUT_MS, long(std::clamp(request.deadlineSeconds, 0.001, 86400.0) * 1000));
        // Less than a byte a second for kIdleSeconds ends with the same code as the deadline, and
        // so becomes kTimedOut.
        Set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        Set(CURLOPT_LOW_SPEED_TIME, long{Network::kIdleSeconds});
        Set(CURLOPT_NOSIGNAL, 1L);
        // Otherwise cancelling waits for a name look-up to end.
        Set(CURLOPT_QUICK_EXIT, 1L);
    }

    void SetContent(const HttpRequest& request)
    {
        // curl takes "Name:" as an order to leave a header out, while "Name;" sends it empty.
        for (const auto& [name, value] : request.headers)
            AddHeader(value.empty() ? name + ";" : name + ": " + value);
        if (request.body) {
            // Keeps curl from sending "Expect: 100-continue" and waiting for an answer before a
            // larger body.
            AddHeader("Expect:");
            Set(CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(request.body->size()));
            // curl does not copy the body: it stays in the transfer, which this job shares.
            Set(CURLOPT_POSTFIELDS, request.body->data());
        }
        Set(CURLOPT_HTTPHEADER, m_Headers);
    }

    void AddHeader(const std::string& line) { m_Headers = curl_slist_append(m_Headers, line.c_str()); }

    static size_t Receive(char* bytes, size_t, size_t count, void* job)
    {
        return static_cast<Job*>(job)->Keep({bytes, count}) ? count : CURL_WRITEFUNC_ERROR;
    }

    bool Keep(std::string_view bytes)
    {
        curl_off_t expected = 0;
        curl_easy_getinfo(m_Easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &expected);
        const size_t limit = m_Transfer->request.maxReplyBytes;
        // With a limit of 100, a stated 250 is refused at the first piece; with no stated length,
        // pieces of 60 and 50 are refused at the second. Exactly 100 passes.
        if (m_Body.size() + bytes.size() > limit || (expected > 0 && uint64_t(expected) > limit)) {
            m_Transfer->Fail(Transfer::kTooLarge);
            return false;
        }
        // A reply of a stated length takes no more room than that, where growing would take up to twice as much.
        if (m_Body.empty() && expected > 0)
            m_Body.reserve(size_t(expected));
        m_Body += bytes;

        if (expected > 0)
            m_Transfer->progress = std::min(1.0f, float(m_Body.size()) / float(expected));
        return true;
    }

    CURLM* m_Multi;
    std::shared_ptr<Transfer> m_Transfer;
    CURL* m_Easy = curl_easy_init();
    curl_slist* m_Headers = nullptr;
    std::string m_Body;
};

CurlTransfers::CurlTransfers()
    : m_Multi(nullptr, [](void* multi) {
          // Runs only when m_Multi was made, so the global clean-up pairs with the init in Start.
          curl_multi_cleanup(multi);
          curl_global_cleanup();
      })
{
}

// The jobs are declared after m_Multi and so destroyed before it, which lets each take its handle
// out first.
CurlTransfers::~CurlTransfers() = default;

void CurlTransfers::Start(std::shared_ptr<Transfer> transfer)
{
    if (!m_Multi) {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        m_Multi.reset(curl_multi_init());
    }
    m_Jobs.push_back(std::make_unique<Job>(m_Multi.get(), std::move(transfer)));
}

void CurlTransfers::Advance()
{
    std::erase_if(m_Jobs, [](const auto& job) { return job->IsDone(); });
    if (m_Jobs.empty())
        return;
    int running = 0;
    curl_multi_perform(m_Multi.get(), &running);
    FinishEndedJobs();
}

HttpReply CurlTransfers::Fetch(HttpRequest request)
{
    const auto transfer = std::make_shared<Transfer>(Transfer{std::move(request)});
    Start(transfer);
    // The poll ends when a socket is ready, or after 100 ms at most. A transfer that failed to
    // start is done already, and is not waited for.
    for (Advance(); !transfer->isDone; Advance())
        curl_multi_poll(m_Multi.get(), nullptr, 0, kWaitMilliseconds, nullptr);
    return std::move(transfer->reply);
}

void CurlTransfers::FinishEndedJobs()
{
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(m_Multi.get(), &left)) {
        Job* job = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
        // Leaves the job in m_Jobs until the next Advance, so no handle is removed while messages
        // are read.
        job->Finish(message->data.result);
    }
}

}  // namespace engine

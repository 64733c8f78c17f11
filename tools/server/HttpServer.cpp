#include "server/HttpServer.h"

#include "TessNet/transport/Scrambling.h"
#include "engine/core/DateTime.h"
#include "engine/core/Strings.h"

#include <fstream>
#include <httplib.h>

namespace grumm::server {

using httplib::Request;
using httplib::Response;

namespace {

constexpr const char* kLoopback = "127.0.0.1";
constexpr const char* kText = "text/plain";
constexpr const char* kJson = "application/json";
constexpr size_t kMaxBodyBytes = 16 << 20;
constexpr int kBadRequest = 400;

void AnswerEnvelope(Backend& backend, const Request& request, const std::string& body, Response& response,
                    std::optional<int64_t> everyNumber)
{
    const std::string session = request.get_header_value("sessionid");
    const std::string key = request.get_header_value(std::string(kScramblingHeader));
    const auto answer = [&](const std::string& envelope) {
        const std::string reply = backend.Answer(envelope, session);
        return everyNumber ? WithEveryNumberAs(reply, *everyNumber) : reply;
    };
    if (key.empty())
        return response.set_content(answer(body), kJson);
    const std::string reply = answer(Encrypt(body, key, ScrambleDirection::Decompress));
    response.set_header(engine::ToUpper(kScramblingHeader), key);
    response.set_content(Encrypt(reply, key, ScrambleDirection::Compress), "application/octet-stream");
}

int64_t ParseTime(const std::string& text)
{
    const int64_t time = engine::ParseLong(text).value_or(0);
    if (time <= 0 || time > engine::DateTime::Max().ToEpochMilliseconds())
        throw std::invalid_argument("The body must be a time in epoch milliseconds.");
    return time;
}

int64_t ParseNumber(const std::string& text)
{
    const std::optional<int64_t> number = engine::ParseLong(text);
    if (!number)
        throw std::invalid_argument("The body must be a whole number, or empty.");
    return *number;
}

void OrderFailure(Backend& backend, const std::string& order)
{
    const std::vector<std::string> words = engine::SplitAny(order, engine::kWhiteSpace, engine::EmptyParts::Drop);
    if (words.empty())
        throw std::invalid_argument("The body must name a call.");
    backend.FailNext(words[0], words.size() > 1 ? words[1] : TessNetClient::ClassTag<TessNetError>());
}

std::string AnswerAuthoringTool(Backend& backend, const Request& request)
{
    const std::string action = request.get_param_value("action");
    if (action == "autoIncr")
        return backend.database.One("INSERT INTO unique_ids DEFAULT VALUES RETURNING id").Dump();
    std::optional<Shelf::Sector> sector = backend.shelf.ReadSector(request.get_param_value("sector"));
    if (action != "retrieveData" || !sector)
        throw std::invalid_argument("There is no such action or sector.");
    sector->data.Set("$timestamp", sector->timestamp);
    return sector->data.Dump();
}

// Any account of a few plain characters may log in; the token is what the link checks.
Json LogInToSocialNetwork(Backend& backend, const std::string& account)
{
    constexpr size_t kLongestAccount = 32;
    const bool isPlain = std::ranges::all_of(account, [](char c) { return std::isalnum(uint8_t(c)) || c == '-'; });
    if (account.empty() || account.size() > kLongestAccount || !isPlain)
        throw std::invalid_argument("The body must name an account in at most 32 letters, digits and dashes.");
    const std::string token = MakeSecret();
    backend.database.Run("INSERT INTO social_tokens VALUES (?, ?)", {token, account});
    return Json::Object({{"UserId", account}, {"Token", token}});
}

// Read by hand, since the library takes a body of no stated type for a small web form.
std::string ReadBody(const httplib::ContentReader& read)
{
    std::string body;
    const bool isWhole = read([&body](const char* bytes, size_t count) {
        body.append(bytes, count);
        return body.size() <= kMaxBodyBytes;
    });
    if (!isWhole)
        throw std::invalid_argument("The body is too long or cut off.");
    return body;
}

template <class Action>
void RefuseIfItThrows(Response& response, Action action)
{
    try {
        action();
    } catch (const std::exception& fault) {
        response.status = kBadRequest;
        response.set_content(fault.what(), kText);
    }
}

}  // namespace

HttpServer::HttpServer(const Options& options)
    : m_Backend(options.home, options.data), m_Http(std::make_unique<httplib::Server>()), m_Hostility(options.hostility)
{
    AddProtocol();
    AddControl();
    AddSocialNetwork();
    AddAuthoring();
    AddBundles(options);
    Bind(options.port);
}

HttpServer::~HttpServer() = default;

void HttpServer::Run()
{
    m_Http->listen_after_bind();
}

template <class Handler>
void HttpServer::OnGet(const std::string& path, Handler handler, ReplyKind kind)
{
    m_Http->Get(path, [this, handler, kind](const Request& request, Response& response) {
        RefuseIfItThrows(response, [&] {
            const std::lock_guard turn(m_Turn);
            response.set_content(handler(request), kText);
        });
        Afflict(m_Hostility, kind, response);
    });
}

template <class Handler>
void HttpServer::OnPost(const std::string& path, Handler handler, ReplyKind kind)
{
    m_Http->Post(path,
                 [this, handler, kind](const Request& request, Response& response, const httplib::ContentReader& read) {
                     RefuseIfItThrows(response, [&] {
                         const std::string body = ReadBody(read);
                         // A browser names the page that it posts for, and no page has any business here.
                         if (request.has_header("Origin"))
                             throw std::invalid_argument("Web pages may not call this server.");
                         const std::lock_guard turn(m_Turn);
                         handler(request, body, response);
                     });
                     Afflict(m_Hostility, kind, response);
                 });
}

void HttpServer::AddProtocol()
{
    OnGet(
        "/required-client-version/\\w{1,16}",
        [this](const Request&) {
            const Json version = m_Backend.shelf.Read("required-client-version");
            return version.IsNull() ? "0" : version.AsString();
        },
        ReplyKind::Version);
    OnPost(
        "/api",
        [this](const Request& request, const std::string& body, Response& response) {
            AnswerEnvelope(m_Backend, request, body, response, m_EveryNumber);
        },
        ReplyKind::Envelope);
}

void HttpServer::AddControl()
{
    OnPost("/control/clock",
           [this](const Request&, const std::string& body, Response&) { m_Backend.SetClock(ParseTime(body)); });
    OnPost("/control/fail",
           [this](const Request&, const std::string& body, Response&) { OrderFailure(m_Backend, body); });
    OnPost("/control/expire", [this](const Request&, const std::string&, Response&) { m_Backend.ExpireSessions(); });
    OnPost("/control/numbers", [this](const Request&, const std::string& body, Response&) {
        m_EveryNumber = body.empty() ? std::nullopt : std::optional(ParseNumber(body));
    });
}

// Stands in for the social network's login: the body names the account, and the reply gives its user id and a token
// that the link checks.
void HttpServer::AddSocialNetwork()
{
    OnPost("/social/login", [this](const Request&, const std::string& body, Response& response) {
        response.set_content(LogInToSocialNetwork(m_Backend, body).Dump(), "application/json");
    });
}

void HttpServer::AddAuthoring()
{
    OnGet("/web/StaticDataAPI", [this](const Request& request) { return AnswerAuthoringTool(m_Backend, request); });
}

void HttpServer::AddBundles(const Options& options)
{
    if (m_Hostility != Hostility::None)
        return AddHostileBundles(options);
    if (!options.home.empty()) {
        std::filesystem::create_directories(options.home / "bundles");
        m_Http->set_mount_point("/1/", options.home / "bundles/");
    }
    m_Http->set_mount_point("/1/", options.data / "AssetBundles/");
}

void HttpServer::AddHostileBundles(const Options& options)
{
    const auto read = [options](const std::string& name) -> std::optional<std::string> {
        for (const std::filesystem::path& folder : {options.home / "bundles", options.data / "AssetBundles"}) {
            if (std::ifstream file(folder / name, std::ios::binary); !folder.empty() && file)
                return std::string(std::istreambuf_iterator<char>(file), {});
        }
        return std::nullopt;
    };
    m_Http->Get("/1/+([A-Za-z0-9_.]{1,64})", [this, read](const Request& request, Response& response) {
        const std::string name = request.matches[1];
        std::optional<std::string> bytes = read(name);
        if (!bytes) {
            response.status = 404;
            return;
        }
        const bool isBundle = name.find('.') == std::string::npos;
        if (isBundle && m_Hostility == Hostility::Bomb) {
            const std::lock_guard turn(m_Turn);
            auto [bomb, isNew] = m_Bombs.try_emplace(name);
            if (isNew)
                bomb->second = BombOf(*bytes);
            bytes = bomb->second;
        }
        response.set_content(std::move(*bytes), "application/octet-stream");
        Afflict(m_Hostility,
                name.ends_with(".manifest") ? ReplyKind::Manifest
                : isBundle                  ? ReplyKind::Bundle
                                            : ReplyKind::Other,
                response);
    });
}

void HttpServer::Bind(int port)
{
    m_Http->set_tcp_nodelay(true);
    // The library's default would let a second server share the port.
    m_Http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    const int bound = port == 0                               ? m_Http->bind_to_any_port(kLoopback)
                      : m_Http->bind_to_port(kLoopback, port) ? port
                                                              : -1;
    if (bound < 0)
        throw std::runtime_error(fmt::format("cannot listen on port {}", port));
    m_Url = fmt::format("http://{}:{}", kLoopback, bound);
}

}  // namespace grumm::server

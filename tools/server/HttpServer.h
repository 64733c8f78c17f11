#pragma once

#include "server/Backend.h"
#include "server/Hostile.h"

#include <mutex>

namespace httplib {
class Server;
}

namespace grumm::server {

// Serves a Backend, the bundles and the control path over HTTP, on loopback only. README.md lists the paths.
class HttpServer {
public:
    struct Options {
        int port = 0;  // 0 picks a free one
        std::filesystem::path home;
        std::filesystem::path data;
        Hostility hostility = Hostility::None;
    };

    // Takes the port, or throws.
    explicit HttpServer(const Options& options);
    ~HttpServer();

    const std::string& Url() const { return m_Url; }
    // Answers requests for as long as the program runs.
    void Run();

private:
    void AddProtocol();
    void AddControl();
    void AddSocialNetwork();
    void AddAuthoring();
    void AddBundles(const Options& options);
    void Bind(int port);

    // A handler has the backend to itself while it runs, and what it throws becomes a 400.
    template <class Handler>
    void OnGet(const std::string& path, Handler handler, ReplyKind kind = ReplyKind::Other);
    template <class Handler>
    void OnPost(const std::string& path, Handler handler, ReplyKind kind = ReplyKind::Other);
    // Serves the bundles as the hostility has it.
    void AddHostileBundles(const Options& options);

    Backend m_Backend;
    std::mutex m_Turn;
    std::unique_ptr<httplib::Server> m_Http;
    std::string m_Url;
    Hostility m_Hostility;
    std::optional<int64_t> m_EveryNumber;        // what each number of the protocol's replies reads as, while set
    std::map<std::string, std::string> m_Bombs;  // by bundle
};

}  // namespace grumm::server

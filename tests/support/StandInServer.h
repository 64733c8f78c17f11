#pragma once

#include "host/shared/CurlTransfers.h"

#include <filesystem>
#include <functional>

namespace grumm {

// Runs grumm-server on a free loopback port, with a fresh home, for as long as it lives:
//     StandInServer server;
//     host.SetServer(server.Url());
// Its clock stands where the headless host's begins. tools/server/README.md says what its files and controls mean.
class StandInServer {
public:
    // `options` are grumm-server's own, such as {"--hostile", "drip"}.
    explicit StandInServer(std::vector<std::string> options = {});
    ~StandInServer();
    StandInServer(const StandInServer&) = delete;
    StandInServer& operator=(const StandInServer&) = delete;

    const std::string& Url() const { return m_Url; }
    // Where its files lie; its database is server.sqlite.
    const std::filesystem::path& Home() const { return m_Home; }
    // Writes a file under its home: "friends.json", "bundles/caves".
    void AddFile(const std::filesystem::path& name, std::string_view bytes) const;

    void SetClock(int64_t epochMilliseconds) { Control("clock", std::to_string(epochMilliseconds)); }
    // `call` is a request's class name; `errorTag` is a class tag, or empty for a plain TessNetError.
    void FailNext(const std::string& call, const std::string& errorTag = {}) { Control("fail", call + " " + errorTag); }
    void ExpireSessions() { Control("expire", {}); }
    // From now on every number in every reply of the protocol reads as `number`, or again as it is.
    void FalsifyNumbers(std::optional<int64_t> number) { Control("numbers", number ? std::to_string(*number) : ""); }

    // Makes one request and waits for the reply. With a body it is a POST.
    engine::HttpReply Fetch(const std::string& path, std::optional<std::string> body = {},
                            engine::HttpHeaders headers = {});

    // Ends the program and starts it again, at the same address and on the same home, which `meanwhile` may change.
    void Restart(const std::function<void()>& meanwhile = {});

private:
    void Start(const std::string& port);
    void Stop();
    void Control(const std::string& command, std::string body);

    std::filesystem::path m_Home;
    std::vector<std::string> m_Options;
    int m_Process = 0;
    std::string m_Url;
    engine::CurlTransfers m_Curl;
};

}  // namespace grumm

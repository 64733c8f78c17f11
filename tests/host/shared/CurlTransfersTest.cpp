/*
 * Runs CurlTransfers against an HTTP server on a thread of the same process, whose routes each
 * answer in one particular way: an echo, a large body, a redirect, a broken or an endless reply.
 * Most tests go through Fetch, which hands back a finished reply; the last one drives a shared
 * Transfer through Start and Advance itself.
 */
#include "host/shared/CurlTransfers.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <thread>

namespace engine {
namespace {

using httplib::Request;
using httplib::Response;

struct CurlTransfersTest : testing::Test {
    CurlTransfersTest()
    {
        server.Post("/echo", [](const Request& request, Response& response) {
            response.set_header("X-Echo", request.get_header_value("X-Key"));
            response.set_content(request.body, "application/octet-stream");
        });
        server.Get("/big", [](const Request&, Response& response) { response.body.assign(100'000, 'x'); });
        server.Get("/to-big", [](const Request&, Response& response) { response.set_redirect("/big"); });
        server.Get("/to-file",
                   [](const Request&, Response& response) { response.set_redirect("file:///etc/hostname"); });
        server.Get("/circle", [](const Request&, Response& response) { response.set_redirect("/circle"); });
        // Announces 100 bytes, sends 4 and gives up, so the client holds part of a body that must
        // not be passed on.
        server.Get("/cut", [](const Request&, Response& response) {
            response.set_content_provider(100, "text/plain", [](size_t, size_t, httplib::DataSink& sink) {
                sink.write("half", 4);
                return false;
            });
        });
        // A byte every tenth of a second, for as long as anyone listens.
        server.Get("/drip", [](const Request&, Response& response) {
            response.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
                return sink.write("x", 1);
            });
        });
        // A connection closes after one request, so no idle one keeps a server thread waiting.
        server.set_keep_alive_max_count(1);
        // The system picks a free port, and it must be bound before the thread starts listening on
        // it.
        address = "http://127.0.0.1:" + std::to_string(server.bind_to_any_port("127.0.0.1"));
        serving = std::jthread([this] { server.listen_after_bind(); });
        // Neither a test's request nor the destructor's stop() may come before the server runs.
        while (!server.is_running())
            std::this_thread::yield();
    }
    ~CurlTransfersTest() override { server.stop(); }

    // Must stand before the thread: members are destroyed in reverse, so the thread is joined
    // while the server it uses still exists.
    httplib::Server server;
    std::jthread serving;
    std::string address;
    CurlTransfers curl;
};

TEST_F(CurlTransfersTest, BytesAndHeadersTravelBothWays)
{
    // The length is given because the zero byte would otherwise end the string after "a".
    const std::string body("a\0b", 3);
    const HttpReply reply = curl.Fetch({.url = address + "/echo", .body = body, .headers = {{"X-Key", "42"}}});
    EXPECT_EQ(reply.error, "");
    EXPECT_EQ(reply.body, body);
    // Sent as X-Echo and found as x-echo, since header names match in either case.
    EXPECT_EQ(FindHeader(reply.headers, "x-echo"), "42");
    EXPECT_EQ(curl.Fetch({.url = address + "/to-big"}).body.size(), 100'000u);
}

TEST_F(CurlTransfersTest, EveryKindOfFailureHasAnErrorAndNoBytes)
{
    // An error status such as that of /missing counts as a failure too. The redirect to /big,
    // which a plain request follows, must fail for one that carries headers of its own.
    const HttpRequest cases[] = {
        {.url = address + "/missing"},  {.url = address + "/big", .maxReplyBytes = 1000},
        {.url = address + "/to-file"},  {.url = address + "/to-big", .headers = {{"sessionid", "secret"}}},
        {.url = address + "/circle"},   {.url = address + "/cut"},
        {.url = "http://127.0.0.1:1/"}, {.url = address + "/drip", .deadlineSeconds = 0.5}};
    for (const HttpRequest& request : cases) {
        const HttpReply reply = curl.Fetch(request);
        EXPECT_NE(reply.error, "") << request.url;
        EXPECT_EQ(reply.body, "") << request.url;
    }
}

// However steadily the bytes come, the transfer ends at its deadline.
TEST_F(CurlTransfersTest, ATricklingReplyEndsAtTheDeadline)
{
    const HttpReply reply = curl.Fetch({.url = address + "/drip", .deadlineSeconds = 0.5});
    EXPECT_EQ(reply.error, Transfer::kTimedOut);
}

TEST_F(CurlTransfersTest, ACancelledTransferIsLetGo)
{
    const auto transfer = std::make_shared<Transfer>(Transfer{{.url = address + "/big"}});
    curl.Start(transfer);
    transfer->Fail("Cancelled");
    curl.Advance();
    // Start shares ownership of the transfer. Once it has failed, the next Advance must drop that
    // share, leaving the test's pointer alone.
    EXPECT_EQ(transfer.use_count(), 1);
}

}  // namespace
}  // namespace engine

/*
 * Runs web requests against the headless host, whose network answers as each test tells it to. A
 * test sets the answer first, starts a request, and moves time on by frames until the request is
 * done. What reached the network is kept in a list, so a test can also show that nothing was sent.
 */
#include "engine/net/WebRequest.h"
#include "host/headless/HeadlessHost.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct WebRequestTest : testing::Test {
    // Sets what the network answers from now on. An empty reply stands for a server that stays
    // silent, and the request is recorded in either case.
    void AnswerWith(std::optional<HttpReply> reply)
    {
        host.network.AnswerWith([this, reply](const HttpRequest& request) {
            sent.push_back(request);
            return reply;
        });
    }

    // Returns how many frames went by before the request ended. The cap of 10,000 lets a request
    // that hangs fail its test instead of blocking the run.
    int FramesUntilDone(const WebRequest& request)
    {
        int frames = 0;
        for (; !request.IsDone() && frames < 10'000; ++frames)
            host.AdvanceTime();
        return frames;
    }

    HeadlessHost host;
    std::vector<HttpRequest> sent;
};

TEST_F(WebRequestTest, TheReplyComesAFixedNumberOfFramesLater)
{
    AnswerWith(HttpReply{.body = "pong", .headers = {{"X-Session", "7"}}});
    const WebRequest request = WebRequest::Post("http://server/api", "ping", {{"key", "value"}});

    EXPECT_EQ(FramesUntilDone(request), HeadlessNetwork::kLatencyFrames);
    EXPECT_EQ(sent.at(0).body, "ping");
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(request.Bytes(), "pong");
    // Header names are matched without regard to case.
    EXPECT_EQ(request.Header("x-SESSION"), "7");
}

TEST_F(WebRequestTest, AnErrorStatusIsAnError)
{
    AnswerWith(HttpReply{.status = 503});
    const WebRequest request = WebRequest::Get("http://server/");
    FramesUntilDone(request);
    EXPECT_EQ(request.Error(), "503 Service Unavailable");
}

TEST_F(WebRequestTest, SilenceEndsAtTheIdleLimit)
{
    AnswerWith(std::nullopt);
    const WebRequest request = WebRequest::Get("http://server/");
    // A second is 60 frames here, and one frame either way is allowed for rounding.
    EXPECT_NEAR(FramesUntilDone(request), Network::kIdleSeconds * 60, 1);
    EXPECT_NE(request.Error(), "");
}

TEST_F(WebRequestTest, AStallHoldsTheReplyAndGoingOfflineFailsIt)
{
    AnswerWith(HttpReply{});
    host.network.SetStalled(true);
    const WebRequest request = WebRequest::Get("http://server/");
    for (int frame = 0; frame < 60; ++frame)
        host.AdvanceTime();
    EXPECT_FALSE(request.IsDone());

    host.network.SetOnline(false);
    // No frame passes between going offline and this check: the error is there at once, for a
    // waiting request and for a new one.
    EXPECT_EQ(request.Error(), Transfer::kOffline);
    EXPECT_EQ(WebRequest::Get("http://server/").Error(), Transfer::kOffline);
}

TEST_F(WebRequestTest, WhatIsDroppedOrMalformedIsNeverSent)
{
    AnswerWith(HttpReply{});
    // The request is a temporary that dies at the end of this statement, before a frame could send
    // it.
    WebRequest::Get("http://server/dropped");
    // A line break in a value would start a header line of its own, and a colon in a name would
    // move the point where the value begins.
    const HttpRequest malformed[] = {{.url = "http://server/", .headers = {{"a", "b\r\nHost: other"}}},
                                     {.url = "http://server/", .headers = {{"a: b", "c"}}},
                                     {.url = "http://server/\n"},
                                     {.url = "ftp://server/"}};
    for (const HttpRequest& request : malformed)
        EXPECT_NE(WebRequest(request).Error(), "") << request.url;

    host.AdvanceTime();
    EXPECT_TRUE(sent.empty());
}

TEST_F(WebRequestTest, FileAddressesReachPackagedFilesOnly)
{
    const std::string data = host.files.CacheFolder() + "/data";
    host.SetDataFolder(data);
    // The names are joined straight onto the data folder's path. The second climbs out of it, and
    // the third gives a sibling folder, "database", which a bare comparison of prefixes would let
    // through.
    for (const char* file : {"/Bundles/theme", "/../secret", "base/secret"})
        host.files.Write(data + file, "bytes");

    // The bytes are read without a frame in between, as a packaged file is there at once.
    EXPECT_EQ(WebRequest::Get("file://" + data + "/Bundles/theme").Bytes(), "bytes");
    for (const char* file : {"/Bundles/missing", "/../secret", "base/secret"})
        EXPECT_NE(WebRequest::Get("file://" + data + file).Error(), "") << file;
}

}  // namespace
}  // namespace engine

/*
 * Runs a sender and a spool inside a test world and answers their HTTP traffic from a queue of
 * replies. A test queues its replies, sends requests, and calls Settle, which runs frames until
 * the spool is empty. Each request with a body takes the reply at the front and is kept in posted,
 * so the order of posting decides who gets which reply.
 */
#pragma once

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/transport/TessNetWWWSpool.h"
#include "engine/core/Strings.h"
#include "support/WorldTest.h"

namespace grumm {

// A world with a spool and one sender, whose batches are answered from a script, in order.
class ScriptedBackend : public WorldTest {
protected:
    using Options = BasicTessNetter::Options;
    // With this option a request whose batch never gets through ends with a
    // TessnetNetworkAccessError and its callback; with the option off it hears nothing.
    static constexpr Options kHearsOfFailure{.networkErrorAsTessNetError = true};

    // A request that notes its callbacks.
    struct Probe : TessNetRequest {
        void SerialiseMembers(TessNetClient::WireMap& json) const override { json["n"] = name; }

        std::string name;
        int callbacks = 0;
    };

    ScriptedBackend()
    {
        host.network.AnswerWith([this](const HttpRequest& request) { return Answer(request); });
        TessNetWWWSpool::EnsureExists(*Spawn("{}"));
        sender = std::make_unique<AuthenticatedTessNetter>(std::vector<std::string>{"seed"});
        sender->RequestTimeout = 10;
        // An HTTP error without a subscriber is logged as uncaught, so this empty handler keeps
        // the log down to what a test provokes.
        sender->httpErrorCallback.Subscribe(sender.get(), [](const WebRequest&) {});
    }

    void TearDown() override
    {
        // The sender goes first, while the world it works in still stands.
        sender.reset();
        WorldTest::TearDown();
    }

    // One element of a reply: Element("VoidResponse"), Element("TessNetError", R"("message": "no")").
    static std::string Element(std::string_view name, std::string_view members = {})
    {
        return fmt::format(R"({{"$classname": "TessNetClient.{}"{}{}}})", name, members.empty() ? "" : ", ", members);
    }
    static HttpReply Reply(const std::vector<std::string>& elements)
    {
        return {.body = "{\"r\": [" + Join(elements, ",") + "]}"};
    }

    void Script(const std::vector<std::string>& elements) { script.push_back(Reply(elements)); }
    // The one node is tried twice.
    void ScriptOutage() { script.insert(script.end(), 2, HttpReply{.status = 503}); }

    Shared<Probe> MakeProbe(std::string name = "probe")
    {
        const auto probe = std::make_shared<Probe>();
        probe->name = std::move(name);
        probe->tessnetRequestCompleteCallback = [](TessNetRequest& request) {
            ++static_cast<Probe&>(request).callbacks;
        };
        return probe;
    }

    void Settle()
    {
        ASSERT_TRUE(RunUntil([] { return TessNetWWWSpool::Count() == 0; }, 60));
    }

    const std::string kVoid = Element("VoidResponse");
    std::unique_ptr<AuthenticatedTessNetter> sender;
    std::deque<std::optional<HttpReply>> script;  // nothing stands for silence
    std::vector<HttpRequest> posted;

private:
    std::optional<HttpReply> Answer(const HttpRequest& request)
    {
        // A request without a body is the question for the client version. It uses up no reply and
        // is not recorded, so tests can index posted by batch.
        if (!request.body)
            return HttpReply{.body = "1.2.3"};
        posted.push_back(request);
        // A batch that the test did not foresee fails the test, and the 500 gives the sender an
        // answer instead of leaving it to wait.
        if (script.empty()) {
            ADD_FAILURE() << "The script has no reply to " << *request.body;
            return HttpReply{.status = 500};
        }
        std::optional<HttpReply> reply = std::move(script.front());
        script.pop_front();
        return reply;
    }
};

}  // namespace grumm

#pragma once

#include "TessNet/transport/TessNetWWWSpool.h"
#include "support/GameTest.h"
#include "support/StandInServer.h"

namespace grumm {

// The whole game against a real server, with a record of what it posted.
class OnlineTest : public GameTest {
protected:
    OnlineTest()
    {
        host.SetServer(server.Url());
        host.network.AnswerWith([this](const HttpRequest& request) -> std::optional<HttpReply> {
            posted.push_back(request.body.value_or(""));
            return host.network.Fetch(request);
        });
    }

    // Until no request is under way.
    void Settle()
    {
        RunFrames(2);
        ASSERT_TRUE(RunUntil([] { return TessNetWWWSpool::Count() == 0; }, 60));
    }

    int TimesPosted(std::string_view text) const
    {
        return int(std::ranges::count_if(posted, [&](const std::string& body) { return Contains(body, text); }));
    }

    void GlanceAway()
    {
        host.SetFocus(*world, false);
        host.SetFocus(*world, true);
        Settle();
    }

    StandInServer server;
    std::vector<std::string> posted;
};

}  // namespace grumm

#pragma once

#include "Prelude.h"
#include "engine/net/WebRequest.h"

namespace grumm {

// The one road to the back end: a queue of HTTP tasks, shared by the whole game, that run strictly one after another.
// A task lists equivalent nodes. A failed transfer moves on to another, drawn at random; a time-out ends the task.
// The component only drives the queue, which advances once a frame however many there are.
class TessNetWWWSpool : public Component {
    TYPE(TessNetWWWSpool, Component);

public:
    static constexpr int RETRIES_PER_NODE = 2;
    static constexpr std::string_view PROTOCOL_PREFIX = "http://";
    static constexpr std::string_view PROTOCOL_PREFIX_SECURE = "https://";
    // Without a time limit of its own a try still ends after this long.
    static constexpr double kDeadlineSeconds = 20;

    struct WWWTask {
        std::vector<std::string> endPoints;  // with none, the task is dropped without its completion
        std::string path;
        std::optional<std::string> postData;  // without it the task is a GET
        HttpHeaders headers;
        // Called once, with the last try and whether that timed out.
        Callback<const WebRequest&, bool> onWebRequestFinished;
        float Timeout = -1;               // seconds for each try; 0 or less is no limit
        size_t maxReplyBytes = 64 << 10;  // a longer reply fails the try
        int index = 0;                    // its place among all tasks, given by the spool
    };

    // Nothing starts before the spool's next frame.
    static void SendRequest(WWWTask task);
    // Forgets every task. A running transfer goes on, but nobody hears of its end.
    static void ResetWWWSpoolQueue();
    // The tasks that wait, and the one that runs.
    static int Count();

    // Puts "http://" before an address that names neither protocol.
    static std::string SanitiseEndpointUrl(std::string_view address);
    // Adds a spool to `holder`, unless the scene has one.
    static void EnsureExists(SceneObject& holder);

private:
    void OnCreated() override;
    void OnFrame() override;
};

}  // namespace grumm

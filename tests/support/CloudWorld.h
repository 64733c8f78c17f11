#pragma once

#include "TessNet/transport/TessNetWWWSpool.h"
#include "engine/core/Strings.h"
#include "support/StandInServer.h"
#include "support/WorldTest.h"

namespace grumm {

// One player's devices, played in turn against a real server. Each starts a Profile, which is a kind of UserBase.
template <class Profile>
class CloudWorld : public WorldTest {
protected:
    enum class Ending { Quit, PowerCut };

    CloudWorld()
    {
        host.SetServer(server.Url());
        host.network.AnswerWith([this](const HttpRequest& request) -> std::optional<HttpReply> {
            if (const auto reply = intercept && request.body ? intercept(*request.body) : std::nullopt)
                return reply;
            return host.network.Fetch(request);
        });
    }

    // Ends the game that runs, and starts it on that device. A new device has nothing but the player's identifier.
    void Start(const std::string& device, Ending ending = Ending::Quit, std::string_view fields = "{}")
    {
        if (ending == Ending::PowerCut)
            host.store->DiscardUnsaved();
        const DeviceStore::Values beforeEnd = host.store->All();
        Restart();
        m_Devices[m_Running] = ending == Ending::Quit ? host.store->All() : beforeEnd;

        host.store->DeleteAll();
        host.store->Set("AnonymousIdentifier", "one player");
        for (const auto& [key, value] : m_Devices[device])
            host.store->Set(key, value);
        host.store->Save();
        m_Running = device;
        user = SpawnWith<Profile>(fields);
    }

    // Changes what a device will find in its store at its next start. It must not be the one that runs.
    void Plant(const std::string& device, const std::string& key, DeviceStore::Value value)
    {
        m_Devices[device].insert_or_assign(key, std::move(value));
    }

    // Until no request is under way.
    void Settle()
    {
        RunFrames(2);
        ASSERT_TRUE(RunUntil([] { return TessNetWWWSpool::Count() == 0; }, 60));
    }

    static bool Asks(std::string_view body, std::string_view call)
    {
        return Contains(body, fmt::format(".{}\"", call));
    }

    StandInServer server;
    Ref<Profile> user;
    // Sees each posted batch, and may answer in the server's place.
    std::function<std::optional<HttpReply>(const std::string& body)> intercept;

private:
    std::map<std::string, DeviceStore::Values> m_Devices;
    std::string m_Running;
};

}  // namespace grumm

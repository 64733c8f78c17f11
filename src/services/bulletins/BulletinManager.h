#pragma once

#include "TessNet/wire/GrummRumble2/Gifting.h"
#include "base/SingletonComponent.h"

namespace grumm {

// Fetches the server's announcements and hands each to whom it concerns. It asks when told to, and when the game comes
// back from the background more than three minutes after the last reply.
class BulletinManager : public SingletonComponent<BulletinManager> {
    TYPE(BulletinManager, SingletonComponent<BulletinManager>);

public:
    using Bulletin = TessNetClient::Bulletin::Core::Bulletin;
    using GiftBulletin = TessNetClient::GrummRumble2::Gifting::GiftBulletin;

    static constexpr bool bulletinsEnabled() { return true; }

    // The offset moves the server's clock, for developers.
    void RequestBulletins(int64_t debugTimeOffset = 0);
    void RequestBulletinsDebugDocument(std::string_view name);
    void HandleBulletins(std::span<const Shared<Bulletin>> bulletins);

    // Those received since the start, each once.
    std::vector<Shared<GiftBulletin>> giftList;
    // After each batch, also an empty one.
    using BulletinsLoaded = Event<>;
    BulletinsLoaded OnBulletinsLoaded;

private:
    void OnFirstFrame() override;
    void OnAppPause(bool paused);
    void Send(Shared<TessNetRequest> request);
    void OnReply(TessNetRequest& request);
    void Route(const Shared<Bulletin>& bulletin);
    void AddGift(const Shared<GiftBulletin>& gift);

    double lastBulletinReceivedTime = 0;  // real time; a failure counts too
};

}  // namespace grumm

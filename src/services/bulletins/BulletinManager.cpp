/*
 * Asks the server for bulletins and sorts each reply by bulletin type. Both kinds of request go
 * through Send and come back in OnReply, which stamps the time and passes the list to
 * HandleBulletins. From there Route hands sales to PushSaleMgr and puts gifts into giftList, and
 * OnBulletinsLoaded is raised once the batch is through. The stamp decides in OnAppPause whether a
 * resume asks again.
 */
#include "services/bulletins/BulletinManager.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/wire/GrummRumble2/GameBulletins.h"
#include "debugconsole/Starwick.h"
#include "game/GameController.h"
#include "store/discounts/PushSales.h"

namespace grumm {

using namespace TessNetClient::Bulletin::Core;
using namespace TessNetClient::GrummRumble2::GameBulletins;

namespace {

constexpr double kSecondsFresh = 180;

}  // namespace

DESCRIBE(BulletinManager) {}

void BulletinManager::OnFirstFrame()
{
    GameController::Instance()->PauseCallback.Subscribe(this, &BulletinManager::OnAppPause);
}

void BulletinManager::OnAppPause(bool paused)
{
    // Until a first reply the stamp is 0, so the age is then the whole of Time::Real(). An age of
    // exactly 180 still counts as fresh.
    const double age = Time::Real() - lastBulletinReceivedTime;
    if (paused || age <= kSecondsFresh)
        return;
    Starwick::Log(Format("[Bulletins] OnAppUnpause: It been {0} minutes since last bulletin received, requesting again",
                         age / 60));
    RequestBulletins();
}

void BulletinManager::RequestBulletins(int64_t debugTimeOffset)
{
    const DateTime now = DateTime::UtcNow();
    // Both values come from one reading of the clock, so the difference is the zone alone: two
    // hours ahead of UTC gives 7,200,000 ms, and west of UTC it is negative.
    const TimeSpan zone = now.ToLocalTime() - now;
    const auto request = std::make_shared<GetActiveBulletins>();
    request->DebugTimeOffset = debugTimeOffset;
    request->LocalTimeOffset = static_cast<int64_t>(zone.TotalMilliseconds());
    Starwick::Log(Format("[Bulletin] Localtime UTC offset (hours): {0}", zone.TotalHours()));
    Send(request);
}

void BulletinManager::RequestBulletinsDebugDocument(std::string_view name)
{
    const auto request = std::make_shared<GetDebugBulletins>();
    request->DebugDocumentName = name;
    Send(request);
}

void BulletinManager::Send(Shared<TessNetRequest> request)
{
    GameController::tessNetter()->Ask(std::move(request), Callback<TessNetRequest&>(this, &BulletinManager::OnReply));
}

void BulletinManager::OnReply(TessNetRequest& request)
{
    lastBulletinReceivedTime = Time::Real();
    // Only a GetActiveBulletinsResponse goes on; any other outcome is logged and raises no
    // OnBulletinsLoaded.
    if (const auto reply = request.ResponseAs<GetActiveBulletinsResponse>())
        return HandleBulletins(reply->Bulletins);
    const std::string reason = request.tessnetError ? request.tessnetError->message : TessNetClient::Text();
    Log::Error("Could not get bulletins from server. " + reason);
}

void BulletinManager::HandleBulletins(std::span<const Shared<Bulletin>> bulletins)
{
    for (const Shared<Bulletin>& bulletin : bulletins) {
        if (bulletin)
            Route(bulletin);
    }
    OnBulletinsLoaded.Raise();
}

void BulletinManager::Route(const Shared<Bulletin>& bulletin)
{
    const Bulletin& notice = *bulletin;
    // Compares the exact dynamic type, so a class derived from PushSalesBulletin would not match.
    // Without a PushSaleMgr the sale is dropped.
    if (typeid(notice) == typeid(PushSalesBulletin)) {
        if (const Ref<PushSaleMgr> sales = PushSaleMgr::Instance())
            sales->OnBulletin(TessNetClient::As<PushSalesBulletin>(bulletin));
        return;
    }
    if (const auto gift = TessNetClient::As<GiftBulletin>(bulletin))
        AddGift(gift);
    else if (!TessNetClient::As<OutfitSaleBulletin>(bulletin))
        Log::Warning("Unsupported bulletin " + NameOf(typeid(notice)));
}

// Compares by Identifier alone: the gift held first stays, and a later one with the same
// Identifier is dropped even if its other fields differ.
void BulletinManager::AddGift(const Shared<GiftBulletin>& gift)
{
    const auto isSame = [&](const Shared<GiftBulletin>& held) { return held->Identifier == gift->Identifier; };
    if (std::ranges::none_of(giftList, isSame))
        giftList.push_back(gift);
}

}  // namespace grumm

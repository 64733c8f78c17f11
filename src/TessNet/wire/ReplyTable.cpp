/*
 * Maps the tag of a wire class to a function that makes an empty object of that class, so that a
 * reply can be turned into the right C++ type from its tag alone. Four functions, split by
 * subject, fill one table through Add, and Table builds it on first use and keeps it. CreateObject
 * looks a tag up there, and Tags lists what is known. A class that is sent back but missing from
 * these lists compiles without complaint and yields null when its tag is asked for.
 */
#include "TessNet/model/TessNetObjectCreator.h"
#include "TessNet/wire/AdPriority/AdPriority.h"
#include "TessNet/wire/Analytics/Events.h"
#include "TessNet/wire/Bulletin/Core.h"
#include "TessNet/wire/CallToAction/CallToAction.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/Facebook/Friends.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "TessNet/wire/GenericConfiguration/Core.h"
#include "TessNet/wire/GeoIP/GeoLocation.h"
#include "TessNet/wire/GrummRumble2/Challenge.h"
#include "TessNet/wire/GrummRumble2/DailyChallenge.h"
#include "TessNet/wire/GrummRumble2/DailyEventBulletins.h"
#include "TessNet/wire/GrummRumble2/EventChallengeLeaderboards.h"
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "TessNet/wire/GrummRumble2/FriendChase.h"
#include "TessNet/wire/GrummRumble2/GameBulletins.h"
#include "TessNet/wire/GrummRumble2/GhostHack.h"
#include "TessNet/wire/GrummRumble2/Gifting.h"
#include "TessNet/wire/GrummRumble2/LeaderboardOverride.h"
#include "TessNet/wire/GrummRumble2/MysteryBox.h"
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "TessNet/wire/Leaderboards/Ranked.h"
#include "TessNet/wire/Leaderboards/Standard.h"
#include "TessNet/wire/Localisation/Core.h"
#include "TessNet/wire/NonSocialNetwork/SignIn.h"
#include "TessNet/wire/Pellow/StoreItems.h"
#include "TessNet/wire/PushNotifications/Scheduled.h"
#include "TessNet/wire/Session/Simple.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "TessNet/wire/Store/Cache.h"
#include "TessNet/wire/Store/Client.h"
#include "TessNet/wire/Store/Core.h"
#include "TessNet/wire/Store/FlashSales.h"
#include "TessNet/wire/Store/RewardCode.h"
#include "TessNet/wire/UserAccount/Common.h"
#include "TessNet/wire/Vellum/LoadBalancing.h"

namespace TessNetClient {

namespace {

using ReplyTable = engine::OrderedMap<std::string, Shared<TessNetObject> (*)()>;

// Gives each class a plain function of one common signature, which is what the table stores. T
// must derive from TessNetObject and have a default constructor: a class such as RegisterDevice,
// which has none, would not compile here.
template <class T>
Shared<TessNetObject> Create()
{
    // The fields hold their defaults at this point, and filling them is left to the caller.
    return std::make_shared<T>();
}

// The fold runs once for each class in the pack, from left to right, and takes the key from
// ClassTag. A base does not stand in for its subclasses: StoreCostPackage and InAppPurchaseCost
// each need an entry to be created as themselves.
template <class... Classes>
void Add(ReplyTable& table)
{
    (table.emplace(ClassTag<Classes>(), &Create<Classes>), ...);
}

// Covers the catalogue, its sales and codes, and the costs and rewards that they contain. The
// requests, such as PurchaseStoreItem, have no entry.
void AddStore(ReplyTable& table)
{
    {
        using namespace Store::Core;
        // The braces confine each using-directive to its own list, so the short names of one
        // namespace do not meet those of the next.
        Add<StoreCostPackage, StoreRewardPackage, InAppPurchaseCost, ClientStoreItem, StoreItem, StoreFront,
            GetStoreFrontsResponse, PurchaseFailed>(table);
    }
    Add<Store::Cache::GetStoreDataVersionResponse>(table);
    Add<Store::Client::ClientStoreContainer>(table);
    {
        using namespace Store::FlashSales;
        // A reply nests several levels here, from the response through groups and sales to
        // restrictions, and the class at each level has its own entry.
        Add<FlashSalesRestriction, NotificationInformation, BannerInformation, FlashSale, FlashSaleGroup,
            GetFlashSalesResponse>(table);
    }
    Add<Store::RewardCode::RedeemRewardCodeResponse, Store::RewardCode::NoSuchRewardCode>(table);
    {
        using namespace GrummRumble2::StoreItems;
        Add<CoinPackage, GemPackage, TokenPackage, ScorePackage, FacebookPackage, CoinRewardPackage, GemRewardPackage,
            ItemReferenceReward, ObjectTagRewardPackage, GenericRewardPackage, BoostStartRewardPackage,
            ScoreMultiplierBooster, SkateboardRewardPackage, GenericUpgrade, RocketUpgrade, DoubleJumpUpgrade,
            CoinBagUpgrade, MagnetUpgrade, ScoreMultiplierUpgrade, CoinMultiplerUpgrade, GrummUpgrade,
            SkateboardUpgrade, CoinJumpUpgrade, BoostStartUpgrade, InvincibilityUpgrade>(table);
    }
    {
        using namespace Pellow::StoreItems;
        Add<ThemeRewardPackage, CraftablePossibility, CraftableSpecific, CraftableRewardPackage,
            CraftableSpecificRewardPackage>(table);
    }
}

void AddBulletins(ReplyTable& table)
{
    {
        using namespace Bulletin::Core;
        // The name is written in full because the using-directive makes a plain Bulletin ambiguous
        // between the struct and the namespace of the same name.
        Add<::TessNetClient::Bulletin::Core::Bulletin, GlobalBulletin, UserBulletin, ReceiptBulletin,
            GetActiveBulletinsResponse>(table);
    }
    {
        using namespace GrummRumble2::GameBulletins;
        Add<SalesBulletin, PushSalesBulletin, OutfitSaleBulletin>(table);
    }
    {
        using namespace GrummRumble2::DailyEventBulletins;
        Add<DailyEventBulletin, ItemSet, DailyEventCharacterBonus, DailyEventFootballBonus, DailyEventItemDiscount,
            DailyEventItemTrial, DailyEventMysteryBoxBonus, DailyEventOutfitDiscount, DailyEventTemporaryItem>(table);
    }
    Add<GrummRumble2::Gifting::GiftBulletin>(table);
    Add<GrummRumble2::MysteryBox::MysteryBoxPrize, GrummRumble2::MysteryBox::MysteryBoxResponse>(table);
    Add<CallToAction::CallToAction::SalesData, CallToAction::CallToAction::SalesDataResponse>(table);
}

// Covers leaderboards and challenges. Types that sit inside a response, such as LeaderboardEntry
// in GetLeaderboardResponse, are listed beside it.
void AddCompetitions(ReplyTable& table)
{
    Add<Leaderboards::Standard::LeaderboardEntry, Leaderboards::Standard::GetLeaderboardResponse>(table);
    {
        using namespace Leaderboards::Ranked;
        // RankedLeaderboardNotReady is an error, yet it is created through the same table as the
        // successful answers.
        Add<LeaderboardRank, GetRankedLeaderboardResponse, GetRanksListResponse, RankedLeaderboardNotReady>(table);
    }
    {
        using namespace GrummRumble2::LeaderboardOverride;
        Add<DecoratedLeaderboardEntry, WeeklyRankedLeaderboardResponse, GetLastWeeksLeaderboardRankResponse,
            FriendRunCounter, GetFriendRaceCountsResponse>(table);
    }
    Add<GrummRumble2::EventChallengeLeaderboards::GetChallengeLeaderboardResponse>(table);
    {
        using namespace GrummRumble2::Challenge;
        Add<TessnetChallengeReward, TessnetChallengeBasic, TessnetChallengeDaily, TessnetEventChallenge,
            ChallengeResponse>(table);
    }
    Add<GrummRumble2::DailyChallenge::DailyChallengeResponse>(table);
    Add<GrummRumble2::FriendChallenge::FriendChallenge, GrummRumble2::FriendChallenge::GetFriendChallengesResponse>(
        table);
    Add<GrummRumble2::FriendChase::FriendChaseScore, GrummRumble2::FriendChase::GetFriendChaseStreamResponse>(table);
    Add<GrummRumble2::GhostHack::RetrieveGhostHackResponse>(table);
}

void AddServices(ReplyTable& table)
{
    // These general classes come from the message model. TessNetSession has its entry although
    // SimpleSignInResponse derives from it, since each is found by its own tag.
    Add<TessNetSession, TessNetError, SessionAuthenticationError, VoidResponse>(table);
    Add<Session::Simple::SimpleSignInResponse>(table);
    Add<Vellum::LoadBalancing::GetServerListResponse>(table);
    Add<Analytics::Events::SessionIdResponse>(table);
    {
        using namespace StaticDataAPI::Core;
        Add<GetStaticDataResponse, GetStaticDataTimeStampResponse, GetStaticDocumentResponse>(table);
    }
    Add<GenericConfiguration::Core::GetGenericConfigurationResponse>(table);
    Add<GeoIP::GeoLocation::GetRegionInformationResponse>(table);
    Add<Localisation::Core::GetLocalisedStringsResponse>(table);
    Add<PushNotifications::Scheduled::ScheduledNotification>(table);
    Add<UserAccount::Common::BasicSocialUserInformation>(table);
    {
        using namespace CloudDocument::Core;
        // Written in full for the same reason as Bulletin: the struct and its outer namespace
        // share a name.
        Add<::TessNetClient::CloudDocument::Core::CloudDocument, TimestampResponse, GetDocumentResponse,
            NoSuchDocumentError, IncompatibleClientError, DocumentConflictError, TimestampMismatchConflictError,
            CASMismatchConflictError>(table);
    }
    Add<Facebook::SignIn::ConnectFacebookResponse, Facebook::SignIn::FacebookRequiresLogin>(table);
    Add<Facebook::Friends::GetFacebookFriendsResponse>(table);
    Add<NonSocialNetwork::SignIn::ConnectNonSocialResponse, NonSocialNetwork::SignIn::UserNameAlreadyExists>(table);
    {
        using namespace AdPriority::AdPriority;
        Add<AdSectorMetaData, AdSector, ProviderTier, GetAdPriorityResponse>(table);
    }
}

// Both public functions read the table through here, so they see the same classes.
const ReplyTable& Table()
{
    // A static inside the function is built at the first call, and just once even when several
    // threads arrive together. It therefore does not depend on the order in which the program's
    // globals are initialised.
    static const ReplyTable table = [] {
        ReplyTable built;
        // The list holds plain function pointers, so all of its members must share one signature.
        // A new group has to be named here as well, or none of its classes can be created.
        for (const auto add : {AddServices, AddStore, AddBulletins, AddCompetitions})
            add(built);
        return built;
    }();
    return table;
}

}  // namespace

// Returns a new object at each call, or null for a tag that the table lacks, so callers must check
// the result before using it.
Shared<TessNetObject> TessNetObjectCreator::CreateObject(std::string_view tag)
{
    // Find yields a pointer to the stored function pointer, null when there is no such tag. That
    // is why the call below dereferences it first.
    const auto* create = Table().Find(tag);
    return create ? (*create)() : nullptr;
}

// Copies the keys into a vector that the caller owns, in the order in which the table iterates.
std::vector<std::string> TessNetObjectCreator::Tags()
{
    std::vector<std::string> tags;
    for (const auto& [tag, create] : Table())
        tags.push_back(tag);
    return tags;
}

}  // namespace TessNetClient

/*
 * Keeps one catalogue text and its revision number on the device and decides what may replace
 * them. A request for the catalogue first puts the shipped copy in place if its revision is higher
 * than the stored one. The server is then asked for its version alone, and only a newer one that
 * this client accepts leads to a second request, for the catalogue itself. Whenever a step fails,
 * the stored text is delivered instead.
 */
#include "TessNet/caches/StoreDataCacheManager.h"

#include "TessNet/caches/CacheManager.h"
#include "TessNet/wire/Store/Amounts.h"
#include "engine/device/Prefs.h"

namespace grumm {

namespace {

using Cache = StoreDataCacheManager;

// A device with nothing stored reads as revision -1, so a shipped revision of 0 already counts as
// newer.
constexpr Setting<int> kRevision{"CachedStoreData_Version.v2", -1, Kept::Device};
constexpr Setting<std::string> kCatalogue{"CachedStoreData_GetStoreFrontsResponse.v2", "", Kept::Device};
// Where earlier versions kept them: forgotten at every start.
constexpr Setting<int> kOldRevision{"CachedStoreData_Version", -1, Kept::Device};
constexpr Setting<std::string> kOldCatalogue{"CachedStoreData_GetStoreFrontsResponse", "", Kept::Device};

int StoredRevision()
{
    return Prefs::Get(kRevision);
}

// Text and number are written together, because later comparisons take the number as the revision
// of the text beside it.
void Keep(std::string_view catalogue, int revision)
{
    Prefs::Set(kCatalogue, std::string(catalogue));
    Prefs::Set(kRevision, revision);
    Prefs::Save();
}

// What lies outside the ranges of a version's numbers, or nothing.
std::string VersionProblem(const Cache::Version& version)
{
    for (const TessNetClient::Store::AmountRange& amount : TessNetClient::Store::kVersionAmounts) {
        // Any entry not named "RevisionNumber" is checked against CriticalVersion, so a third
        // number in the table would need its own case here.
        const int value = amount.field == "RevisionNumber" ? version.RevisionNumber : version.CriticalVersion;
        if (const engine::Type::Range range{amount.min, amount.max}; !range.Holds(value))
            return range.Problem(amount.field, double(value));
    }
    return {};
}

// A version outside its ranges is left out with an error line that names where it came from.
std::optional<Cache::Version> Checked(const Cache::Version& version, std::string_view from)
{
    const std::string problem = VersionProblem(version);
    if (problem.empty())
        return version;
    Log::Error(fmt::format("[StoreDataCacheManager] Leaving out the {} store version: {}", from, problem));
    return std::nullopt;
}

std::optional<Cache::Version> ShippedVersion()
{
    const Ref<TextAsset> file = CacheManager::LoadCachedTextAsset("PreCached_StoreVersion");
    Cache::Version version;
    return file && version.TryDeserialise(file->Text()) ? Checked(version, "shipped") : std::nullopt;
}

void Download(BasicTessNetter& sender, int revision, const Cache::Delivery& deliver)
{
    sender.Ask(std::make_shared<TessNetClient::Store::Core::GetStoreFronts>(), [=](TessNetRequest& request) {
        // The revision saved is the one that the version reply announced. If no catalogue arrives,
        // text and number both stay as they were, so the next call finds the server newer and
        // tries again.
        const auto catalogue = request.ResponseAs<Cache::Catalogue>();
        if (catalogue)
            Cache::UpdateCurrentlyCachedGetStoreFrontsResponse(*catalogue, revision);
        deliver(catalogue ? catalogue : Cache::FetchCurrentlyCachedGetStoreFrontsResponse());
    });
}

}  // namespace

void StoreDataCacheManager::GetCachedStoreData(const Ref<BasicTessNetter>& sender, Delivery deliver)
{
    // Must come before the server is asked, so that the fallback and the revision comparison
    // already take the shipped copy into account.
    InitialisedShippedVersionOfCache();
    if (!sender) {
        deliver(FetchCurrentlyCachedGetStoreFrontsResponse());
        return;
    }
    sender->Ask(std::make_shared<TessNetClient::Store::Cache::GetStoreDataVersion>(), [=](TessNetRequest& request) {
        const auto online = request.ResponseAs<Version>();
        if (online && Checked(*online, "server's") && CheckOnlineVersionIsNewerAndAcceptable(*online))
            Download(*sender, online->RevisionNumber, deliver);
        else
            deliver(FetchCurrentlyCachedGetStoreFrontsResponse());
    });
}

void StoreDataCacheManager::InitialisedShippedVersionOfCache()
{
    Prefs::Delete(kOldRevision);
    Prefs::Delete(kOldCatalogue);
    const std::optional<Version> shipped = ShippedVersion();
    if (!shipped) {
        Log::Error("Could not load preCachedVersionFileContent - this should never happen");
        return;
    }
    // With revision 7 shipped, a stored 7 or 9 stays and a stored 5 is replaced.
    if (StoredRevision() >= shipped->RevisionNumber)
        return;
    if (const Ref<TextAsset> catalogue = CacheManager::LoadCachedTextAsset("PreCached_StoreFronts"))
        Keep(catalogue->Text(), shipped->RevisionNumber);
    else
        Log::Error("[StoreDataCacheManager] The shipped store fronts are missing.");
}

Shared<StoreDataCacheManager::Catalogue> StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()
{
    Log::Info(fmt::format("[StoreDataCacheManager] Using locally cached content at version {}", StoredRevision()));
    const auto catalogue = std::make_shared<Catalogue>();
    // A failed read yields a fresh object, so nothing that it may have left half filled is handed
    // out.
    return catalogue->TryDeserialise(Prefs::Get(kCatalogue)) ? catalogue : std::make_shared<Catalogue>();
}

void StoreDataCacheManager::UpdateCurrentlyCachedGetStoreFrontsResponse(const Catalogue& catalogue, int revision)
{
    Keep(catalogue.Serialise(), revision);
}

bool StoreDataCacheManager::CheckOnlineVersionIsNewerAndAcceptable(const Version& online)
{
    const std::optional<Version> shipped = ShippedVersion();
    // With a shipped critical version of 3 and a stored revision of 12, the server's revision 13
    // is taken at critical version 3 but refused at 4, and revision 12 is refused as not newer.
    // Without a readable shipped version nothing is accepted.
    return shipped && online.CriticalVersion <= shipped->CriticalVersion && StoredRevision() < online.RevisionNumber;
}

}  // namespace grumm

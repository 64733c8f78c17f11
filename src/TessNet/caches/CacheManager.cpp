/*
 * Chooses between two copies of each sector of static data, one shipped as a resource and one
 * saved in the prefs store, and refreshes the saved one from the server. LoadMetaData and
 * LoadStaticData make the same choice through UseStaticDataFromFileCache, which looks at the saved
 * metadata alone. UpdateStaticData sends the timestamp of the chosen copy, and a Refresh handles
 * the reply when it comes: data that is newer and meets the sector's minimum version is saved and
 * passed to the callback, and later loads find it in the store.
 */
#include "TessNet/caches/CacheManager.h"

#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/BuildConfig.h"
#include "TessNet/wire/StaticDataAPI/Core.h"
#include "base/json/SavedRecord.h"
#include "base/prefs/IPrefsAdaptor.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"

namespace grumm {

using namespace TessNetClient::StaticDataAPI::Core;

DESCRIBE(StaticDataDescriptor)
{
    FIELD(SectorName);
    FIELD(MinimumStaticDataVersion);
}

DESCRIBE(CacheMetaData)
{
    FIELD(ServerType);
    FIELD(VariationName);
    FIELD(Timestamp);
    FIELD(StaticDataVersion);
}

DESCRIBE(CacheManager)
{
    FIELD(targetServerAddress);
    FIELD(clientBuildTypes);
    FIELD(staticDataSectors);
}

namespace {

Static<Ref<CacheManager>> s_Instance;

// Nothing is put between folder and type, so the folder must end in its own slash: "Data/" with
// type "Live" and name "Shop" gives "Data/Live/Shop". An empty type means that of the running
// build.
std::string PathIn(std::string_view folder, std::string_view name, std::string_view buildType)
{
    const std::string type = buildType.empty() ? BuildConfig::GetData("ClientBuildType") : std::string(buildType);
    return fmt::format("{}{}/{}", folder, type, name);
}

// Valid JSON that isn't an object, such as a list or a number, is refused as well, because callers
// look values up by key.
std::optional<Json> ParseObject(std::string_view text)
{
    std::optional<Json> json = Json::Parse(text);
    return json && json->IsObject() ? std::move(json) : std::nullopt;
}

// Only an integer counts: 12 is a version, while the text "12" gives nothing.
std::optional<int64_t> VersionOf(const Json& data)
{
    const Json& version = data[CacheManager::kStaticDataVersionKey];
    return version.IsInteger() ? std::optional(version.AsInteger()) : std::nullopt;
}

// A reply without data becomes an empty object, in which VersionOf then finds no version.
Json DataOf(const GetStaticDataResponse& reply)
{
    return reply.StaticData ? TessNetClient::WireValue(reply.StaticData).ToJson() : Json::Object();
}

// Only logs; the caller uses the data all the same. Data that states no version counts as version
// 0.
void CheckShippedVersion(const Json& data, const StaticDataDescriptor& descriptor)
{
    if (VersionOf(data).value_or(0) >= descriptor.MinimumStaticDataVersion)
        return;
    // Loaded just to fill in the message, with blank metadata if there is none.
    const CacheMetaData shipped = CacheManager::LoadCachedMetaData(descriptor.SectorName).value_or(CacheMetaData());
    Log::Error(Format("[CacheMgr] Cached data needs updating in client! Its StaticDataVersion is lower than the client "
                      "requires (set in CacheManager.asset) Sector: {0} Variation: {1} FileVersion: {2} "
                      "ClientMinimumVersion: {3}",
                      descriptor.SectorName, shipped.VariationName, shipped.StaticDataVersion,
                      descriptor.MinimumStaticDataVersion));
}

// One refresh of a sector, waiting for its reply.
struct Refresh {
    StaticDataDescriptor descriptor;
    CacheMetaData previous;
    std::shared_ptr<IPrefsAdaptor> store;
    CacheManager::UpdatedStaticData onUpdated;

    // Ends in one of three ways. An error is logged and the callback isn't called. Data that is
    // adopted is reported by Adopt. Otherwise the callback gets the previous metadata and no data,
    // which tells it that nothing changed.
    void operator()(const TessNetRequest& request) const
    {
        if (request.tessnetError) {
            Log::Error(fmt::format(
                "[CacheManager] Failed to download data for file:{} from server:{} failed with error: {}",
                descriptor.SectorName, TessNetterManager::Instance()->ServerType(), request.tessnetError->message));
            return;
        }
        const auto reply = request.ResponseAs<GetStaticDataResponse>();
        // A reply with only a timestamp is expected too and means there is nothing newer. Any
        // other type is logged, and then still reported as no change.
        if (!reply && !request.ResponseAs<GetStaticDataTimeStampResponse>())
            Log::Error("Unexpected response from server: " + ClassOf(*request.tessnetResponse));
        if (!reply || !Adopt(*reply))
            Report(previous, std::nullopt);
    }

    static std::string ClassOf(const TessNetResponse& reply) { return TessNetClient::ClassTagOf(typeid(reply)); }

    bool Adopt(const GetStaticDataResponse& reply) const
    {
        // An equal timestamp isn't newer: with 100 held, a reply of 100 is turned down and one of
        // 101 goes on to the version check.
        if (reply.TimeStamp <= previous.Timestamp)
            return false;
        const std::optional<CacheMetaData> metaData = CacheManager::CreateMetaDataFromResponse(reply, descriptor);
        if (!metaData)
            return false;
        const std::optional<Json> data = DataOf(reply);
        // Saved before reporting, so a callback that loads the sector again gets the new data.
        CacheManager::SavePrefsFile(*store, descriptor, *metaData, *data);
        Report(*metaData, data);
        return true;
    }

    void Report(const CacheMetaData& metaData, const std::optional<Json>& data) const
    {
        if (onUpdated)
            onUpdated(metaData, data);
    }
};

}  // namespace

std::optional<CacheMetaData> CacheMetaData::FromJson(std::string_view text)
{
    // A missing copy is no damage: only a map that is not this record is refused, with a warning.
    const std::optional<Json> saved = ParseObject(text);
    CacheMetaData read;
    if (!saved || !LoadRecord(read, *saved))
        return std::nullopt;
    return read;
}

std::string CacheMetaData::ToJson() const
{
    return SaveRecord(*this).Dump();
}

Ref<CacheManager> CacheManager::Instance()
{
    // Loaded on first use and then kept. If nothing was found, the next call tries again.
    if (!*s_Instance)
        *s_Instance = Resources::Load<CacheManager>(fmt::format("{}CacheManager", kResourceFolder));
    return *s_Instance;
}

std::string CacheManager::GetFileResourcePath(std::string_view name, std::string_view buildType)
{
    return PathIn(kResourceFolder, name, buildType);
}

std::string CacheManager::GetFileDataPath(std::string_view name, std::string_view buildType)
{
    return PathIn(kProjectFolder, name, buildType);
}

Ref<TextAsset> CacheManager::LoadCachedTextAsset(std::string_view name, std::string_view buildType)
{
    return Resources::Load<TextAsset>(GetFileResourcePath(name, buildType));
}

// The metadata lies beside the data under the same name with a suffix: "Shop" has "Shop.metadata".
std::optional<CacheMetaData> CacheManager::LoadCachedMetaData(std::string_view sector, std::string_view buildType)
{
    const Ref<TextAsset> file = LoadCachedTextAsset(fmt::format("{}.metadata", sector), buildType);
    return file ? CacheMetaData::FromJson(file->Text()) : std::nullopt;
}

std::optional<Json> CacheManager::LoadCachedFile(std::string_view sector, std::string_view buildType)
{
    const Ref<TextAsset> file = LoadCachedTextAsset(sector, buildType);
    return file ? ParseObject(file->Text()) : std::nullopt;
}

std::optional<CacheMetaData> CacheManager::LoadPrefsFileMetaData(IPrefsAdaptor& store, std::string_view sector)
{
    return CacheMetaData::FromJson(store.Get(kStoredMetaData(sector)));
}

std::optional<Json> CacheManager::LoadPrefsFile(IPrefsAdaptor& store, std::string_view sector)
{
    return ParseObject(store.Get(kStoredFile(sector)));
}

// The data and its metadata have separate keys but must be written together, since the metadata
// alone decides later whether the data is used.
void CacheManager::SavePrefsFile(IPrefsAdaptor& store, const StaticDataDescriptor& descriptor,
                                 const CacheMetaData& metaData, const Json& data)
{
    store.Set(kStoredFile(descriptor.SectorName), data.Dump());
    store.Set(kStoredMetaData(descriptor.SectorName), metaData.ToJson());
}

// Gives null for a sector that isn't listed. The pointer leads into staticDataSectors, so it holds
// only while that list is unchanged.
const StaticDataDescriptor* CacheManager::FindStaticDataDescriptor(std::string_view sector) const
{
    return FindOrNull(staticDataSectors, sector, &StaticDataDescriptor::SectorName);
}

// Lets sectors that aren't listed be loaded too: they get a descriptor with just the name, and the
// minimum version stays at its default.
StaticDataDescriptor CacheManager::DescriptorOf(std::string_view sector) const
{
    const StaticDataDescriptor* listed = FindStaticDataDescriptor(sector);
    return listed ? *listed : StaticDataDescriptor{std::string(sector)};
}

// True means the shipped copy. With a minimum of 7, a stored version 6 gives way to the shipped
// copy, while a stored 7 is used; with nothing stored the shipped copy is used as well.
bool CacheManager::UseStaticDataFromFileCache(const StaticDataDescriptor& descriptor,
                                              const std::optional<CacheMetaData>& stored)
{
    return !stored || stored->StaticDataVersion < descriptor.MinimumStaticDataVersion;
}

std::optional<CacheMetaData> CacheManager::LoadMetaData(IPrefsAdaptor& store, std::string_view sector) const
{
    const std::optional<CacheMetaData> stored = LoadPrefsFileMetaData(store, sector);
    return UseStaticDataFromFileCache(DescriptorOf(sector), stored) ? LoadCachedMetaData(sector) : stored;
}

// Returns whether the shipped copy was chosen, even when it could not be read. In that case `data`
// is empty and the error names the place that was tried; the other copy isn't tried instead.
bool CacheManager::LoadStaticData(IPrefsAdaptor& store, std::string_view sector, std::optional<Json>& data) const
{
    const StaticDataDescriptor descriptor = DescriptorOf(sector);
    const bool isShipped = UseStaticDataFromFileCache(descriptor, LoadPrefsFileMetaData(store, sector));
    data = isShipped ? LoadCachedFile(sector) : LoadPrefsFile(store, sector);
    if (!data)
        Log::Error(
            fmt::format("[CacheMgr] Unable to load data for cache: {} from :{}", sector, isShipped ? "File" : "Prefs"));
    else if (isShipped)
        CheckShippedVersion(*data, descriptor);
    return isShipped;
}

void CacheManager::UpdateStaticData(BasicTessNetter& sender, std::shared_ptr<IPrefsAdaptor> store,
                                    std::string_view sector, UpdatedStaticData onUpdated) const
{
    // Unlike loading, a refresh needs a listed sector. For an unknown one no request is sent and
    // the callback isn't called.
    const StaticDataDescriptor* descriptor = FindStaticDataDescriptor(sector);
    if (!descriptor) {
        Log::Error(fmt::format("Unknown static data sector: {}", sector));
        return;
    }
    // Describes the copy that a load would pick now, so the server compares against what is really
    // in use. Without any copy, blank metadata is sent.
    const CacheMetaData previous = LoadMetaData(*store, sector).value_or(CacheMetaData());
    const auto request = std::make_shared<GetStaticDataRequestIfNewer>();
    request->DocumentName = sector;
    request->TimeStamp = previous.Timestamp;
    request->VariationName = previous.VariationName;
    // The descriptor and metadata are copied, as the reply may come much later. The store is moved
    // only here, after its last use above.
    sender.Ask(request, Refresh{*descriptor, previous, std::move(store), std::move(onUpdated)});
}

// Gives nothing when the data is too old for this client, which makes Adopt leave the stored copy
// alone. With a minimum of 5, version 4 is refused and 5 is taken.
std::optional<CacheMetaData> CacheManager::CreateMetaDataFromResponse(const GetStaticDataResponse& reply,
                                                                      const StaticDataDescriptor& descriptor)
{
    const std::optional<int64_t> stated = VersionOf(DataOf(reply));
    if (!stated)
        Log::Error(
            Format("[CacheMgr] Expected all StaticData to have a '{0}' property. Defaulting to version 0 for: {1} "
                   "variation: {2}",
                   kStaticDataVersionKey, descriptor.SectorName, reply.VariationName));
    // A missing version is logged but not refused outright: 0 still passes for a sector whose
    // minimum is 0.
    const int64_t version = stated.value_or(0);
    if (version < descriptor.MinimumStaticDataVersion) {
        Log::Error(
            Format("[CacheMgr] Ignoring latest static data from server as it has an older StaticDataVersion than "
                   "the client requires. This shouldn't happen. The server should always be providing versions "
                   "that match client requirements. Sector: {0} Variation: {1} ServerVersion: {2} "
                   "ClientMinimumVersion: {3}",
                   descriptor.SectorName, reply.VariationName, version, descriptor.MinimumStaticDataVersion));
        return std::nullopt;
    }
    // The values are matched by position, so they must follow the order in which CacheMetaData
    // declares its fields.
    return CacheMetaData{TessNetterManager::Instance()->ServerType(), reply.VariationName, reply.TimeStamp, version};
}

}  // namespace grumm

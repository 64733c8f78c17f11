#pragma once

#include "Prelude.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Json.h"
#include "engine/device/Setting.h"

namespace TessNetClient::StaticDataAPI::Core {
struct GetStaticDataResponse;
}

namespace grumm {

class BasicTessNetter;
class IPrefsAdaptor;

// A sector: a named JSON object of configuration that the server holds.
struct StaticDataDescriptor {
    RECORD(StaticDataDescriptor);

    std::string SectorName;
    int MinimumStaticDataVersion = 0;  // the oldest format that this client can use
};

// Which version of a sector a copy is. Its text is the saved record of its fields.
struct CacheMetaData {
    RECORD(CacheMetaData);

    // Nothing when the text does not read as one.
    static std::optional<CacheMetaData> FromJson(std::string_view text);
    std::string ToJson() const;

    std::string ServerType;
    std::string VariationName;
    int64_t Timestamp = 0;
    int64_t StaticDataVersion = 0;
};

// Keeps server data usable before the server answers, and offline. Each sector has a copy that ships under "PreCache/"
// and may have a downloaded one in a settings store. The stored copy is the one in use whenever its format is new
// enough. An empty build type stands for this build's.
class CacheManager : public Asset {
    TYPE(CacheManager, Asset);

public:
    static constexpr std::string_view kStaticDataVersionKey = "_StaticDataVersion";
    // A sector's stored copy and the text of its metadata, by the sector's name, in the store that the caller gives.
    static constexpr SettingFamily<std::string> kStoredFile{"Cache.", "", Kept::Device, ".file"};
    static constexpr SettingFamily<std::string> kStoredMetaData{"Cache.", "", Kept::Device, ".metadata"};
    static constexpr std::string_view kResourceFolder = "PreCache/";
    static constexpr std::string_view kProjectFolder = "content/PreCache/";

    // Is given the metadata now in use, and the data when newer has arrived.
    using UpdatedStaticData = std::function<void(const CacheMetaData&, const std::optional<Json>&)>;

    // Empty when the asset cannot be loaded.
    static Ref<CacheManager> Instance();

    static std::string GetFileResourcePath(std::string_view name, std::string_view buildType = {});
    // Where the authoring tools write that file.
    static std::string GetFileDataPath(std::string_view name, std::string_view buildType = {});

    // The shipped copies. Each gives nothing for one that is missing or unreadable.
    static Ref<TextAsset> LoadCachedTextAsset(std::string_view name, std::string_view buildType = {});
    static std::optional<CacheMetaData> LoadCachedMetaData(std::string_view sector, std::string_view buildType = {});
    static std::optional<Json> LoadCachedFile(std::string_view sector, std::string_view buildType = {});

    // The stored copies, likewise. Saving does not flush the store.
    static std::optional<CacheMetaData> LoadPrefsFileMetaData(IPrefsAdaptor& store, std::string_view sector);
    static std::optional<Json> LoadPrefsFile(IPrefsAdaptor& store, std::string_view sector);
    static void SavePrefsFile(IPrefsAdaptor& store, const StaticDataDescriptor& descriptor,
                              const CacheMetaData& metaData, const Json& data);

    const StaticDataDescriptor* FindStaticDataDescriptor(std::string_view sector) const;
    static bool UseStaticDataFromFileCache(const StaticDataDescriptor& descriptor,
                                           const std::optional<CacheMetaData>& stored);

    // These two read the copy in use. LoadStaticData answers whether that is the shipped one.
    std::optional<CacheMetaData> LoadMetaData(IPrefsAdaptor& store, std::string_view sector) const;
    bool LoadStaticData(IPrefsAdaptor& store, std::string_view sector, std::optional<Json>& data) const;

    // Asks the server for a newer copy, and stores it. A failure is only logged: the callback does not run then.
    void UpdateStaticData(BasicTessNetter& sender, std::shared_ptr<IPrefsAdaptor> store, std::string_view sector,
                          UpdatedStaticData onUpdated = {}) const;
    // Nothing when the reply's format is too old.
    static std::optional<CacheMetaData>
    CreateMetaDataFromResponse(const TessNetClient::StaticDataAPI::Core::GetStaticDataResponse& reply,
                               const StaticDataDescriptor& descriptor);

    // For the authoring tools: where they download from, and for which builds.
    std::string targetServerAddress = "localhost:5000";
    std::vector<std::string> clientBuildTypes{"Default"};

    std::vector<StaticDataDescriptor> staticDataSectors{{"GenericConfiguration", 1}};

private:
    // A sector that is not listed has no minimum.
    StaticDataDescriptor DescriptorOf(std::string_view sector) const;
};

}  // namespace grumm

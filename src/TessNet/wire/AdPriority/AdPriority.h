#pragma once

#include "TessNet/model/Messages.h"

// Which advert providers serve which sector, and in which order. Names compare without regard to case.
namespace TessNetClient::AdPriority::AdPriority {

struct AdSectorMetaData : TessNetObject {
    // The "PluginTags" of additionalMisc, by provider: empty when there is no text, nothing when it holds no such
    // object.
    std::optional<engine::OrderedMap<std::string, Text>> ParsePluginTags() const;
    // By the exact name; absent when there is none.
    Text ParsePluginTag(std::string_view pluginName) const;

    Text sectorType;
    int impressionsCap = 0;
    int impressionsCooldown = 0;
    int gracePeriod = 0;
    Text deviceBlacklist;  // separated by commas
    Text minVersion;
    Text versionBlacklist;  // separated by commas
    Text additionalMisc;    // a JSON object, as text
    WIRE(TessNetObject, sectorType, impressionsCap, impressionsCooldown, gracePeriod, deviceBlacklist, minVersion,
         versionBlacklist, additionalMisc);
};

struct AdSector : TessNetObject {
    // Absent, or -1, when there is none.
    Text GetProvider(int priorityIndex) const;
    int GetPriority(std::string_view providerName) const;

    Text Name;
    List<Text> _providers;  // the most preferred first
    Shared<AdSectorMetaData> metaData;
    WIRE(TessNetObject, Name, _providers, metaData);
};

struct ProviderTier : TessNetObject {
    Text provider;
    int tier = 0;
    WIRE(TessNetObject, provider, tier);
};

struct GetAdPriority : TessNetRequest {
    GetAdPriority() = default;
    explicit GetAdPriority(Text platform) : Platform(std::move(platform)) {}

    Text Platform;
    int DataVersion = -1;  // of the list that the client holds
    int UseVoidResponses = 1;
    WIRE(TessNetRequest, Platform, DataVersion, UseVoidResponses);
};

struct GetAdPriorityResponse : TessNetResponse {
    Shared<AdSector> GetSector(std::string_view name) const;
    // 1 for a provider that is not listed.
    int GetProviderTier(std::string_view provider) const;

    int DataVersion = -1;
    List<Text> AllProviders = List<Text>::Empty();
    List<Shared<AdSector>> Sectors = List<Shared<AdSector>>::Empty();
    int VideoReward = 0;
    Text AdFlags;
    List<Shared<ProviderTier>> ProviderTiers;
    WIRE(TessNetResponse, DataVersion, AllProviders, Sectors, VideoReward, AdFlags, ProviderTiers);
};

}  // namespace TessNetClient::AdPriority::AdPriority

#pragma once

#include "Prelude.h"

#include <any>
#include <functional>

namespace TessNetClient::AdPriority::AdPriority {
struct AdSectorMetaData;
}

namespace grumm {

using AdSectorMetaData = TessNetClient::AdPriority::AdPriority::AdSectorMetaData;

// How an advert ended. Only Complete earns its reward.
ENUM(AdvertDisplayResult, Complete, Skipped, Failed, NotReady, Unknown);
using AdvertCallback = std::function<void(AdvertDisplayResult)>;

class IAdProvider;

// One sector of the priority list: a named place in the game where adverts of one kind show, with its providers in
// priority order. It is fixed once made; a new list replaces it.
class QWAdSector {
public:
    ENUM(AdType, Unknown, Interstitial, RewardedVideo, OfferWall);

    struct ProviderEntry {
        bool isAvailable(AdType type) const;
        void showAd(AdType type, AdvertCallback callback) const;

        Ref<IAdProvider> provider;
        std::optional<std::string> tag;
    };

    // Each name takes the first plug-in of that name, in whatever case; a name without one is left out.
    QWAdSector(std::string name, AdType type, std::span<const std::string> providerNames,
               std::span<const Ref<IAdProvider>> plugins, std::shared_ptr<AdSectorMetaData> metaData);

    // Some provider has an advert of the sector's type.
    bool isReady() const;
    // Through the first provider that has one; otherwise Failed, at once.
    void showAd(AdvertCallback callback) const;

    const std::string& sectorName() const { return m_SectorName; }
    AdType sectorType() const { return m_SectorType; }
    const std::shared_ptr<AdSectorMetaData>& metaData() const { return m_MetaData; }
    const std::vector<ProviderEntry>& providerEntries() const { return _providerEntries; }

private:
    std::string m_SectorName;
    AdType m_SectorType;
    std::shared_ptr<AdSectorMetaData> m_MetaData;
    std::vector<ProviderEntry> _providerEntries;
};

// A plug-in that fetches and shows adverts of one outside network.
class IAdProvider {
public:
    using InitData = std::map<std::string, std::any>;

    virtual void init(const InitData& initData, std::span<const std::string> tags) = 0;
    virtual std::string getName() const = 0;
    virtual bool isAvailable(QWAdSector::AdType type, const std::optional<std::string>& tag) = 0;
    virtual void showAd(QWAdSector::AdType type, const std::optional<std::string>& tag, AdvertCallback callback) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~IAdProvider() = default;
};

// Shows adverts by the name of their sector.
class IAdManager {
public:
    // The callback may be empty.
    virtual void showAd(std::string_view sectorName, AdvertCallback callback) = 0;
    virtual bool isAdSectorAvailable(std::string_view sectorName) const = 0;
    virtual void handleActiveStateChange(bool paused) = 0;

protected:
    ~IAdManager() = default;
};

}  // namespace grumm

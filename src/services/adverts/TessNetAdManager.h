#pragma once

#include "TessNet/model/Messages.h"
#include "engine/core/OrderedMap.h"
#include "services/adverts/QWAdSector.h"

namespace TessNetClient::AdPriority::AdPriority {
struct AdSector;
struct GetAdPriorityResponse;
}  // namespace TessNetClient::AdPriority::AdPriority

namespace grumm {

class BasicTessNetter;

// The one advert manager of the process. It fetches the back end's advert priority list, keeps the last one in the
// player's settings (falling back to that copy or to the one the game ships), keeps the sectors that suit this app
// version and device, has its owner set up the provider plug-ins that the list names, and shows adverts by sector
// name. Per sector it counts impressions and stamps the last result, and clears both on a new local day. It survives
// scene loads; nothing but the game's advert layer calls it.
class TessNetAdManager : public Component, public IAdManager {
    TYPE(TessNetAdManager, Component);

public:
    using AdPriorityResponse = TessNetClient::AdPriority::AdPriority::GetAdPriorityResponse;
    using AdSector = TessNetClient::AdPriority::AdPriority::AdSector;

    ENUM(LoggingMode, Silent, Verbose);
    ENUM(VersionComparison, Lesser, Equal, Greater);

    using PluginCreated = Event<const Ref<IAdProvider>&, std::span<const std::string>>;
    using MetaDataValidationDelegate = std::function<bool(std::string_view, const AdSectorMetaData&)>;
    using PrePresentSectorDelegate = Event<const QWAdSector&>;
    using ProcessServerFlagsDelegate = Event<std::span<const std::string>>;

    static constexpr std::string_view PRECACHE_FILE = "PreCachedAdverts";  // under the build type's folder of PreCache
    // Ad flags that the list may carry for the crash detector; nothing reads them yet.
    static constexpr std::string_view CRASH_TEST_WHITE_LIST_TAG = "CRASH_TEST_WHITELIST";
    static constexpr std::string_view CRASH_TEST_PREFIX = "CRASH_TEST_INDEX_";

    // The instance, made on first need: a component already in the scene, or else an object of its own.
    static Ref<TessNetAdManager> CreateInstance(LoggingMode logMode);
    static Ref<TessNetAdManager> Instance() { return *s_Instance; }
    static LoggingMode LogMode() { return *s_LogMode; }

    // Throws std::out_of_range for a tier below 1. Without a sender nothing is fetched.
    void Init(const Ref<BasicTessNetter>& sender, std::string appVersion, int tier);
    // Asks for a newer list, or goes straight to the stored one when the device is offline.
    void GetOrLoadPriorityList();

    void showAd(std::string_view sectorName, AdvertCallback callback) override;
    // True for every name: whether an advert can be shown is only known when it is shown.
    bool isAdSectorAvailable(std::string_view) const override { return true; }
    // A resume clears yesterday's counts and refreshes the list, and fails an advert that has not reported.
    void handleActiveStateChange(bool paused) override;

    // Null before the first list, or for a name that it lacks.
    const QWAdSector* FindSector(std::string_view sectorName) const;
    bool IsCooldownActive(const QWAdSector& sector) const;
    bool HasReachedImpressionsCap(const QWAdSector& sector) const;
    bool IsWithinGracePeriod(const QWAdSector& sector) const;
    void ForceCooldownTrigger(std::string_view sectorName);
    void ForceCooldownTrigger(const QWAdSector& sector) { ForceCooldownTrigger(sector.sectorName()); }

    // Versions compared component by component: how `b` stands to `a`.
    static VersionComparison _CompareVersion(std::string_view a, std::string_view b);
    // The list as it would be handled; the stored copy is overwritten when told.
    void _HandlePrioritySetting(const AdPriorityResponse* reply, bool overwriteCache);
    const std::vector<Ref<IAdProvider>>& Providers() const { return m_Providers; }
    static bool IsAdvertPending() { return bool(*s_ActiveCallback); }

    // Written only in Verbose mode, after "[Advert]".
    static void DebugLog(std::string_view text);
    static void DebugLogWarning(std::string_view text);
    static void DebugLogError(std::string_view text);

    static inline Static<PluginCreated> OnPluginCreated;
    // The last check of a sector; none passes it.
    static const MetaDataValidationDelegate& CustomMetaDataValidationMethod()
    {
        return *m_CustomMetaDataValidationMethod;
    }
    static void SetCustomMetaDataValidationMethod(MetaDataValidationDelegate check)
    {
        *m_CustomMetaDataValidationMethod = std::move(check);
    }
    static inline Static<PrePresentSectorDelegate> OnPresentSector;
    static inline Static<ProcessServerFlagsDelegate> OnProcessServerFlags;

private:
    using TagMap = OrderedMap<std::string, std::vector<std::string>>;

    void OnCreated() override;
    void OnDestroyed() override;

    void OnPriorityReply(TessNetRequest& request, int requestedVersion);
    void _LoadCachedPriorityList();
    std::string ShippedPriorityList();
    bool _SectorValidForUse(const AdSector& sector) const;
    static TagMap ConstructTagDictionary(std::span<const Shared<AdSector>> sectors);
    void _InitSectorProviders(const AdSector& sector, const TagMap& tags);
    void _InitProvider(const std::string& name, std::span<const std::string> tags);
    void _ResetTimeBasedData();
    Routine _FallbackToFailedAdvert();
    static const std::string& DeviceModel();

    static inline Static<LoggingMode> s_LogMode{LoggingMode::Silent};
    static inline Static<MetaDataValidationDelegate> m_CustomMetaDataValidationMethod;
    static inline Static<int> m_TierSetting{1};
    static inline Static<std::map<std::string, int>> m_ProviderTiers;
    static inline Static<Ref<TessNetAdManager>> s_Instance;
    static inline Static<Ref<BasicTessNetter>> m_TessNet;
    static inline Static<std::string> m_AppVersion;
    static inline Static<bool> m_IgnoreNextResume{false};
    static inline Static<AdvertCallback> s_ActiveCallback;
    static inline Static<std::optional<std::string>> m_DeviceModel;

    std::optional<std::string> m_PreCachedPriorityList;
    std::optional<OrderedMap<std::string, std::shared_ptr<const QWAdSector>>> m_Sectors;
    std::vector<Ref<IAdProvider>> m_Providers;
    Ref<Transform> m_Transform;
};

}  // namespace grumm

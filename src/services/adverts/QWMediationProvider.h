#pragma once

#include "services/adverts/IAdMediation.h"
#include "services/adverts/QWAdSector.h"

namespace grumm {

// The one provider plug-in: it starts the mediation service, keeps one interstitial and one rewarded video fetched,
// shows them, and turns the service's notices into results. It lives under the advert manager's object.
class QWMediationProvider : public Component, public IAdProvider, public IAdMediation::Listener {
    TYPE(QWMediationProvider, Component);

public:
    ENUM(eSTATE, UNINITIALISED, ENABLED, NETWORK_BLOCKED);
    using Placement = IAdMediation::Placement;

    // The name under which the priority lists name the mediation service.
    static constexpr std::string_view kProviderName = "Mediation";
    static constexpr float RETRY_FETCH_ADS_DELAY = 10;  // seconds, also before the first fetch
    static constexpr std::string_view m_IntersitialPlacementID = "418207";
    static constexpr std::string_view m_RewardPlacementID = "418213";

    static Ref<QWMediationProvider> Instance() { return *s_Instance; }
    // Made on the first call, on an object of its own under the parent.
    static Ref<QWMediationProvider> GetOrCreate(const Ref<Transform>& parent);

    void init(const InitData& initData, std::span<const std::string> tags) override;
    std::string getName() const override { return std::string(kProviderName); }
    bool isAvailable(QWAdSector::AdType type, const std::optional<std::string>& tag) override;
    void showAd(QWAdSector::AdType type, const std::optional<std::string>& tag, AdvertCallback callback) override;
    bool isEnabled() const override { return !m_GameLock && m_State == eSTATE::ENABLED; }
    void setEnabled(bool) override {}

    void setGameLock(bool locked) { m_GameLock = locked; }
    void FetchAds();
    void FetchAdsAfterSeconds(float seconds);
    void TriggerCallback(AdvertDisplayResult result);
    bool AdIsNotNull(QWAdSector::AdType type) const;
    static bool HasInternet();

    eSTATE State() const { return m_State; }
    bool IsFetchScheduled() const { return m_RetryFetchRoutine.has_value(); }
    // For tests: the service to use from now on.
    void SetMediation(std::unique_ptr<IAdMediation> mediation);
    IAdMediation& Mediation() const { return *m_Mediation; }

    void OnAdShow(Placement placement, std::string_view placementId) override;
    void OnAdClick(Placement placement, std::string_view placementId) override;
    void OnAdHide(Placement placement, std::string_view placementId) override;
    void OnAdShowFailure(Placement placement, std::string_view placementId) override;
    void OnAdAvailable(Placement placement, std::string_view placementId) override;
    void OnAdUnavailable(Placement placement, std::string_view placementId) override;
    void OnAdRequestStart(Placement placement, std::string_view placementId) override;
    void OnAdCompletion(std::string_view placementId, bool completed) override;

private:
    void OnCreated() override;
    void OnDestroyed() override;
    void TryStart(const InitData& initData, std::span<const std::string> tags);
    Routine FetchAfter(float seconds);
    void Notice(std::string_view name, Placement placement) const;
    // A notice of the other placement says nothing of the advert on screen.
    bool IsShown(Placement placement) const;

    static inline Static<Ref<QWMediationProvider>> s_Instance;

    eSTATE m_State = eSTATE::UNINITIALISED;
    InitData m_InitData;
    std::vector<std::string> m_InitTags;
    AdvertCallback m_Callback;
    bool m_GameLock = false;
    std::optional<RoutineHandle> m_RetryFetchRoutine;
    QWAdSector::AdType m_ShowType = QWAdSector::AdType::Unknown;
    std::unique_ptr<IAdMediation> m_Mediation;
};

}  // namespace grumm

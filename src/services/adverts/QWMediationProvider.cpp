/*
 * Connects the sectors' show requests to the mediation service and turns the service's notices
 * into one result per callback. A start that cannot happen yet keeps its data, and later
 * availability checks try it again. Once started, the provider fetches after a delay, and an
 * availability check that finds no advert schedules another fetch. A show stores its type and
 * callback, which the notices then use to decide whether and how to report the end.
 */
#include "services/adverts/QWMediationProvider.h"

#include "debugconsole/Starwick.h"
#include "engine/net/WebRequest.h"
#include "services/adverts/CMPDialog.h"
#include "services/adverts/TessNetAdManager.h"

namespace grumm {

namespace {

using Placement = IAdMediation::Placement;

// An offer wall or unknown type has no placement, so AdIsNotNull reports it as unavailable.
std::optional<Placement> PlacementOf(QWAdSector::AdType type)
{
    switch (type) {
    case QWAdSector::AdType::Interstitial: return Placement::Interstitial;
    case QWAdSector::AdType::RewardedVideo: return Placement::Rewarded;
    default: return std::nullopt;
    }
}

std::string_view IdOf(Placement placement)
{
    return placement == Placement::Interstitial ? QWMediationProvider::m_IntersitialPlacementID
                                                : QWMediationProvider::m_RewardPlacementID;
}

}  // namespace

DESCRIBE(QWMediationProvider) {}

Ref<QWMediationProvider> QWMediationProvider::GetOrCreate(const Ref<Transform>& parent)
{
    if (!*s_Instance)
        SceneObject::Create("QWMediationProvider", parent)->AddComponent<QWMediationProvider>();
    // Read again after the creation, because the new component enters itself in s_Instance in
    // OnCreated.
    return *s_Instance;
}

void QWMediationProvider::OnCreated()
{
    *s_Instance = this;
    // A service that SetMediation has already put in place is kept.
    if (!m_Mediation)
        SetMediation(MakeAdMediation());
}

void QWMediationProvider::OnDestroyed()
{
    // Detached first, so the service cannot send a notice to a destroyed listener.
    if (m_Mediation)
        m_Mediation->SetListener(nullptr);
    // Cleared only if it still points here, so that a newer instance keeps its entry.
    if (s_Instance->Get() == this)
        *s_Instance = nullptr;
}

void QWMediationProvider::SetMediation(std::unique_ptr<IAdMediation> mediation)
{
    if (m_Mediation)
        m_Mediation->SetListener(nullptr);
    m_Mediation = std::move(mediation);
    // Before the start the new service stays without a listener; TryStart attaches it.
    if (m_State != eSTATE::UNINITIALISED)
        m_Mediation->SetListener(this);
}

bool QWMediationProvider::HasInternet()
{
    return IsInternetReachable();
}

void QWMediationProvider::init(const InitData& initData, std::span<const std::string> tags)
{
    if (const Ref<CMPDialog> consent = CMPDialog::Instance())
        consent->Initialize();
    TryStart(initData, tags);
}

void QWMediationProvider::TryStart(const InitData& initData, std::span<const std::string> tags)
{
    // While the game is locked, the network is away or the service already runs, the arguments are
    // only stored. isAvailable passes them in again as long as the state is UNINITIALISED.
    if (m_GameLock || m_State != eSTATE::UNINITIALISED || !HasInternet()) {
        m_InitData = initData;
        m_InitTags.assign(tags.begin(), tags.end());
        return;
    }
    TessNetAdManager::DebugLog("QWMediationProvider starting the mediation service.");
    const auto appId = initData.find("appId");
    // The pointer form of any_cast gives null for a value that is not a std::string, so a missing
    // or wrongly typed appId starts the service with an empty id instead of throwing.
    const std::string* id = appId == initData.end() ? nullptr : std::any_cast<std::string>(&appId->second);
    m_Mediation->Start(id ? *id : std::string());
    // Attached after Start, so a notice sent from inside Start would not arrive here.
    m_Mediation->SetListener(this);
    m_State = eSTATE::ENABLED;
    m_InitData.clear();
    m_InitTags.clear();
    FetchAdsAfterSeconds(RETRY_FETCH_ADS_DELAY);
    Starwick::AddFunction(-1, "Adverts: test suite", [self = Ref(this)] {
        if (self)
            self->m_Mediation->ShowTestSuite();
    });
    TessNetAdManager::DebugLog("QWMediationProvider has started the mediation service.");
}

void QWMediationProvider::FetchAdsAfterSeconds(float seconds)
{
    // At most one fetch waits at a time, and the first delay stands: a call for 2 seconds while
    // one for 10 is waiting changes nothing.
    if (m_RetryFetchRoutine)
        return;
    TessNetAdManager::DebugLogWarning(Format("QWMediationProvider fetching adverts in {0} seconds.", seconds));
    m_RetryFetchRoutine = StartRoutine(FetchAfter(seconds), "FetchAds");
}

Routine QWMediationProvider::FetchAfter(float seconds)
{
    co_yield Wait::Seconds(seconds);
    FetchAds();
}

void QWMediationProvider::FetchAds()
{
    // Clearing the handle lets the next FetchAdsAfterSeconds schedule again. On a direct call this
    // also cancels the waiting fetch, which would otherwise request everything a second time.
    if (const std::optional<RoutineHandle> scheduled = std::exchange(m_RetryFetchRoutine, std::nullopt))
        StopRoutine(*scheduled);
    for (const Placement placement : {Placement::Interstitial, Placement::Rewarded}) {
        if (IdOf(placement).empty())
            continue;
        TessNetAdManager::DebugLogWarning("QWMediationProvider requesting the placement of " +
                                          std::string(EnumName(placement)));
        m_Mediation->Request(placement, IdOf(placement));
    }
}

bool QWMediationProvider::AdIsNotNull(QWAdSector::AdType type) const
{
    const std::optional<Placement> placement = PlacementOf(type);
    return placement && m_Mediation->IsAvailable(*placement, IdOf(*placement));
}

bool QWMediationProvider::isAvailable(QWAdSector::AdType type, const std::optional<std::string>&)
{
    // Once started, the state follows the network on each call, so a lost connection blocks
    // adverts only until it returns. Before that, each call retries the start. It passes copies,
    // because TryStart clears or overwrites the stored members while its arguments would still
    // refer to them.
    if (m_State != eSTATE::UNINITIALISED)
        m_State = HasInternet() ? eSTATE::ENABLED : eSTATE::NETWORK_BLOCKED;
    else
        TryStart(InitData(m_InitData), std::vector(m_InitTags));
    if (m_GameLock || m_State != eSTATE::ENABLED)
        return false;
    if (AdIsNotNull(type))
        return true;
    // Reached only when enabled but without an advert of this type. Repeated polling adds no
    // further fetches while one is waiting.
    FetchAdsAfterSeconds(RETRY_FETCH_ADS_DELAY);
    return false;
}

void QWMediationProvider::showAd(QWAdSector::AdType type, const std::optional<std::string>& tag,
                                 AdvertCallback callback)
{
    // Uses the full check, so a refused show can also schedule a fetch. The caller gets NotReady
    // before this method returns.
    if (!isAvailable(type, tag)) {
        m_Callback = std::move(callback);
        TriggerCallback(AdvertDisplayResult::NotReady);
        return;
    }
    // Set before the show, because the notices compare their placement with it, and they may come
    // from inside Show.
    m_ShowType = type;
    // Kept before the show: a service may answer from inside it.
    m_Callback = std::move(callback);
    // The type has a placement here, since isAvailable is false for those without one.
    const Placement placement = *PlacementOf(type);
    if (m_Mediation->IsAvailable(placement, IdOf(placement)))
        m_Mediation->Show(placement, IdOf(placement));
}

void QWMediationProvider::TriggerCallback(AdvertDisplayResult result)
{
    // Taken out before the call, so each callback runs at most once and may itself start another
    // show without its new callback being wiped. Later notices of the same advert find nothing to
    // call.
    if (AdvertCallback callback = std::exchange(m_Callback, nullptr))
        callback(result);
}

bool QWMediationProvider::IsShown(Placement placement) const
{
    // An unset type maps to nullopt, which equals no placement, so notices before the first show
    // report nothing. The type stays set after an advert ends; then the empty callback keeps late
    // notices quiet.
    return PlacementOf(m_ShowType) == placement;
}

void QWMediationProvider::Notice(std::string_view name, Placement placement) const
{
    TessNetAdManager::DebugLog(
        Format("QWMediationProvider {0} ({1}), showing {2}", name, EnumName(placement), EnumName(m_ShowType)));
}

void QWMediationProvider::OnAdShow(Placement placement, std::string_view)
{
    Notice("OnAdShow", placement);
}

void QWMediationProvider::OnAdClick(Placement placement, std::string_view)
{
    Notice("OnAdClick", placement);
}

void QWMediationProvider::OnAdHide(Placement placement, std::string_view)
{
    Notice("OnAdHide", placement);
    // An interstitial has no completion notice: its closing is its end.
    if (placement == Placement::Interstitial && IsShown(placement))
        TriggerCallback(AdvertDisplayResult::Complete);
}

void QWMediationProvider::OnAdShowFailure(Placement placement, std::string_view)
{
    Notice("OnAdShowFailure", placement);
    if (IsShown(placement))
        TriggerCallback(AdvertDisplayResult::Failed);
}

void QWMediationProvider::OnAdAvailable(Placement placement, std::string_view)
{
    Notice("OnAdAvailable", placement);
}

void QWMediationProvider::OnAdUnavailable(Placement placement, std::string_view)
{
    Notice("OnAdUnavailable", placement);
    // An unavailable notice ends a show only while its callback is still waiting; after an
    // ordinary fetch there is none to call.
    if (IsShown(placement))
        TriggerCallback(AdvertDisplayResult::Failed);
}

void QWMediationProvider::OnAdRequestStart(Placement placement, std::string_view)
{
    Notice("OnAdRequestStart", placement);
}

void QWMediationProvider::OnAdCompletion(std::string_view, bool completed)
{
    Notice("OnAdCompletion", Placement::Rewarded);
    // A rewarded video gets its result here and not in OnAdHide. Stopped early, it reports
    // Skipped, and the hide that follows is only logged.
    if (IsShown(Placement::Rewarded))
        TriggerCallback(completed ? AdvertDisplayResult::Complete : AdvertDisplayResult::Skipped);
}

}  // namespace grumm

/*
 * Sits between the game and the advert manager. On the first frame it creates the manager and
 * subscribes to its events, and a routine initialises it once the network client and the
 * performance detector exist. DisplayAdvert passes a request on, _OnAboutToShowSector mutes the
 * game when a video is presented, and OnAdvertResult answers the caller and restores the sound.
 * m_StoredMasterVolume links the last two: a negative value means that nothing is muted.
 */
#include "services/adverts/GrummAdverts.h"

#include "TessNet/client/AuthenticatedTessNetter.h"
#include "TessNet/config/BuildConfig.h"
#include "base/performance/PerformanceDetector.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "presentation/music/MusicBehaviour.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/QWMediationProvider.h"
#include "services/adverts/TessNetAdManager.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"

namespace grumm {

namespace {

int TierOf(PerformanceLevel level)
{
    switch (level) {
    case PerformanceLevel::LOW: return 1;
    case PerformanceLevel::MEDIUM: return 2;
    // Any level other than LOW and MEDIUM counts as the top tier.
    default: return 3;
    }
}

bool _CustomMetaDataValidation(std::string_view, const AdSectorMetaData&)
{
    return true;
}

void PauseMusic(bool pause)
{
    if (const Ref<MusicBehaviour> music = MusicBehaviour::Instance())
        music->PauseMusic(pause);
}

}  // namespace

DESCRIBE(GrummAdverts) {}

void GrummAdverts::OnCreated()
{
    Super::OnCreated();
    m_IsTakeoverAdActive = false;
}

void GrummAdverts::OnFirstFrame()
{
    m_Manager = TessNetAdManager::CreateInstance(TessNetAdManager::LoggingMode::Silent);
    // Points to the same object that m_Manager refers to, so the two have to change together.
    _adManager = m_Manager.Get();
    // Subscribed before the routine that calls Init is started, so that a provider created during
    // Init gets its data.
    TessNetAdManager::OnPluginCreated->Subscribe(this, &GrummAdverts::_OnProviderInit);
    TessNetAdManager::SetCustomMetaDataValidationMethod(_CustomMetaDataValidation);
    // Removing the handler first leaves it subscribed once, even if the event already had it.
    TessNetAdManager::OnPresentSector->Unsubscribe(this, &GrummAdverts::_OnAboutToShowSector);
    TessNetAdManager::OnPresentSector->Subscribe(this, &GrummAdverts::_OnAboutToShowSector);
    StartRoutine(_DelayedInit(), "_DelayedInit");
    GameController::Instance()->PauseCallback.Subscribe(this, &GrummAdverts::ApplicationPause);
}

Routine GrummAdverts::_DelayedInit()
{
    // Init needs both objects, and neither is certain to exist on the first frame, so this looks
    // again every frame.
    while (!GameController::tessNetter() || !PerformanceDetector::Instance())
        co_yield Wait::Frame();
    if (m_Manager) {
        const int tier = TierOf(PerformanceDetector::Instance()->performanceLevel());
        m_Manager->Init(GameController::tessNetter(), std::string(BuildConfig::GetData("AppVersion")), tier);
    }
}

void GrummAdverts::_OnProviderInit(const Ref<IAdProvider>& provider, std::span<const std::string> tags)
{
    IAdProvider::InitData data;
    // Only the mediation provider is given the app ID; any other is initialised with empty data.
    if (EqualsIgnoreCase(provider->getName(), QWMediationProvider::kProviderName))
        data["appId"] = BuildConfig::GetData(BuildConfig::kAdvertAppId);
    provider->init(data, tags);
}

void GrummAdverts::_OnAboutToShowSector(const QWAdSector& sector)
{
    if (sector.sectorType() == QWAdSector::AdType::Interstitial)
        return;
    DebugLog("Silencing master volume for advert...");
    // A second video shown while one is muted keeps the volume stored from the first, so the game gets it back.
    if (m_StoredMasterVolume < 0)
        m_StoredMasterVolume = AudioListener::Volume();
    // The volume has to be stored before this line, since afterwards it reads 0. A stored 0 is a
    // valid volume, which is why the unset mark is negative.
    AudioListener::SetVolume(0);
    PauseMusic(true);
}

bool GrummAdverts::IsInterstitial(AdSector sector)
{
    return sector == AdSector::INTERSTITIAL || sector == AdSector::BOOT_INTERSTITIAL ||
           sector == AdSector::SUBMENU_INTERSTITIAL || sector == AdSector::LIFELOST_INTERSTITIAL;
}

// Skipped has a text of its own and any other result reads as no advert, so this is only for
// results that earn no reward.
void GrummAdverts::TellOfUnpaidVideo(AdvertDisplayResult result)
{
    const std::string_view text = result == AdvertDisplayResult::Skipped ? "AdvertUnfinished" : "NoAd";
    Message::Instance()->DisplaySimpleMessage(Localise("Error_Title"), Localise(text));
}

void GrummAdverts::DisplayAdvert(AdSector sector, AdvertCallback callback)
{
    if (IsInterstitial(sector)) {
        if (_interstitialOnCooldown)
            return;
        // The cool-down starts with the request, not with the showing, so an interstitial that
        // then fails uses it up as well.
        StartRoutine(InterstitialTimer(), "InterstitialTimer");
    }
    // There is no manager before the first frame. The caller is told of the failure at once, and
    // the takeover flag stays down because no result would come to clear it.
    if (!_adManager) {
        if (callback)
            callback(AdvertDisplayResult::Failed);
        return;
    }
    m_LastSector = sector;
    // Raised before showAd, because a result delivered within that call lowers it again; raised
    // afterwards, it would stay up.
    m_IsTakeoverAdActive = true;
    // The callback carries its own copy of the sector, as m_LastSector may have moved on by then.
    // If this component is gone, the caller still gets its result.
    _adManager->showAd(GetSectorName(sector), [self = Ref(this), sector, callback](AdvertDisplayResult result) {
        if (self)
            self->OnAdvertResult(sector, result, callback);
        else if (callback)
            callback(result);
    });
}

Routine GrummAdverts::InterstitialTimer()
{
    _interstitialOnCooldown = true;
    // The length is read once as the cool-down begins, so a later change to the configuration
    // applies from the next one.
    co_yield Wait::Seconds(float(GRR2GlobalConfig::Instance()->InterstitialCooldown()));
    _interstitialOnCooldown = false;
}

void GrummAdverts::OnAdvertResult(AdSector sector, AdvertDisplayResult result, const AdvertCallback& callback)
{
    DebugLog("GrummAdverts, ad complete wrapper entry.");
    // Lowered before the callback runs, so that a callback which asks for another advert leaves
    // the flag raised.
    m_IsTakeoverAdActive = false;
    if (callback)
        callback(result);
    // The advert's own sector decides, not the last one asked for: a request made meanwhile must not keep the game
    // muted.
    const QWAdSector* shown = GetSector(sector);
    if (shown && shown->sectorType() != QWAdSector::AdType::Interstitial) {
        if (m_StoredMasterVolume < 0) {
            // Nothing was muted: the advert failed before it was shown, as it does whenever none is loaded.
            DebugLogError(kNoStoredVolume);
        } else {
            DebugLog(Format("Restored master volume for advert at:{0}", m_StoredMasterVolume));
            // Resetting to -1 makes the next video store the volume afresh. Otherwise, after a
            // restore to 0.8 and a change by the player to 0.5, the next video would bring back
            // 0.8.
            AudioListener::SetVolume(std::exchange(m_StoredMasterVolume, -1.0f));
            PauseMusic(false);
        }
    }
    // Comes last, after the caller has been answered and any sound restored, and runs for
    // interstitials and failures too.
    if (const Ref<GameController> game = GameController::Instance())
        game->ReleaseHeldResume();
}

bool GrummAdverts::IsAdSectorAvailable(AdSector sector) const
{
    return _adManager && _adManager->isAdSectorAvailable(GetSectorName(sector));
}

bool GrummAdverts::IsVideoReady(AdSector sector)
{
    const Ref<GrummAdverts> adverts = Instance();
    // Without an instance the answer is simply false, so callers need no check of their own.
    return adverts && adverts->IsAdSectorAvailable(sector) && adverts->HasAdvertReady(sector);
}

bool GrummAdverts::HasAdvertReady(AdSector sector) const
{
    const QWAdSector* found = GetSector(sector);
    return found && found->isReady();
}

// Null when there is no manager yet or when it finds no sector of that name, so callers must test
// the result.
const QWAdSector* GrummAdverts::GetSector(AdSector sector) const
{
    return m_Manager ? m_Manager->FindSector(GetSectorName(sector)) : nullptr;
}

Ref<TessNetAdManager> GrummAdverts::GetManagerHack() const
{
    return m_Manager;
}

void GrummAdverts::ApplicationPause(bool paused)
{
    // Only the return from a pause is passed on to the manager.
    if (!paused && _adManager)
        _adManager->handleActiveStateChange(false);
}

// The reset to a new day happens here, on reading: with day 41 stored and a count of 3, the first
// read on day 42 stores 0 and 42 and returns 0. Despite being const, it writes to the profile.
int GrummAdverts::GetVideosViewedToday() const
{
    User& user = *User::Instance();
    const int today = DateTime::Now().DayOfYear();
    if (user.Get(keys::kLastVideoDay) != today) {
        user.Set(keys::kDailyVideoCounter, int32_t{0});
        user.Set(keys::kLastVideoDay, int32_t{today});
    }
    return user.Get(keys::kDailyVideoCounter);
}

void GrummAdverts::CountDailyVideoView() const
{
    // Does not look at the day, so on a new day GetVideosViewedToday has to run first; its reset
    // would otherwise discard this view.
    User::Instance()->Increment(keys::kDailyVideoCounter);
}

void GrummAdverts::DebugLog(std::string_view text)
{
    Log::Info("[Advert]" + std::string(text));
}

void GrummAdverts::DebugLogWarning(std::string_view text)
{
    Log::Warning("[Advert]" + std::string(text));
}

void GrummAdverts::DebugLogError(std::string_view text)
{
    Log::Error("[Advert]" + std::string(text));
}

}  // namespace grumm

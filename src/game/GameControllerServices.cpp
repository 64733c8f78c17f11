/*
 * Ties the game to its services: console, user profile, store, notifications, connection and
 * texts. Settings are read from the profile into fields, and the setters write back only real
 * changes. A restored connection merely sets a flag, which UpdateConnection acts on when the game
 * is at rest.
 */
#include "game/GameController.h"

#include "TessNet/caches/StoreDataCacheManager.h"
#include "TessNet/client/ConnectivityMonitor.h"
#include "TessNet/client/TessNetterManager.h"
#include "TessNet/config/TessNetTime.h"
#include "bundles/manager/AssetBundleManager.h"
#include "debugconsole/Starwick.h"
#include "debugconsole/StarwickLogHandler.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "game/flow/LandingSceneController.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "services/notifications/GrummNotificationMgr.h"
#include "store/StoreManager.h"

namespace grumm {

namespace {

constexpr double kSecondsBetweenRefreshes = 900;
constexpr int kMemoryPage = 2;

}  // namespace

// Adds nothing to its base but a name of its own, which lets the header declare it without
// including the monitor.
class GameController::OfflineIndicator : public ConnectivityMonitor::IndicatorController {
    using IndicatorController::IndicatorController;
};

// Both are defined here, after OfflineIndicator, because the unique_ptr to it needs the complete
// type to destroy it.
GameController::GameController() = default;
GameController::~GameController() = default;

Ref<AuthenticatedTessNetter> GameController::tessNetter()
{
    return TessNetterManager::Instance()->GetTessNetter("Default");
}

void GameController::SetUpConsole()
{
    AssetBundleManager& bundles = *AssetBundleManager::Instance();
    bundles.logHandler = std::make_shared<StarwickLogHandler>();
    bundles.SetLogMode(AssetBundleManager::LogMode::JustErrors);

    const int megabytes = Prefs::Get(keys::kPreAllocatedMegabytes);
    Starwick::ApplicationData(kMemoryPage, Format("Pre-Allocated MB: {0}", megabytes));
}

// The console is for authoring: a player's game settles it Off and leaves it without a frame of work.
void GameController::SwitchConsoleOff()
{
    if (Application::IsEditor()) {
        Starwick::State(Starwick::eBehaviors::On);
        return;
    }
    Starwick::State(Starwick::eBehaviors::Off);
    // The console component may be missing from this object, and then the state set above is all
    // there is to do.
    if (const Ref<Starwick> console = GetComponent<Starwick>())
        console->SetEnabled(false);
}

// Keeps the first date for good: it is written only when there is none yet.
void GameController::RecordFirstPlayedDate()
{
    User& user = *User::Instance();
    if (!user.Has(keys::kFirstPlayedDate)) {
        const DateTime now = TessNetTime::UtcNow();
        Starwick::Log(Format("Day 1 Offer - FirstPlayedDate {0}", now.ToShortTimeString()));
        user.Set(keys::kFirstPlayedDate, TessNetTime::ConvertToEpoch(now, true));
    } else if (!user.IsInCloudDocument(keys::kFirstPlayedDate)) {
        // Writing the value back unchanged is meant to bring a date that is known on the device
        // into the cloud document as well.
        user.Set(keys::kFirstPlayedDate, user.Get(keys::kFirstPlayedDate));
    }
}

void GameController::ReadTutorialComplete()
{
    m_TutorialComplete = User::Instance()->Get(keys::kTutorialComplete);
}

void GameController::SetTutorialComplete(bool complete)
{
    // The exchange gives the old value, so the field is always set but the profile is written only
    // on a change.
    if (std::exchange(m_TutorialComplete, complete) != complete)
        User::Instance()->Set(keys::kTutorialComplete, complete);
}

bool GameController::UserNotificationsEnabled()
{
    // Read from the profile at the first question and kept from then on. The setter asks through
    // this method too, so it compares with the stored value even when nobody has asked before.
    if (!m_UserNotifications)
        m_UserNotifications = User::Instance()->Get(keys::kUserNotifications);
    return *m_UserNotifications;
}

void GameController::SetUserNotificationsEnabled(bool enabled)
{
    if (enabled == UserNotificationsEnabled())
        return;
    m_UserNotifications = enabled;
    User::Instance()->Set(keys::kUserNotifications, enabled);
}

void GameController::UpdateStoreData(bool lForceLocalCache)
{
    // A null netter stands for the local cache alone. The first frame asks for that, so that the
    // store can be filled without waiting for the network; UpdateConnection asks again with the
    // netter.
    StoreDataCacheManager::GetCachedStoreData(lForceLocalCache ? nullptr : tessNetter(),
                                              [](const Shared<StoreDataCacheManager::Catalogue>& catalogue) {
                                                  StoreManager::Instance()->Init(catalogue->StoreFronts);
                                              });
}

Routine GameController::UpdatePushNotificaitonRegistration(float waitTime)
{
    // The setting, the netter and the language are looked up after the wait, so a change made
    // meanwhile counts.
    co_yield Wait::Seconds(waitTime);
    GrummNotificationMgr& notifications = *GrummNotificationMgr::Instance();
    if (UserNotificationsEnabled())
        notifications.RegisterForNotifications(*tessNetter(),
                                               LocalisationManager::Instance()->GetLocalisationAs2CharCode());
    else
        notifications.UnregisterForNotifications();
}

void GameController::WatchConnection()
{
    ConnectivityMonitor::TessNetterLink& link = *ConnectivityMonitor::Primary();
    // Only notes the event. The work waits for UpdateConnection, so that it does not fall into a
    // run, and several reconnections before then lead to one refresh.
    link.OnConnectionUp.Subscribe(this, [this](BasicTessNetter&) { m_ConnectionUpTasksPending = true; });
    OfflineIndicatorController = std::make_unique<OfflineIndicator>(link);
}

void GameController::UpdateConnection()
{
    // Intro, Endless and Boss are among the states that put the refresh off; the flag stays set
    // until a state of rest comes.
    const bool isAtRest =
        m_GameState == State::Loading || m_GameState == State::MainMenu || m_GameState == State::Result;
    // If the last refresh was at 1000 and the connection returns at 1500, the tasks wait until the
    // clock is past 1900. The field starts at -86400, so the first refresh is never held back by
    // this limit.
    if (!m_ConnectionUpTasksPending || !isAtRest ||
        Time::Real() - m_LastConnectionUpTasksRan <= kSecondsBetweenRefreshes)
        return;

    Starwick::Log("[GameController] OnConnectionUp updating store and push notifications");
    StartRoutine(UpdatePushNotificaitonRegistration(0));
    UpdateStoreData(false);
    m_LastConnectionUpTasksRan = Time::Real();
    m_ConnectionUpTasksPending = false;
}

void GameController::SetOfflineIndicatorZone(bool displayable)
{
    // WatchConnection has to have run, as it makes the indicator.
    OfflineIndicatorController->SetIsInsideDisplayableZone(displayable);
}

void GameController::StartLocalisation()
{
    LocalisationManager& texts = *LocalisationManager::Instance();
    // Set before Init, so that a language loaded during that call is reported too. Invoke finds
    // the method by its name, so the string has to change along with the method.
    texts.LoadLanguageCallback = {this, [this] { Invoke("LoadLocalisationInvoke", 1); }};
    texts.Init();
}

void GameController::LoadLocalisationInvoke()
{
    MetricsManager::LogEventWithParameters("Loaded Localisation",
                                           {{"Locale", LocalisationManager::Instance()->CurrentLanguage()}});
}

void GameController::LogSocialPlay()
{
    // On day 45 the first call logs the event and stores 45; later calls that day find the same
    // number and return.
    const int today = DateTime::Now().DayOfYear();
    if (User::Instance()->Get(keys::kLastFacebookDay) == today)
        return;
    MetricsManager::LogEventWithParameters("PlayedWithFacebook");
    User::Instance()->Set(keys::kLastFacebookDay, today);
}

}  // namespace grumm

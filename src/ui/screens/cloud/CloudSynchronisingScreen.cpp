/*
 * Holds a splash over the game while one sync job runs. ShowMenu starts the job, OnFrame steps it
 * while this screen is on top, and the sync ends once the job is done and the least time has
 * passed.
 */
#include "ui/screens/cloud/CloudSynchronisingScreen.h"

#include "debugconsole/Starwick.h"
#include "game/GameController.h"
#include "kits/widgets/display/Picture.h"
#include "ui/framework/SplashTextureManager.h"

namespace grumm::CloudSyncScreens {
namespace {

constexpr double kLeastSecondsShown = 1;

}  // namespace

DESCRIBE(CloudSynchronisingScreen)
{
    FIELD(m_SplashTexture);
}

// The splash passes to and from the loading screens as they do there.
void CloudSynchronisingScreen::ShowMenu()
{
    // The flag pairs each request with one return, even if the screen is shown or hidden twice in
    // a row.
    if (!std::exchange(m_HoldsSplash, true))
        m_SplashTexture->SetTexture(SplashTextureManager::Instance().RequestTexture());
    Super::ShowMenu();
    if (ISyncJob* job = m_SyncJob.get()) {
        Starwick::Log("Starting cloud sync state:" + NameOf(typeid(*job)));
        job->Start();
    }
    // Taken after Start, so time spent in there does not count towards the least second.
    m_ShownTime = Time::Real();
}

void CloudSynchronisingScreen::HideMenu()
{
    Super::HideMenu();
    if (std::exchange(m_HoldsSplash, false))
        SplashTextureManager::Instance().ReturnTexture();
    m_SplashTexture->SetTexture({});
}

void CloudSynchronisingScreen::BackButton()
{
    Starwick::Log(Format("Ignored back button in {0}", ScreenName()));
}

void CloudSynchronisingScreen::OnFrame()
{
    if (!IsScreenActive() || TopScreen() != this)
        return;
    if (m_SyncJob && m_SyncJob->Step())
        return;
    // Dropped once done, so later frames that only wait out the time do not step it again.
    m_SyncJob = nullptr;
    // The job's last step may have opened a screen over this one.
    if (TopScreen() == this && Time::Real() - m_ShownTime > kLeastSecondsShown)
        GameController::Instance()->EndCloudSync();
}

}  // namespace grumm::CloudSyncScreens

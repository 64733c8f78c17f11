/*
 * Runs the hint rotation and the delayed skip button for as long as the screen is shown. ShowMenu
 * starts both, HideMenu stops both, and SkipPressed tells the listeners before it records the
 * skip. That stored count decides how long the button waits at the next showing.
 */
#include "ui/screens/themes/DownloadScreen.h"

#include "debugconsole/Starwick.h"
#include "game/HintManager.h"
#include "kits/widgets/display/Label.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"

namespace grumm {

namespace {

}  // namespace

DESCRIBE(DownloadScreen)
{
    FIELD(m_SkipButtonRoot);
    FIELD(m_HintUpdateFreqSeconds);
    FIELD(m_SkipButtonDelayFirstTime);
    FIELD(m_SkipButtonDelaySubsequent);
    METHOD(SkipPressed);
    METHOD(ShowSkipButton);
}

void DownloadScreen::ShowMenu()
{
    Super::ShowMenu();
    // Stops a rotation left from an earlier show, so that two never change the hint at once.
    StopRoutine(m_HintJob);
    m_HintJob = StartRoutine(ChangeHints());

    const bool hasSkipped = User::Instance()->Get(keys::kDownloadsSkipped) >= 1;
    // With the default values, a stored count of 0 gives 30 seconds and a count of 1 or more gives
    // 2.
    const float delay = hasSkipped ? m_SkipButtonDelaySubsequent : m_SkipButtonDelayFirstTime;
    m_SkipButtonRoot->SetActive(false);
    // The method is named by text here and in CancelInvoke, so a rename must reach both strings
    // and the METHOD entry.
    Invoke("ShowSkipButton", delay);
    Starwick::Log(Format("[DownloadScreen] Skip button delay: {0}", delay));
}

void DownloadScreen::HideMenu()
{
    Super::HideMenu();
    StopRoutine(m_HintJob);
    CancelInvoke("ShowSkipButton");
}

Routine DownloadScreen::ChangeHints()
{
    for (;;) {
        // Waiting first leaves the opening hint up for a full interval.
        co_yield Wait::Seconds(m_HintUpdateFreqSeconds);
        if (m_HintLabel)
            m_HintLabel->SetText(HintManager::Instance()->GetHint());
    }
}

void DownloadScreen::SkipPressed()
{
    if (!IsScreenActive() || !OnSkipPressed.HasHandlers())
        return;
    OnSkipPressed.Raise();
    const int count = User::Instance()->Increment(keys::kDownloadsSkipped);
    MetricsManager::LogEventWithParameters("SkippedDownload", {{"SkippedCount", ToText(count)}});
}

}  // namespace grumm

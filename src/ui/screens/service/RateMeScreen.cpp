/*
 * Counts the calls of OpenOrResume in the preferences until the prompt is due, and handles the
 * three answers to the rating screen. Yes opens the store page first and finishes a frame later in
 * AfterYes. Yes and no both store the answer, which ends the counting, while later stores nothing
 * and so leaves the count to run again.
 */
#include "ui/screens/service/RateMeScreen.h"

#include "base/DelayedCalls.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "profile/settings/SettingKeys.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "ui/screens/Message.h"

namespace grumm {

namespace {

void LogRate(std::string_view answer)
{
    MetricsManager::LogEventWithParameters("Rate", {{std::string(answer), "1"}}, false);
}

// No sets this too, so the key means that the player has answered, not that a rating was given.
void SetRated()
{
    Prefs::Set(keys::kHasRatedApp, 1);
    Prefs::Save();
}

}  // namespace

void RateThisApp::OpenOrResume(const std::function<void()>& prompt)
{
    if (UserHasRated())
        return;
    const int count = std::max(0, Prefs::Get(keys::kAppRunCount));
    Log::Info(Format("Run counter = {0}  vs threshold = {1}", count, runsBeforePrompt));
    if (count < runsBeforePrompt) {
        // The stored count goes 0, 1, 2, 3, 4, 5; the call that finds 5 prompts and sets it back
        // to 0, even where the prompt is empty.
        Prefs::Set(keys::kAppRunCount, count + 1);
    } else {
        if (prompt)
            prompt();
        Prefs::Set(keys::kAppRunCount, 0);
    }
    Prefs::Save();
}

bool RateThisApp::UserHasRated()
{
    return Prefs::Get(keys::kHasRatedApp) == 1;
}

DESCRIBE(RateMeScreen)
{
    FIELD(m_RatingAppleAppStoreURL);
    FIELD(m_RatingGooglePlayURL);
    FIELD(m_RatingAmazonAppStoreURL);
    FIELD(m_RatingWindowsPhoneAppStoreURL);
    FIELD(m_RatingWindowsAppStoreURL);
    FIELD(m_FocalPosition);
    FIELD(m_FocalScale);
    FIELD(m_FocalRotation);
    METHOD(YesCallback);
    METHOD(NoCallback);
    METHOD(LaterCallback);
    METHOD(AfterYes);
}

bool RateMeScreen::OpenAppStoreURL()
{
    const Ref<RateMeScreen> screen = Instance();
    if (!screen)
        return false;
    if (Application::OpenUrl(screen->m_RatingGooglePlayURL))
        return true;
    Log::Warning("Nothing opened the store page " + screen->m_RatingGooglePlayURL);
    return false;
}

void RateMeScreen::SayWherePageIs(std::string_view titleId, std::string_view url)
{
    Message::Instance()->DisplaySimpleMessage(Localise(titleId), Localise("Privacy_NotOpened", url));
}

void RateMeScreen::YesCallback()
{
    // The result waits in the member for AfterYes, which shows the message only once the menu is
    // hidden.
    m_IsPageUnopened = !OpenAppStoreURL();
    InvokeFrameQW(*this, "AfterYes", 1);
    LogRate("Close");
}

void RateMeScreen::AfterYes()
{
    HideMenu();
    LogRate("Yes");
    SetRated();
    if (std::exchange(m_IsPageUnopened, false))
        SayWherePageIs("RateTitle", m_RatingGooglePlayURL);
}

void RateMeScreen::NoCallback()
{
    HideMenu();
    SetRated();
    LogRate("No");
}

void RateMeScreen::LaterCallback()
{
    HideMenu();
    LogRate("Later");
}

}  // namespace grumm

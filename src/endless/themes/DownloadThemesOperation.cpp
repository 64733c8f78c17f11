/*
 * Runs the theme download behind its screen, with a way to skip it and a deadline. A failure
 * reaches the routine through a signal, raised either by the download or by the deadline, and is
 * read only after the download has stopped stepping. The message then comes up before the screen
 * is hidden, and the callback is the last thing to run.
 */
#include "endless/themes/DownloadThemesOperation.h"

#include "base/Signal.h"
#include "endless/themes/ThemeManager.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/themes/DownloadScreen.h"

namespace grumm {

namespace {

Routine TellOfFailure()
{
    // The signal lives in this routine, which waits until it is raised and so outlasts the message
    // that raises it.
    Signal dismissed;
    Message::Instance()->DisplaySimpleMessage(
        Localise(LocalisationEnum::Error), Localise(LocalisationEnum::DownloadingExtraDataFailed), dismissed.Raiser());
    while (!dismissed.WasRaised())
        co_yield Wait::Frame();
}

}  // namespace

Routine DownloadThemesOperation(bool hideMenuOnComplete, Callback<> onComplete, float deadline)
{
    co_yield Wait::Frame();
    const Ref<DownloadScreen> screen = DownloadScreen::Instance();
    // Kept in a variable because the same callback is needed again to unsubscribe.
    const Callback<> skip(ThemeManager::Instance().Get(), &ThemeManager::SkipDownload);
    screen->ResetLoadingProgress();
    screen->ShowMenu();
    screen->OnSkipPressed.Subscribe(skip);

    Signal failed;
    const ProgressReport showProgress = [screen](float done) { screen->SetLoadingProgress(done); };
    Routine download = ThemeManager::Instance()->DownloadThemes(showProgress, failed.Raiser());
    // Stepped by hand, so that a download still under way at the deadline is given up as a failed one.
    for (bool isLate = false; download.Step();) {
        // Giving up happens once, after which the loop goes on stepping until the download ends by
        // itself. With a deadline of 30, a step at 30 still passes and the next one after it is
        // late. The default of infinity is never reached.
        if (!isLate && Time::UnscaledNow() > deadline) {
            isLate = true;
            Log::Info("The start has waited too long for the new worlds, and goes on without them");
            ThemeManager::Instance()->GiveUpDownload();
            failed.Raiser()();
        }
        co_yield download.Current();
    }
    if (failed.WasRaised()) {
        Routine message = TellOfFailure();
        co_yield message;
    }

    screen->OnSkipPressed.Unsubscribe(skip);
    if (hideMenuOnComplete)
        screen->HideMenu();
    onComplete();
}

}  // namespace grumm

#pragma once

#include "ui/screens/LoadingScreen.h"

namespace grumm {

// Shown while themes download. Its hint changes now and then, and after a while it offers to skip: sooner to a player
// who has skipped before.
class DownloadScreen : public LoadingScreenBase<DownloadScreen> {
    TYPE(DownloadScreen, LoadingScreenBase<DownloadScreen>);

public:
    void ShowMenu() override;
    void HideMenu() override;
    // Does nothing unless the screen shows and somebody listens.
    void SkipPressed();

    Event<> OnSkipPressed;

private:
    Routine ChangeHints();
    void ShowSkipButton() { m_SkipButtonRoot->SetActive(true); }

    Ref<SceneObject> m_SkipButtonRoot;
    // Seconds.
    float m_HintUpdateFreqSeconds = 7;
    float m_SkipButtonDelayFirstTime = 30;
    float m_SkipButtonDelaySubsequent = 2;

    RoutineHandle m_HintJob;
};

}  // namespace grumm

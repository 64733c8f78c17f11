#pragma once

#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class DailyWordDisplay;

// Stops the run, shows how far the day's word has come, and offers to resume, restart, quit or change the settings.
class PauseMenu : public UISingletonScreen<PauseMenu> {
    TYPE(PauseMenu, UISingletonScreen<PauseMenu>);

public:
    std::string_view ScreenName() const override { return "PauseInternal"; }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override { PauseMenuBackCallback(); }

    void PauseMenuBackCallback();
    void PauseMenuRestartCallback();
    void PauseMenuExitCallback();
    void PauseMenuSettingsCallback();
    // Takes down every hint of the tutorial at once, as a run that is left must.
    void HideTutorialHints();

private:
    void ShowMenu_InvokeNextFrame() override;
    void OnFrame() override;
    void ShowDailyWord();

    Ref<SceneObject> m_RestartButton;
    Ref<Label> m_DailyTimer;
    Ref<Label> m_DailyComplete;
    Ref<DailyWordDisplay> m_DailyWord;
    Ref<SceneObject> m_DailyAvailable;
    Ref<SceneObject> m_DailyUnavailable;
    Ref<SceneObject> m_TutorialRoot;
    Ref<SceneObject> m_QuestRoot;
    int m_SleepTimeoutPrevious = 0;
};

}  // namespace grumm

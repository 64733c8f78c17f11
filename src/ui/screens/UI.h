#pragma once

#include "engine/device/Setting.h"
#include "ui/framework/UIBase.h"

namespace grumm {

class CameraBehaviourFollowCutscene;
class HUDEndlessPage;
class ScreenFade;

// The game's manager of the interface. Besides finding panels by name, it moves the whole interface between the front
// end and a run, which it does behind a fade to black. The bodies of those flows are in UIFlows.cpp.
class UI : public UIBase {
    TYPE(UI, UIBase);

public:
    static Ref<UI> Instance() { return UIBase::Instance().As<UI>(); }

    // Panels and sprites.
    Vec2 UIRootSize() const;
    // Shows a hint of the tutorial from its start, even when it still shows from an earlier pass.
    void TutorialDisplay(std::string_view lName);
    void TutorialHide(std::string_view lName) { DisplayPanel(lName, false); }
    void NearMissCallback() { DisplayPanel("NearMiss", true); }
    void ResetPanelAnimations();
    // Stops every animation player on and below the object, at a scale of one.
    static void ResetAnimators(const Ref<ScenePart>& root);
    // Hides the open panels but for that one and the fade, and gives them.
    std::vector<Ref<Panel>> GetAndDisableActivePanels(std::string_view ignoreMe);
    Ref<Atlas> FindSpriteAtlas(std::string_view lName) const;
    // Takes the picture from whichever atlas has it, and changes nothing when none has. True only when the sprite had
    // to switch atlases.
    bool SetSprite(const Ref<Sprite>& sprite, std::string_view lName) const;

    // The front end.
    void BeginGame() { AchievmentInit(); }
    void LoadingEndCallback() { ReturnToFrontend(); }
    void CloudSyncingEndCallback() { ReturnToFrontend(); }
    // Resets the game and poses hero and camera for the menu.
    void StartFrontend();
    void MainMenuDisplay();
    void FrontendCharacterUpdate();
    void PrepareDynamicFont();
    void SetMainCameraGO(bool active) { m_MainCameraGO->SetActive(active); }
    void NewCameraPosition(const Ref<Transform>& lPos, float lTime);

    // A new run.
    void ResetGame();
    void ResetValues();
    // Reads the owned boosts from the profile.
    void UpdateValues();
    const Ref<HUDEndlessPage>& GetHUDEndlessPage() const { return m_HUDEndlessPage; }

    // The panel that counts down to the end of a pause, and starts the time again.
    static constexpr std::string_view kResumePanel = "Resume";
    void Pause();
    // Time stays stopped: the panel of kResumePanel counts down and starts it again.
    void Unpause(bool lShowResume);
    // The run stands still for a pause: its menu is open, or the count down to going on runs.
    bool IsPaused() const;

    // Leaving and restarting a run.
    bool IsFading() const;
    void PauseMenuExitYesCallback();
    void PauseMenuRestartYesCallback();
    void EndFlowRestartGame(Callback<> lFadeOutComplete);
    void BeginExitCurrentGame(Callback<> lOnComplete);
    void EndGameCompleteRestartMainMenu() { ExitGameTrackBuilt(); }
    // Stacks the pages that follow a run, and shows the first: the death cutscene.
    void SetupEndGameFlow();
    void ResetEndGameState() { SetupEndGameFlow(); }

    // Currencies. `lPath` leads from the panel to a bar with "Coins/Label Coins" and its kin.
    void RefreshCurrency(std::string_view lPanelName, std::string_view lPath) const;
    static void RefreshCurrencyValue(const Transform& root, std::string_view lPath, const Setting<int>& lValueName);
    static std::string CurrencyValue(const Setting<int>& lValueName);
    static void UpdateCurrencyUI(const Ref<Label>& lGemLabel, const Ref<Label>& lCoinLabel);

    // The back key is off while the wait panel shows. Whoever showed it hides it, also after a cancel.
    void DisplayWaitPanelWithCancelButton(bool lShow);
    static void ShowWaitCancelButton(const Ref<Panel>& panel, bool lShow);
    void WaitCancelButtonCallback();
    void AddOnWaitBackButtonPressed(Callback<> handler);
    void RemoveOnWaitBackButtonPressed(const Callback<>& handler);

    // Asks whether to leave the game: a phone sends it to the background, a desktop ends it.
    void ExitApplicationCallback();
    // A rewarded video of the menu's offers, with the music paused while it plays.
    void WatchCallback();
    void WatchVideoCallback(bool completed);
    // Hides the gift screen of the first sign-in.
    void HideFacebookReward();
    // False when the server demands a newer build than this one.
    static bool CheckVersion();
    // True for the first to ask in the frame in which the "Start" button goes down.
    static bool TakeStartPress();

    Ref<SceneObject> m_MainCameraGO;
    Ref<ScreenFade> m_MainFade;
    int m_Distance = 0;  // the hero's, in whole metres
    int m_BoostStarts = 0;
    int m_BoostsScore = 0;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    void AchievmentInit();
    void ReturnToFrontend();
    void FadeToBlack(Callback<> whenBlack);
    void FadeFromBlack();
    void FadeToRestart(Callback<> whenBlack);
    void ExitGameFadedOutCallback();
    void ExitGameTrackBuilt();
    void RestartFadedOutCallback();
    void EndflowRestartFadedOutCallback();
    void RestartGameTrackBuilt();
    void ExitApplicationYesCallback();
    void ExitApplicationNoCallback();

    std::vector<Ref<Atlas>> m_AtlasList;
    Ref<Panel> m_RootPanel;
    Ref<CameraBehaviourFollowCutscene> m_CutsceneCameraBehaviour;
    Ref<Font> m_dynamicFontCache;
    Ref<HUDEndlessPage> m_HUDEndlessPage;
    Event<> m_OnWaitBackButtonPressed;
};

}  // namespace grumm

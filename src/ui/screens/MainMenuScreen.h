#pragma once

#include "engine/core/DateTime.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

namespace kits {
class Text3D;
}

namespace grumm {

class NewContent;

// The hub of the front end. Each visit, from a showing to the next hiding, queues the pop-ups that may open over it.
// Its start button plays the intro cutscene, whose events prepare the track and begin the run.
class MainMenuScreen : public UISingletonScreen<MainMenuScreen>, public IMessageManagerSpace {
    TYPE(MainMenuScreen, UISingletonScreen<MainMenuScreen>);

public:
    std::string_view ScreenName() const override { return "MainMenu"; }
    void ShowMenu() override;
    void HideMenu() override;
    void ViewChange(bool isInView) override;
    void ShowBalances() const;
    void BackButton() override;
    std::string_view MessageManagerSpaceName() const override { return "MainMenu"; }
    bool AllowMessageManagerMessages() const override;

    // Starting a run.
    void Callback_StartGame();
    void PlayEndlessStartCallback();
    void RestartEndlessStartCallback();
    // The events of the cutscene "GameIntro". The first holds it until the run is ready.
    void IntroLoad_Callback();
    void IntroCutsceneEndCallback();

    // Tiles.
    void SetDoubleCoinPromoVisible(bool visible) { SetTileVisible(m_DoubleCoinTimerTile, visible); }
    void SetOutfitPromoVisible(bool visible) { SetTileVisible(m_OutfitTimerTile, visible); }
    // Writes the best score on its sign in the scene.
    void ShowScore();

    void ShowSettingsScreen();
    void GoalsCallback();
    void ChangeOutfitCallback();
    void ChangeTrolleyCallback();
    void BoostsCallback();
    void OpenShopMain();
    void StoreCallback();

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void QueueVisitMessages();
    void RefreshServerDataWhenStale();
    void NotifyOfServerChange();
    void OnCloudDataDownloaded();
    void SetTileVisible(const Ref<SceneObject>& tile, bool visible);
    SceneObject& ScoreSign() const;

    void PlayIntro(float from);
    Routine StartRun();
    void BeginRun();
    void IntroCleanup_Invoke();

    Ref<SceneObject> m_MainContent;  // hidden until the tutorial has been completed once
    Ref<Grid> m_NotificationGrid;
    Ref<Grid> m_LeftGrid;
    Ref<Grid> m_RightGrid;
    Ref<SceneObject> m_DoubleCoinTimerTile;
    Ref<SceneObject> m_OutfitTimerTile;
    Ref<NewContent> m_NewContentPopup;
    Ref<Text3D> m_ScoreTextMesh;
    Ref<Text3D> m_ScoreTitleTextMesh;
    float m_IntroStartTime = 2.5f;
    float m_IntroReStartTime = 3;

    bool _returningFromGame = false;
    bool m_ShouldResetMessageTrigger = true;
    bool m_ResetMenu = false;
    bool m_NotifiedServerChange = false;
    DateTime m_TimePassed;  // when the server's data was last refreshed
};

}  // namespace grumm

#pragma once

#include "metagame/revive/SaveMeGemsPopup.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class ClippedProgressBar;
class SaveMeTile;

// The offer to go on with the run after a crash, for gems or an advert. It counts down in real time, and ends either in
// a revive or in the pages that follow a run; a payment button held down as it runs out is still paid on its release.
// The price starts at one gem and doubles with every revive. Each payment is offered only where the player can make it:
// gems that he holds, is about to be given or can buy with his coins, and an advert that is ready. With neither, the
// run ends at once.
class SaveMeScreen : public UISingletonScreen<SaveMeScreen>, public SaveMeGemsPopup::IPurchaseDelegate {
    TYPE(SaveMeScreen, UISingletonScreen<SaveMeScreen>);

public:
    std::string_view ScreenName() const override { return "SaveMeGame"; }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override { SaveMeSkip(); }

    // Takes a little off the countdown.
    void SaveMeSkip() { m_saveMeTimer -= m_SkipIncrement; }
    // With too few gems nothing is taken, and the gem pop-up opens.
    void SaveMeWithGems();
    void SaveMeWithVideo();
    void WatchVideoSaveMeCallback(bool completed);
    void StoreReturnCallback();
    void OnPurchased() override { SaveMeWithGems(); }
    void OnCancelled() override { ResumeTimer(); }

    void ResumeTimer() { m_saveMeActive = true; }
    void ResetTime();
    // Before each run.
    void Reset();

    // Each fills a side tile with a reason to go on, and is false when it has none to give.
    static bool SetTileAsFriendChase(SaveMeTile& tile);
    static bool SetTileAsNextRank(SaveMeTile& tile);
    static bool SetTileAsHighScore(SaveMeTile& tile);
    static bool SetTileAsLogin(SaveMeTile& tile);
    static bool SetTileAsGoOnline(SaveMeTile& tile);

    int SaveMeCost = 2;  // in gems

private:
    void ShowMenu_InvokeNextFrame() override;
    void OnFrame() override;

    bool HasVideoAllowance() const { return m_WatchedSaveMeVideo < m_WatchedSaveMeVideoMax; }
    bool IsShortOfGems() const;
    bool CanReviveWithGems() const;
    bool IsPaymentPressed() const;
    void LogVideoAvailability();
    void ChooseGemsPopup();
    static void Offer(const Ref<SceneObject>& button, Ref<Transform>& parent, bool offered);
    void FillBars(float fraction);
    void ShowMidwayPopup();
    void ResumeGame();
    void ExitRun();

    Ref<SaveMeGemsPopup> m_SaveMeGemsPopupNormal;
    Ref<SaveMeGemsPopup> m_SaveMeGemsPopupSale;
    float m_SaveMeDuration = 4;
    float m_SkipIncrement = 1;
    AudioPoolRandomClip m_MorwenLaugh;
    float m_MorwenLaughDelay = 0.5f;
    AudioPoolRandomClip m_AudioSmoke;
    float m_AudioSmokeDelay = 0.5f;
    Ref<Grid> m_BottomGrid;
    Ref<Grid> m_SideGrid;
    Ref<SceneObject> m_GemsButton;
    Ref<SceneObject> m_WatchVideoButton;
    Ref<SceneObject> m_GemsSaleTag;
    std::vector<Ref<ClippedProgressBar>> m_ProgressBars;
    Ref<SaveMeTile> m_TopTile;
    Ref<SaveMeTile> m_BottomTile;

    float m_saveMeTimer = 4;
    bool m_saveMeActive = false;  // the countdown is running
    bool m_ShownMidwayPopup = false;
    int m_WatchedSaveMeVideo = 0;  // this run's revives: one paid in gems uses up an advert too
    int m_WatchedSaveMeVideoMax = 2;
    bool m_loggedAvailabilityMetric = false;
    Ref<SaveMeGemsPopup> m_SelectedSaveMeGemsPopup;
    std::shared_ptr<ReviveSale> m_SaveMeSale;
    Ref<Transform> m_WatchVideoButtonParent;
    Ref<Transform> m_GemsButtonParent;
};

}  // namespace grumm

#pragma once

#include "engine/core/DateTime.h"
#include "metagame/badges/BadgeManager.h"
#include "services/adverts/QWAdSector.h"
#include "services/messages/IMessage.h"
#include "ui/framework/UISingletonScreen.h"

#include <functional>

namespace kits {
class Picture;
class Text3D;
}  // namespace kits

namespace grumm {

class CanAffordPopup;
class Context;
class NewContent;
class DiscountPopup;
class PromoPopup;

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
    // Brings up the menu's own pictures, which leave the graphics device while a run is on, over the frames to come:
    // ahead of the return from a run.
    void PrepareReturn() const;
    void PlayEndlessStartCallback();
    void RestartEndlessStartCallback();
    // The events of the cutscene "GameIntro". The first holds it until the run is ready.
    void IntroLoad_Callback();
    void IntroCutsceneEndCallback();

    // Tiles.
    void SetDoubleCoinPromoVisible(bool visible) { SetTileVisible(m_DoubleCoinTimerTile, visible); }
    void SetOutfitPromoVisible(bool visible) { SetTileVisible(m_OutfitTimerTile, visible); }
    // Shows or hides the timer and countdown tiles, and brings their times up to date.
    void UpdateNotificationTiles();
    // The purchase tutorial's steps on the menu.
    void HideBlackout();
    void ResetTime();
    void OpenDoublerPromoWindow();
    void OpenHardDiscountPopup();
    void OpenReviveDiscountPopup();
    // The video button shows on the return from a run while a rewarded video may be watched for a reward.
    void UpdateAdvertAvailable();
    void SetVideoReward();
    void ShowVideoAd();
    // Writes the best score on its sign in the scene.
    void ShowScore();
    // Puts the sign away while a page stands in front of the menu's scene, until the next ShowScore.
    void HideScore() const;

    void ShowSettingsScreen();
    void ShowFacebookLogin();
    void GoalsCallback();
    void ChangeOutfitCallback();
    void ChangeTrolleyCallback();
    void BoostsCallback();
    void OpenFriendsLeaderboardCallback();
    void OpenShopMain();
    void StoreCallback();
    void CraftingCallback();

    // A timed promotion's tile, which opens its pop-up.
    struct PromoPopupNotificationTile {
        RECORD(PromoPopupNotificationTile);
        Ref<SceneObject> m_Root;
        Ref<Label> m_Label;
        Ref<PromoPopup> m_Popup;
        Ref<Grid> m_ParentGrid;  // found at the first frame
    };

private:
    // A tile that shows while its function says so, with the time left on its first label.
    struct CountdownTileController {
        Ref<SceneObject> m_Tile;
        Ref<Label> m_Countdown;
        Ref<Grid> m_ParentGrid;
        std::function<bool()> m_ShowFunc;
        std::function<TimeSpan()> m_TimeLeftFunc;
    };

    void OnFirstFrame() override;
    void MakeCountdownTiles();
    void InitialisePromotionTiles();
    // Each promotion tile's, then the can-afford pop-ups'.
    void QueuePromotionMessages();
    void UpdateDoubleCoinTile();
    static CountdownTileController MakeCountdownTile(const Ref<SceneObject>& tile, const Ref<DiscountPopup>& popup);
    static void UpdateCountdownTile(CountdownTileController& controller);
    void OnFrame() override;
    void QueueVisitMessages();
    void RefreshServerDataWhenStale();
    void NotifyOfServerChange();
    // Once a start, when it found the save damaged: what of it was kept.
    void NotifyOfDamagedSave();
    // A video left before its end pays nothing, and the player is told so.
    void ShowVideoAdCallback(AdvertDisplayResult result);
    void RequestRunInterstitial();
    void CheckAdvertsNow(float frameSeconds);
    void OnCloudDataDownloaded();
    void ReleaseLogo(const Context&);
    // A badge on the way to each gift that the bulletins brought (MainMenuSocial.cpp).
    void WatchGifts();
    void StopWatchingGifts();
    void RefreshGiftBadges();
    void SetTileVisible(const Ref<SceneObject>& tile, bool visible);
    SceneObject& ScoreSign() const;

    void PlayIntro(float from);
    Routine StartRun();
    void BeginRun();
    void IntroCleanup_Invoke();

    Ref<Picture> m_Logo;               // off the graphics device while a run is on
    Ref<SceneObject> m_MainContent;    // hidden until the tutorial has been completed once
    Ref<SceneObject> m_FacebookLogin;  // for a new player without a social account
    Ref<SceneObject> m_CloudButton;    // the way to sign in, for a player who can and has not
    Ref<Grid> m_NotificationGrid;
    Ref<Grid> m_LeftGrid;
    Ref<Grid> m_RightGrid;
    Ref<SceneObject> m_DoubleCoinTimerTile;
    Ref<SceneObject> m_OutfitTimerTile;
    Ref<Label> m_DoubleCoinTimerLabel;
    std::vector<PromoPopupNotificationTile> m_PromoPopupNotifications;
    Ref<CanAffordPopup> m_CanAffordPopup;
    Ref<CanAffordPopup> m_ItemPromoPopup;
    Ref<NewContent> m_NewContentPopup;
    Ref<SceneObject> m_HardDiscountPopupTile;
    Ref<SceneObject> m_ReviveDiscountPopupTile;
    Ref<DiscountPopup> m_HardDiscountPopup;
    Ref<DiscountPopup> m_ReviveDiscountPopup;
    CountdownTileController m_HardDiscountCountdown;
    CountdownTileController m_ReviveDiscountCountdown;
    Ref<Text3D> m_ScoreTextMesh;
    Ref<Text3D> m_ScoreTitleTextMesh;
    Ref<SceneObject> m_watchVideo;
    Ref<SceneObject> m_watchVideoIconGems;
    Ref<SceneObject> m_watchVideoIconMysteryBox;
    float m_IntroStartTime = 2.5f;
    float m_IntroReStartTime = 3;

    bool _returningFromGame = false;
    bool m_ShouldResetMessageTrigger = true;
    bool m_ResetMenu = false;
    bool m_NotifiedServerChange = false;
    bool adAvailable = false;
    float m_AdCheckTimer = 1;  // seconds to the next advert check
    static constexpr float kSecondsBetweenAdvertChecks = 60;
    DateTime m_TimePassed;                                  // when the server's data was last refreshed
    std::vector<BadgeManager::BadgePathPtr> giftBoxBadges;  // the badge paths made for the gifts
};

}  // namespace grumm

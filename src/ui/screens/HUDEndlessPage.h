#pragma once

#include "bundles/pools/AssetPool.h"
#include "game/GameController.h"
#include "game/flow/MetricStat.h"
#include "game/friendchase/FriendChaser.h"
#include "game/pickups/ePickups.h"
#include "presentation/audio/AudioPoolClip.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class CraftedPickupHud;
class FriendChaserController;
class PickupBar;

// The screen of a run. It owns the run's score and coins, which outlast its hiding until the next Reset, and shows a
// bar for each timed pick-up, the distance pop-up, the boss's health and the friend being chased.
class HUDEndlessPage : public UISingletonScreen<HUDEndlessPage> {
    TYPE(HUDEndlessPage, UISingletonScreen<HUDEndlessPage>);

public:
    std::string_view ScreenName() const override { return "HUDInternal"; }
    void ShowMenu() override;
    void HideMenu() override;

    // The HUD is empty during the intro, and fills a little after it.
    void ShowMenuIntroStart();
    void OnIntroCompleted();
    // Until the tutorial is complete only the right group shows.
    void ShowHideHUDElements();
    void TutorialComplete() { ShowHideHUDElements(); }
    void EndGame();
    void LockControls();
    // The pause button, and the back key with it.
    void ButtonPause();
    void BackButton() override { ButtonPause(); }

    void Initialise();
    void Reset();
    void ResetMetrics();
    void SendMetrics(MetricsParameters& parameters) const;

    // Counters.
    int Score() const { return m_Score; }
    int Coins() const { return m_Coins; }
    // Those collected under the Zuzezazidov pick-up.
    int BoostCoins() const { return m_BoostCoins; }
    void AddCoins(int count);
    void RemoveCoins(int count);
    void AddScore(int points);
    // Adds the points times the hero's multiplier.
    void AddScoreMultiplier(int points);
    void AddToScoreMultiplier(int increase);
    // Pays them into the profile.
    void AddGems(int count);
    void GemsEnd_Callback() { m_GemsAnchor->SetActive(false); }
    void ActivateScoreBoost();
    void ActivateCoinMultiplier(bool active);
    void UpdateScore();
    void UpdateCoins();
    void UpdateScoreMultiplier();
    void ScoreBoostUI(bool boosted);
    void CoinBoostUI(bool boosted);

    // Pick-up bars, one for a kind. There is none when the pick-up is not in force or all bars are in use.
    Ref<PickupBar> CreatePickupBar(ePickups kind);
    void ReturnAllPickupBars();
    void UpdatePickups();
    void PickupUI(bool show);

    void ShowDistance(float distance);
    void BossUI(bool show) { DisplayPanel("Boss", show); }
    void BossUISegments(int count);

    // The friend chase. The friend's lead is -1 without one.
    int FriendScore() const { return _friendChaser ? _friendChaser->DisplayableScoreDifference() : -1; }
    void FriendChaseUI(bool show) { m_FriendChaseAnchor->SetActive(show); }
    void InitFriendChaser();
    void SetFriendChaser(std::unique_ptr<FriendChaser> lNewChaser);
    void FriendChaseHideCallback();

    Ref<CraftedPickupHud> m_CraftingHud;
    std::unique_ptr<FriendChaser> _friendChaser;

private:
    void OnFrame() override;
    void OnStateBegun(GameController::State previous, GameController::State next);
    void OnIntroCompleteDelayInvoke();

    void OnPickupStateChanged(ePickups kind, bool enabled);
    void SlideIn(PickupBar& bar);
    void PickupBarOutComplete(const Ref<PickupBar>& bar);

    void DistanceOut() { m_distanceOut.PlayClip(); }
    void DistanceAnimFinished();

    void FriendChaseShowCallback(const FriendChaser::Friend& chased);
    void FriendChaseShowReadyCallback();
    void FriendChaseHideDone();

    Ref<Transform> m_leftUI;
    Ref<Transform> m_centerUI;
    Ref<Transform> m_rightUI;
    Ref<Grid> m_leftGrid;
    Ref<Grid> m_rightGrid;
    Ref<Transform> m_assetPool;
    Ref<PickupBar> m_pickupBar;
    Ref<PickupBar> m_StartPickupBar;
    Ref<SceneObject> m_distancePopup;
    Ref<SceneObject> m_friendChaseTemplate;
    Ref<SceneObject> m_FriendChaseAnchor;
    Ref<SceneObject> m_GemsAnchor;
    Ref<SceneObject> m_ScoreUI;
    Ref<SceneObject> m_ScoreUIBoost;
    Ref<SceneObject> m_CoinUI;
    Ref<SceneObject> m_CoinUIMultiplier;
    Ref<Transform> m_BossSegmentTransfrom;
    AudioPoolClip m_distanceIn;
    AudioPoolClip m_distanceOut;
    int m_CoinScore = 1;  // points for a coin

    int m_Score = 0;
    int m_Coins = 0;
    int m_BoostCoins = 0;
    bool m_ScoreMultiplier = false;
    bool m_CoinMultiplier = false;
    bool m_ShowMainHud = true;
    float m_ShowMainHudDelay = 2;
    std::optional<MetricStatInt> m_MetricCoins;
    std::optional<MetricStatInt> m_MetricScore;

    std::optional<AssetPool> m_PickupBarPool;
    std::optional<AssetPool> m_StartPickupBarPool;
    std::array<AssetTokenPtr, size_t(ePickups::_END)> m_ActivePickupBars;
    int m_PickupBarCounter = 0;

    Ref<FriendChaserController> m_FriendChaseInstance;
    Ref<Label> _scoreMultiplier;
    Ref<SceneObject> _distanceInstance;
};

}  // namespace grumm

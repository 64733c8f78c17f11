/*
 * Runs the screen of a run: its counters, pick-up bars, distance pop-up, boss segments and friend
 * chase. Initialise has to come before a bar is made, since it builds the two pools and subscribes
 * to the pick-up and state changes. A gained pick-up takes a token from a pool, and
 * m_ActivePickupBars holds it by kind until the bar has slid out or all are returned. AddCoins
 * pays into the score through AddScoreMultiplier and AddScore, and on the way the missions,
 * metrics and labels are fed. Steps that come later are delayed calls by method name.
 */
#include "ui/screens/HUDEndlessPage.h"

#include "base/DelayedCalls.h"
#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "game/friendchase/FriendChaserController.h"
#include "game/hero/GrummController.h"
#include "game/pickups/PickupManager.h"
#include "game/pickups/crafted/CraftedPickupHud.h"
#include "game/pickups/widgets/PickupBar.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/tween/Tweens.h"
#include "metagame/challenges/ChallengeManager.h"
#include "metagame/missions/MissionManager.h"
#include "metagame/tutorial/PurchaseTutorial.h"
#include "profile/accounts/FacebookLoginManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/BackKey.h"
#include "ui/screens/PauseMenu.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

// These texts equal the names of methods registered with METHOD below. Renaming such a method
// means changing both, and the same constant has to start and cancel a call.
constexpr std::string_view kShowGroupsCall = "OnIntroCompleteDelayInvoke";
constexpr std::string_view kDistanceOutCall = "DistanceOut";
constexpr int kPickupBars = 10;
constexpr int kStartPickupBars = 6;
constexpr int kScoreBoost = 2;
constexpr float kDistanceTime = 2;
constexpr ePickups kKindsWithoutBar[] = {ePickups::BoostStart, ePickups::Coin, ePickups::CoinBag, ePickups::CointRing};

int WrappingSum(int a, int b)
{
    // Unsigned addition wraps where a signed overflow would be undefined: 2147483647 + 1 gives
    // -2147483648.
    return int(unsigned(a) + unsigned(b));
}

void ShowNumber(std::string_view labelName, int number)
{
    // A label that is not found is passed over.
    if (const Ref<Label> label = UIScreen::GetLabel(labelName))
        label->SetText(LocaliseNumber(number));
}

void Report(EObjectiveType objective, int amount)
{
    MissionManager::Instance()->IncrementMissionScore(objective, float(amount));
}

}  // namespace

DESCRIBE(HUDEndlessPage)
{
    FIELD(m_CraftingHud);
    FIELD(m_leftUI);
    FIELD(m_centerUI);
    FIELD(m_rightUI);
    FIELD(m_leftGrid);
    FIELD(m_rightGrid);
    FIELD(m_assetPool);
    FIELD(m_pickupBar);
    FIELD(m_StartPickupBar);
    FIELD(m_distancePopup);
    FIELD(m_friendChaseTemplate);
    FIELD(m_FriendChaseAnchor);
    FIELD(m_GemsAnchor);
    FIELD(m_ScoreUI);
    FIELD(m_ScoreUIBoost);
    FIELD(m_CoinUI);
    FIELD(m_CoinUIMultiplier);
    FIELD(m_BossSegmentTransfrom);
    FIELD(m_distanceIn);
    FIELD(m_distanceOut);
    FIELD(m_CoinScore);
    METHOD(ButtonPause);
    METHOD(OnIntroCompleteDelayInvoke);
    METHOD(DistanceOut);
    METHOD(GemsEnd_Callback);
    METHOD(ActivateCoinMultiplier);
    METHOD(LockControls);
}

void HUDEndlessPage::Initialise()
{
    // emplace returns the new pool, which allows the chained call. Initialise belongs to setup and
    // not to each run: a second call would replace the pools and subscribe again.
    m_PickupBarPool.emplace(m_pickupBar, kPickupBars, m_assetPool, false).UpdateInstanceCountImmediately();
    m_StartPickupBarPool.emplace(m_StartPickupBar, kStartPickupBars, m_assetPool, false)
        .UpdateInstanceCountImmediately();
    PickupManager::Instance()->AddPickupEventDelegate({this, &HUDEndlessPage::OnPickupStateChanged});
    GameController::Instance()->OnDidBeginState.Subscribe(this, &HUDEndlessPage::OnStateBegun);
}

void HUDEndlessPage::Reset()
{
    // The labels keep their old numbers here, and ShowMenu redraws them. The hero's multiplier is
    // not touched either.
    m_BoostCoins = m_Score = m_Coins = 0;
    m_ScoreMultiplier = m_CoinMultiplier = false;
    ReturnAllPickupBars();
}

void HUDEndlessPage::ResetMetrics()
{
    // A fresh stat replaces that of the last run. Before the first call there is none, and the
    // additions and SendMetrics do without.
    m_MetricCoins.emplace("Coins");
    m_MetricScore.emplace("Score");
}

void HUDEndlessPage::SendMetrics(MetricsParameters& parameters) const
{
    if (m_MetricCoins)
        m_MetricCoins->Metric(parameters);
    if (m_MetricScore)
        m_MetricScore->Metric(parameters);
}

void HUDEndlessPage::ShowMenu()
{
    Super::ShowMenu();
    // Reset and the boosts may have changed the counters and flags while the screen was hidden, so
    // everything is drawn again from them.
    UpdateScoreMultiplier();
    ScoreBoostUI(m_ScoreMultiplier);
    CoinBoostUI(m_CoinMultiplier);
    UpdateScore();
    UpdateCoins();
    m_GemsAnchor->SetActive(false);
    ShowHideHUDElements();
}

void HUDEndlessPage::HideMenu()
{
    Super::HideMenu();
    FriendChaseHideDone();
    // While the screen stays in the stack, the pending intro call and the flag are kept for its
    // return. Once it has left, the call is cancelled so that it cannot fill a later HUD too
    // early, and the flag goes back to true for a showing without an intro.
    if (IsScreenInStack(this))
        return;
    CancelInvokeQW(this, kShowGroupsCall);
    m_ShowMainHud = true;
}

void HUDEndlessPage::ButtonPause()
{
    PauseMenu::Instance()->ShowMenu();
}

// Every change of state clears the back key's route, and the HUD stays up through those of a run.
void HUDEndlessPage::OnStateBegun(GameController::State, GameController::State)
{
    // The check for the top screen keeps the HUD from taking the back key from a screen that lies
    // over it.
    if (GameController::Instance()->IsInRun() && TopScreen() == this)
        BackKey::SetRoute({this, &HUDEndlessPage::BackButton});
}

void HUDEndlessPage::OnFrame()
{
    if (!IsScreenActive())
        return;
    // The chaser follows the run and raises the show and hide events; the instance is only the
    // display, made when a friend is first shown. Either can be absent.
    if (_friendChaser)
        _friendChaser->UpdateProgress(m_Score, m_Coins, UI::Instance()->m_Distance);
    if (m_FriendChaseInstance)
        m_FriendChaseInstance->SetProgress(m_Score);
    // The press is asked for last, so that it is not taken when another screen is on top.
    if (TopScreen() == this && UI::TakeStartPress())
        ButtonPause();
}

void HUDEndlessPage::ShowMenuIntroStart()
{
    // This has to precede ShowMenu, which reads the flag through ShowHideHUDElements and would
    // otherwise show the groups at once.
    m_ShowMainHud = false;
    m_CraftingHud->OnGameStart();
    ShowMenu();
}

void HUDEndlessPage::OnIntroCompleted()
{
    InvokeQW(this, kShowGroupsCall, m_ShowMainHudDelay);
    m_CraftingHud->OnIntroEnd();
}

void HUDEndlessPage::OnIntroCompleteDelayInvoke()
{
    m_ShowMainHud = true;
    ShowHideHUDElements();
}

void HUDEndlessPage::ShowHideHUDElements()
{
    const bool showsAll = m_ShowMainHud && GameController::Instance()->tutorialComplete();
    m_leftUI->GetObject().SetActive(showsAll);
    m_centerUI->GetObject().SetActive(showsAll);
    m_rightUI->GetObject().SetActive(m_ShowMainHud);
    // Each call that shows all the groups builds a new chaser, so coming back to the screen starts
    // the chase anew as well.
    if (showsAll)
        InitFriendChaser();
}

void HUDEndlessPage::EndGame()
{
    // The pop-up is kept after its first use, so this also runs when it is already hidden.
    // Cancelling keeps the closing sound from playing after the run.
    if (_distanceInstance) {
        CancelInvokeQW(this, kDistanceOutCall);
        DistanceAnimFinished();
    }
    HideMenu();
}

void HUDEndlessPage::LockControls()
{
    GrummController::Instance()->SetControlState(GrummController::eControlState::Off);
    if (const Ref<PurchaseTutorial> tutorial = PurchaseTutorial::Instance(); tutorial && tutorial->HasCurrentStep())
        tutorial->SetupTutorialUI();
}

void HUDEndlessPage::AddCoins(int count)
{
    const PickupManager& pickups = *PickupManager::Instance();
    // With the doubler on, 5 coins count as 10 for the purse, the boost coins and the metric. The
    // missions and the score still go by 5: at 1 point a coin and a hero's multiplier of 3, that
    // adds 15 points.
    const int earned = pickups.CoinMultipler() ? count * 2 : count;
    // Tested before the addition, so that the first coins fail the mission. Coins that follow an
    // emptied purse report it again.
    if (m_Coins == 0)
        MissionManager::Instance()->FailNoGoldRun();
    m_Coins += earned;
    if (pickups.Zuzezazidov())
        m_BoostCoins += earned;
    Report(EObjectiveType::k_collectCoins, count);
    if (pickups.Magnet())
        Report(EObjectiveType::k_coinMagnet, count);
    if (m_MetricCoins)
        m_MetricCoins->Increment(earned);
    AddScoreMultiplier(count * m_CoinScore);
    UpdateCoins();
}

void HUDEndlessPage::RemoveCoins(int count)
{
    // Taking 5 from 3 leaves 0. Boost coins, metrics and missions keep what was earned.
    m_Coins = std::max(m_Coins - count, 0);
    UpdateCoins();
}

void HUDEndlessPage::AddScore(int points)
{
    // The score and its metric are separate sums, since Reset and ResetMetrics start them over
    // independently. Both wrap.
    m_Score = WrappingSum(m_Score, points);
    if (m_MetricScore)
        m_MetricScore->m_Value = WrappingSum(m_MetricScore->m_Value, points);
    Report(EObjectiveType::k_collectPoints, points);
    UpdateScore();
}

void HUDEndlessPage::AddScoreMultiplier(int points)
{
    // The multiplier is the one in force now; raising it later does not change points already
    // given.
    AddScore(points * GrummController::Instance()->CurrentScoreMultiplier());
}

void HUDEndlessPage::AddToScoreMultiplier(int increase)
{
    // Zero and negative values are dropped, so the multiplier cannot be lowered this way.
    if (increase <= 0)
        return;
    GrummController::Instance()->IncrementSessionScoreMultiplier(increase);
    UpdateScoreMultiplier();
}

void HUDEndlessPage::AddGems(int count)
{
    // The label shows what Increment returns, not the number just added.
    ShowNumber("ManagedLabel HUDDiamonds", User::Instance()->Increment(keys::kGems, count));
    // Showing it anew gives it its full time again.
    m_GemsAnchor->SetActive(false);
    m_GemsAnchor->SetActive(true);
}

void HUDEndlessPage::ActivateScoreBoost()
{
    // Each call raises the multiplier by another 2. The flag below only chooses the boosted panel,
    // and lasts until Reset.
    AddToScoreMultiplier(kScoreBoost);
    m_ScoreMultiplier = true;
    ScoreBoostUI(true);
}

void HUDEndlessPage::ActivateCoinMultiplier(bool active)
{
    // The flag only chooses the panel. Whether coins are doubled is asked of the PickupManager in
    // AddCoins.
    m_CoinMultiplier = active;
    CoinBoostUI(active);
}

void HUDEndlessPage::UpdateScore()
{
    // Both labels are written although one panel shows at a time, so ScoreBoostUI can swap them
    // without a redraw.
    ShowNumber("ManagedLabel HUDScore", m_Score);
    ShowNumber("ManagedLabel HUDScoreBoost", m_Score);
}

void HUDEndlessPage::UpdateCoins()
{
    ShowNumber("ManagedLabel HUDCoins", m_Coins);
    ShowNumber("ManagedLabel HUDCoinsBooster", m_Coins);
}

void HUDEndlessPage::UpdateScoreMultiplier()
{
    if (!_scoreMultiplier)
        _scoreMultiplier = GetLabel("ManagedLabel ScoreMultiplier");
    _scoreMultiplier->SetText(Format("x{0}", GrummController::Instance()->CurrentScoreMultiplier()));
}

void HUDEndlessPage::ScoreBoostUI(bool boosted)
{
    m_ScoreUIBoost->SetActive(boosted);
    m_ScoreUI->SetActive(!boosted);
}

void HUDEndlessPage::CoinBoostUI(bool boosted)
{
    m_CoinUIMultiplier->SetActive(boosted);
    m_CoinUI->SetActive(!boosted);
}

void HUDEndlessPage::OnPickupStateChanged(ePickups kind, bool enabled)
{
    // The end of a pick-up is ignored here, because a bar leaves by reporting to
    // PickupBarOutComplete.
    if (!enabled || std::ranges::count(kKindsWithoutBar, kind) > 0)
        return;
    // A kind without a row still gets a bar; one whose row has m_Collect set does not.
    if (const Pickup* row = PickupManager::Instance()->GetPickup(kind); !row || !row->m_Collect)
        CreatePickupBar(kind);
}

Ref<PickupBar> HUDEndlessPage::CreatePickupBar(ePickups kind)
{
    // A reference into the array, so that the token taken below is recorded at once. A kind that
    // already has a bar gets the same one back.
    AssetTokenPtr& token = m_ActivePickupBars.at(size_t(kind));
    if (token)
        return token->GetAsset<PickupBar>();
    const PickupHandlerPtr handler = PickupManager::Instance()->GetActivePickupHandler(kind);
    if (!handler) {
        Starwick::LogError("Expected PickupHandler to be active for pickup:" + EnumName(kind));
        return {};
    }
    // The start of the tag chooses between the pool of 6 and the pool of 10. When that pool is
    // used up, the slot stays empty and the pick-up goes without a bar.
    token = (handler->Tag().starts_with("Pickup_Start_") ? m_StartPickupBarPool : m_PickupBarPool)->TryTake();
    if (!token)
        return {};
    const Ref<PickupBar> bar = token->GetAsset<PickupBar>();
    // The bar gets its handler before SlideIn activates it.
    bar->Initialise(handler, {this, &HUDEndlessPage::PickupBarOutComplete});
    SlideIn(*bar);
    return bar;
}

// The column is sorted by name, which keeps the bars in the order of their coming.
void HUDEndlessPage::SlideIn(PickupBar& bar)
{
    // The padding makes the order of the texts that of the numbers: "0010" follows "0009", whereas
    // "10" would come before "9".
    bar.GetObject().SetName(ToText(m_PickupBarCounter++, "D4"));
    Generic::ObjectAttach(bar, m_leftGrid);
    UpdatePickups();
    bar.GetObject().SetActive(true);
}

void HUDEndlessPage::PickupBarOutComplete(const Ref<PickupBar>& bar)
{
    // The kind is copied first, because the bar goes back to its pool below.
    const ePickups kind = bar->Pickup;
    // Emptying the slot lets CreatePickupBar below take a new token; with the old one still there
    // it would return the finished bar.
    const AssetTokenPtr token = std::exchange(m_ActivePickupBars.at(size_t(kind)), nullptr);
    if (!token)
        return Starwick::LogError("Expected finished pickupbar to not have already returned its asset token:" +
                                  EnumName(kind));
    token->Return();
    UpdatePickups();
    // The kind may have been collected anew while its old bar was sliding out.
    if (PickupManager::Instance()->GetActivePickupHandler(kind))
        CreatePickupBar(kind);
}

void HUDEndlessPage::ReturnAllPickupBars()
{
    for (AssetTokenPtr& token : m_ActivePickupBars) {
        // The bars go back at once, without sliding out, and their slots are free for the next
        // run.
        if (token)
            std::exchange(token, nullptr)->Return();
    }
    UpdatePickups();
}

void HUDEndlessPage::UpdatePickups()
{
    m_leftGrid->RepositionLater();
}

void HUDEndlessPage::PickupUI(bool show)
{
    m_leftGrid->GetObject().SetActive(show);
    if (show)
        UpdatePickups();
}

void HUDEndlessPage::ShowDistance(float distance)
{
    if (!_distanceInstance)
        _distanceInstance = Instantiate(m_distancePopup);
    const Transform& popup = _distanceInstance->GetTransform();
    // The fraction is cut off, so 99.9 shows as 99.
    popup.FindDescendant("Label")->GetComponent<Label>()->SetText(Localise("X_Metres", TruncateToInt(distance)));
    popup.Child(0).GetComponents<TweenPosition>().back()->OnFinished().Add(this, &HUDEndlessPage::DistanceAnimFinished);

    // Attached on each showing, since DistanceAnimFinished takes the pop-up out of the grid.
    Generic::ObjectAttach(_distanceInstance, m_rightGrid);
    _distanceInstance->SetActive(true);
    m_rightGrid->RepositionLater();
    m_distanceIn.PlayClip();
    InvokeQW(this, kDistanceOutCall, kDistanceTime);
}

void HUDEndlessPage::DistanceAnimFinished()
{
    _distanceInstance->SetActive(false);
    // Without a parent the pop-up holds no place in the right grid, and it waits there for the
    // next distance.
    _distanceInstance->GetTransform().SetParent({}, Keep::LocalPose);
}

void HUDEndlessPage::BossUISegments(int count)
{
    for (int i = 0; Transform & segment : m_BossSegmentTransfrom->Children()) {
        // A count of 4 turns the first four segments to 0, -90, -180 and -270 degrees and hides
        // the others. A count of 0 hides them all and never reaches the division.
        segment.GetObject().SetActive(i < count);
        if (i < count)
            segment.SetLocalEulerAngles({0, 0, float(i) * -360 / float(count)});
        ++i;
    }
}

void HUDEndlessPage::InitFriendChaser()
{
    const auto& challenge = ChallengeManager::Instance()->ActiveFriendChallenge;
    SetFriendChaser(challenge ? std::make_unique<FriendChallengeChaser>(*challenge) : std::make_unique<FriendChaser>());
    // Comes after SetFriendChaser has subscribed, so that an event raised by this first update
    // reaches the HUD.
    _friendChaser->UpdateProgress(0, 0, 0);
}

void HUDEndlessPage::SetFriendChaser(std::unique_ptr<FriendChaser> lNewChaser)
{
    // The previous chaser is destroyed here. Passing null leaves none, and FriendScore then gives
    // -1.
    _friendChaser = std::move(lNewChaser);
    if (!_friendChaser)
        return;
    _friendChaser->OnShouldShowFriendChase.Subscribe(this, &HUDEndlessPage::FriendChaseShowCallback);
    _friendChaser->OnShouldHideFriendChase.Subscribe(this, &HUDEndlessPage::FriendChaseHideCallback);
}

void HUDEndlessPage::FriendChaseShowCallback(const FriendChaser::Friend& chased)
{
    Starwick::Log("TEST - FriendChaseShowCallback");
    if (!m_FriendChaseInstance)
        m_FriendChaseInstance = Instantiate(m_friendChaseTemplate)->GetComponent<FriendChaserController>();
    // Clears the last friend's picture and any unfinished slide before the instance is filled
    // again.
    FriendChaseHideDone();
    m_FriendChaseInstance->Init(int(chased->Score), m_Score);
    // A friend without a picture is chased at once.
    if (chased->ImageUrl.empty())
        return FriendChaseShowReadyCallback();
    // The display stays hidden until the callback shows it. The callback holds a Ref to the page,
    // not a bare pointer.
    StartRoutine(FacebookLoginManager::LoadSocialNetworkProfilePictureAsync(
        chased->ImageUrl, m_FriendChaseInstance->texture(),
        [self = Ref(this)] { self->FriendChaseShowReadyCallback(); }, "HUDEndlessPage"));
}

void HUDEndlessPage::FriendChaseShowReadyCallback()
{
    Starwick::Log("TEST - FriendChaseShowReadyCallback");
    Generic::ObjectAttach(m_FriendChaseInstance, m_FriendChaseAnchor);
    m_FriendChaseInstance->GetObject().SetActive(true);
}

void HUDEndlessPage::FriendChaseHideCallback()
{
    // Hiding takes two steps: the slide runs backwards, and FriendChaseHideDone clears up when it
    // finishes. Without an instance or a slide nothing happens.
    if (const Ref<TweenPosition> slide = m_FriendChaseInstance ? m_FriendChaseInstance->GetTweenPosition() : nullptr) {
        slide->OnFinished().Add(this, &HUDEndlessPage::FriendChaseHideDone);
        slide->PlayReverse();
    }
}

void HUDEndlessPage::FriendChaseHideDone()
{
    if (!m_FriendChaseInstance)
        return;
    m_FriendChaseInstance->GetObject().SetActive(false);
    // A handler left behind would hide the next friend as soon as that slide finished.
    if (const Ref<TweenPosition>& slide = m_FriendChaseInstance->GetTweenPosition())
        slide->OnFinished().Remove(this, &HUDEndlessPage::FriendChaseHideDone);
    // The picture is deleted while the texture holder still refers to it, and only then is the
    // holder emptied.
    FacebookLoginManager::DeleteProfielPicture(m_FriendChaseInstance->texture());
    m_FriendChaseInstance->texture()->SetTexture({});
}

}  // namespace grumm

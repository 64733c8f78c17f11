/*
 * Takes each queued box through the same loop: ShowNext sets up the front box, collecting pays it
 * and starts the reveal, OnFrame runs the reveal until the continue button appears, and continuing
 * pops the box and returns to ShowNext. With the queue empty, it presents the completed outfits or
 * hides the page. The steps share the front job's timesPaid, which tells an unopened box from an
 * opened one and a first payment from a doubled one. A page shown with neither boxes nor outfits
 * waiting closes at once.
 */
#include "metagame/boxes/MysteryBoxRewardsPage.h"

#include "base/scene/Generic.h"
#include "engine/render/Camera.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/World.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "metagame/boxes/MysteryBoxManager.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "presentation/camera/CameraController.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/adverts/GrummAdverts.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

constexpr float kCameraDepth = 15;
constexpr int kLargestUncounted = 10;  // a larger amount counts up

Transform& Stage()
{
    return GrummController::Instance()->m_CutsceneMysteryBox->GetTransform();
}

// Nothing but the page and its stage is drawn while the world is off.
void ShowWorld(bool show)
{
    UI::Instance()->SetMainCameraGO(show);
    CameraController::Instance()->SetCurveWorld(!show);
}

void PlayOpenEffect()
{
    SceneObject& effect = Stage().Find("OpenEffect")->GetObject();
    effect.SetActive(true);
    effect.GetComponent<ParticleSystem>()->Play();
}

}  // namespace

DESCRIBE(MysteryBoxRewardsPage)
{
    FIELD(kMysteryBoxAnimDuration);
    FIELD(mysteryBoxScaleAnimation);
    FIELD(m_Contents);
    FIELD(m_CollectButton);
    FIELD(m_ContinueButton);
    FIELD(m_DoubleButton);
    FIELD(m_RewardLabel);
    FIELD(m_TapLabel);
    FIELD(m_DefaultOpenAudio);
    FIELD(m_MysteryBoxRequest_Facebook);
    FIELD(m_MysteryBoxRequest_VideoAd);
    FIELD(m_MysteryBoxRequest_Quest);
    FIELD(m_MysteryBoxRequest_Boss);
    METHOD(MysteryBoxCollect);
    METHOD(MysteryBoxTapToContinue);
    METHOD(DoubleNowPressed);
}

void MysteryBoxRewardsPage::AddPendingMysteryBoxPrize(PrizePtr prize, Callback<> onAwarded, bool skipCollectButton,
                                                      std::optional<AudioPoolClip> openAudio)
{
    m_MysteryBoxQueue.push_back({std::move(prize), std::move(onAwarded), skipCollectButton, std::move(openAudio)});
}

void MysteryBoxRewardsPage::ShowMenu()
{
    m_Contents->SetActive(true);
    HideControls();
    DestroyPrizeModel();
    Super::ShowMenu();
}

// A full screen that covers the page hides it too, and must not find the stage still up.
void MysteryBoxRewardsPage::HideMenu()
{
    // Asked before the base class hides the screen. A page that is not on screen leaves the stage,
    // the cutscene and the world as others have set them.
    if (IsScreenActive()) {
        DestroyPrizeModel();
        if (Stage().GetObject().IsActiveSelf())
            CutsceneManager::Instance()->StopCutscene();
        ShowWorld(true);
    }
    Super::HideMenu();
    m_Popup = false;
}

// The stage is drawn over the whole interface, and would hide a pop-up.
void MysteryBoxRewardsPage::ViewChange(bool isInView)
{
    // With the queue empty, as while the outfits are presented, the cutscene camera is left alone.
    if (CurrentPrizeJob())
        CutsceneManager::Instance()->SetCutsceneCameraSceneObject(isInView);
}

void MysteryBoxRewardsPage::BackButton()
{
    // Back stands for whichever button is showing. During the reveal neither is, so it does
    // nothing and the reveal cannot be skipped.
    if (m_CollectButton->IsActiveSelf())
        MysteryBoxCollect();
    else if (m_ContinueButton->IsActiveSelf())
        MysteryBoxTapToContinue();
}

void MysteryBoxRewardsPage::HideControls()
{
    m_RewardLabel->SetText({});
    m_TapLabel->GetObject().SetActive(false);
    m_CollectButton->SetActive(false);
    m_ContinueButton->SetActive(false);
    m_DoubleButton->SetActive(false);
}

void MysteryBoxRewardsPage::ShowNext()
{
    // Outfits wait until the last box is gone, so those completed by several boxes are presented
    // together.
    if (CurrentPrizeJob())
        SetupMysteryBox();
    else if (!m_CharacterUnlock.empty())
        PresentUnlocks();
    else
        MysteryBoxExitCallback();
}

void MysteryBoxRewardsPage::SetupMysteryBox()
{
    DisplayPanel("MysteryBox", true);
    ShowStage();
    // The page was covered after this box had been opened.
    if (CurrentPrizeJob()->timesPaid > 0) {
        // Shows the prize again without paying it. Covering the page destroyed the model and the
        // target, and Reveal sets up both anew.
        Reveal();
        return;
    }
    m_TapLabel->GetObject().SetActive(true);
    m_CollectButton->SetActive(true);
    // This must follow the activation of the button, because MysteryBoxCollect does nothing while
    // it is hidden.
    if (CurrentPrizeJob()->SkipCollectButton)
        MysteryBoxCollect();
}

void MysteryBoxRewardsPage::ShowStage()
{
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.StopCutscene();
    cutscenes.SetCutsceneCameraSceneObject(true);
    cutscenes.CutsceneCamera()->SetDepth(kCameraDepth);
    ShowWorld(false);

    // Clears away what earlier boxes left on the stage, such as the open effect. The box of this
    // prize is turned on only after the loop, which would otherwise hide it again.
    for (const Ref<Transform>& prop : Stage().Children().Snapshot())
        prop->GetObject().SetActive(prop->Name() == "StarburstMysteryBox");
    Stage().GetObject().SetActive(true);
    CurrentPrize()->boxUIData.box3dModel->SetActive(true);
}

void MysteryBoxRewardsPage::MysteryBoxCollect()
{
    // Pay hides the button, so a second tap or a back press right after the first pays nothing.
    if (m_CollectButton->IsActiveSelf())
        Pay();
}

// Runs once when the box is collected and a second time when a video doubles it, each time paying
// the full prize.
void MysteryBoxRewardsPage::Pay()
{
    HideControls();
    // Pushing at the back of a deque keeps references to its elements valid, so OnAwarded may
    // queue another box. It must not pop this one.
    PrizeJob& job = m_MysteryBoxQueue.front();
    // Counted before OnAwarded runs, so that a page shown again from there finds the box already
    // opened.
    ++job.timesPaid;
    const std::string outfit(job.Prize->OutfitName());
    // RewardPrize must come first in the condition, since it does the paying. The count keeps an
    // outfit from being listed twice.
    if (MysteryBoxManager::Instance()->RewardPrize(*job.Prize) && std::ranges::count(m_CharacterUnlock, outfit) == 0)
        m_CharacterUnlock.push_back(outfit);
    job.OnAwarded();
    Reveal();
}

void MysteryBoxRewardsPage::Reveal()
{
    PrizeJob& job = m_MysteryBoxQueue.front();
    ShowPrizeModel(*job.Prize);
    // The total so far, not the last payment: a prize of 5 shows 5, and 10 once it is doubled.
    m_MysteryBoxTarget = job.Prize->quantity * job.timesPaid;
    // Doubling takes a video: offline, or with none loaded, it is not offered.
    m_DoubleButton->SetActive(job.timesPaid == 1 && GRR2GlobalConfig::Instance()->DoubleRewardEnabled() &&
                              GrummAdverts::IsVideoReady(GrummAdverts::AdSector::SAVE_ME));
    m_MysteryBoxType = Localise("MysteryBox_Prize");
    m_MysteryBoxAnimRemain = kMysteryBoxAnimDuration;
    PlayOpenEffect();
    (job.OpenAudio ? *job.OpenAudio : m_DefaultOpenAudio).PlayClip();
}

void MysteryBoxRewardsPage::ShowPrizeModel(const PrizeInstance& prize)
{
    prize.boxUIData.box3dModel->SetActive(false);
    // On doubling, the model of the first reveal is still there and is used again. A prize without
    // a template shows only its label.
    if (m_MysteryBoxPrizeModel || !prize.prizeUIData.rewardModelTemplate)
        return;
    m_MysteryBoxPrizeModel = Instantiate(prize.prizeUIData.rewardModelTemplate);
    Generic::ObjectAttach(m_MysteryBoxPrizeModel, Stage());
    // Set to the start of the curve before the model is turned on, so that it is not seen at full
    // size for a frame.
    m_MysteryBoxPrizeModel->GetTransform().SetLocalScale(Vec3(mysteryBoxScaleAnimation.Evaluate(0)));
    m_MysteryBoxPrizeModel->SetActive(true);
}

void MysteryBoxRewardsPage::DestroyPrizeModel()
{
    Destroy(std::exchange(m_MysteryBoxPrizeModel, nullptr));
    // Without a target OnFrame stops the reveal, so ShowAmount is not called for a box that has
    // left the queue.
    m_MysteryBoxTarget.reset();
}

void MysteryBoxRewardsPage::OnFrame()
{
    if (IsScreenActive() && m_MysteryBoxTarget)
        MysteryBoxUpdate();
}

void MysteryBoxRewardsPage::MysteryBoxUpdate()
{
    const int target = *m_MysteryBoxTarget;
    // A chest can be bought at the revive offer, while time stands still.
    m_MysteryBoxAnimRemain = std::max(0.0f, m_MysteryBoxAnimRemain - Time::UnscaledDelta());
    // With a duration of 1 and 0.25 left, progress is 0.75. At the end it is set to exactly 1,
    // which also spares a duration of 0 the division.
    const float progress = m_MysteryBoxAnimRemain > 0 ? 1 - m_MysteryBoxAnimRemain / kMysteryBoxAnimDuration : 1;
    if (m_MysteryBoxPrizeModel)
        m_MysteryBoxPrizeModel->GetTransform().SetLocalScale(Vec3(mysteryBoxScaleAnimation.Evaluate(progress)));

    if (m_MysteryBoxAnimRemain > 0) {
        // At a progress of 0.75 a target of 40 shows 30, while a target of 8 shows 8 from the
        // start.
        ShowAmount(target > kLargestUncounted ? static_cast<int>(static_cast<float>(target) * progress) : target);
    } else {
        ShowAmount(target);
        // Ends the reveal, so this branch runs once for each one. Only now can the player
        // continue.
        m_MysteryBoxTarget.reset();
        m_ContinueButton->SetActive(true);
    }
}

void MysteryBoxRewardsPage::ShowAmount(int amount)
{
    // The amount also picks the plural form, so the name is looked up anew at each step of the
    // count. The queue must not be empty here.
    const std::string name = LocalisationManager::Instance()->GetLocalisationPlural(CurrentPrize()->Id(), amount);
    m_RewardLabel->SetText(Format(m_MysteryBoxType, LocaliseNumber(amount), name));
}

void MysteryBoxRewardsPage::MysteryBoxTapToContinue()
{
    if (!m_ContinueButton->IsActiveSelf())
        return;
    CutsceneManager::Instance()->StopCutscene();
    MysteryBoxFadeToBlackComplete();
}

void MysteryBoxRewardsPage::MysteryBoxFadeToBlackComplete()
{
    // Hiding the continue button first lets a second tap find nothing to do, so only one box is
    // popped. After the pop, references to its job are no longer valid.
    HideControls();
    DestroyPrizeModel();
    m_MysteryBoxQueue.pop_front();
    ShowNext();
}

void MysteryBoxRewardsPage::PresentUnlocks()
{
    m_Contents->SetActive(false);
    // The list is emptied before the first screen opens, so showing this page again does not
    // present the same outfits twice.
    for (const std::string& outfit : std::exchange(m_CharacterUnlock, {}))
        TokenUnlock::Instance()->ShowTokenUnlock(outfit, {this, &MysteryBoxRewardsPage::MysteryBoxExitCallback});
}

void MysteryBoxRewardsPage::MysteryBoxExitCallback()
{
    World::ReleaseUnusedAssets();
    HideMenu();
}

void MysteryBoxRewardsPage::DoubleNowPressed()
{
    // The same sector whose video Reveal found ready. Nothing is paid here; that waits for
    // DoubleVideoCallback.
    GrummAdverts::Instance()->DisplayAdvert(
        GrummAdverts::AdSector::SAVE_ME,
        Callback<AdvertDisplayResult>(this, &MysteryBoxRewardsPage::DoubleVideoCallback));
}

void MysteryBoxRewardsPage::DoubleVideoCallback(AdvertDisplayResult result)
{
    // The box may have left the queue by the time the answer comes, and a box already doubled has
    // timesPaid at 2. In both cases a completed video pays nothing more.
    if (result != AdvertDisplayResult::Complete) {
        GrummAdverts::TellOfUnpaidVideo(result);
    } else if (CurrentPrizeJob() && CurrentPrizeJob()->timesPaid == 1) {
        *GrummAdverts::SaveMeWatched = true;
        Pay();
        // Only a doubling that was paid starts the pause that MenuAdAvailable measures.
        User::Instance()->Set(keys::kLastDoubleReward, RewardMinutesNow());
    }
}

int MysteryBoxRewardsPage::RewardBoxMinutes() const
{
    return GRR2GlobalConfig::Instance()->DoubleVideosMinutes();
}

bool MysteryBoxRewardsPage::MenuAdAvailable() const
{
    const Ref<GrummAdverts> adverts = GrummAdverts::Instance();
    const bool hasAdvert = adverts && adverts->IsAdSectorAvailable(GrummAdverts::AdSector::DOUBLE_MYSTERYBOX_VIDEO);
    // Added in 64 bits, so a large stored value cannot overflow. The pause must be fully over:
    // after a doubling at minute 1000 with a pause of 30, minute 1030 is too early and 1031 is
    // not.
    return int64_t{User::Instance()->Get(keys::kLastDoubleReward)} + RewardBoxMinutes() < RewardMinutesNow() &&
           hasAdvert;
}

StoreItemPtr MysteryBoxRewardsPage::NextUnlockItem() const
{
    const TokenMgr& tokens = *TokenMgr::Instance();
    const std::string& character = CharacterManager::Instance()->CharacterName();
    // Keeping only items with a token cost is what lets priceOf below dereference the cost
    // unchecked.
    const auto isToUnlock = [&](const StoreItemPtr& item) {
        return item->ItemEnabled && tokens.TryGetTokenCost(item) &&
               StoreItemExtensions::CheckCharacter(*item, character) && !User::Instance()->CheckPurchase(item->ItemId);
    };
    std::vector<StoreItemPtr> items;
    for (const StoreFrontPtr& front : StoreManager::Instance()->StoreFrontList())
        std::ranges::copy_if(front->Items, std::back_inserter(items), isToUnlock);
    const auto priceOf = [&](const StoreItemPtr& item) { return *tokens.TryGetTokenCost(item); };
    // The minimum of an empty range is undefined, hence the test. Of several items at the lowest
    // price, the first in store front order wins.
    return items.empty() ? nullptr : std::ranges::min(items, {}, priceOf);
}

}  // namespace grumm

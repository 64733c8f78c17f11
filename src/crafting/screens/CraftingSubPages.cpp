/*
 * Takes the bench page through a craft: filling slots, waiting, playing the result and collecting
 * it. The crafting manager's pending craft is the state that counts, and _SetDisplay reads it to
 * choose what to show. With a pending craft it goes on to _OnCraftingStart, which runs the
 * countdown or, once no time is left, the bench's collection; with none, the craft button follows
 * the filled slots. Expiry, a paid skip and collecting all lead back to _SetDisplay. The page also
 * steers the cutscene camera and prices the skip by started hours.
 */
#include "crafting/screens/CraftingSubPages.h"

#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "base/scene/Generic.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/popups/CraftedTokenPopup.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/render/Camera.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "kits/widgets/tween/Tweens.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "store/shop/PriceRewardLabel.h"
#include "ui/widgets/FancyLabel.h"

namespace grumm {
namespace {

using TessNetClient::GrummRumble2::StoreItems::GemPackage;

constexpr std::string_view kBaseSkipItem = "CraftingSkipHour";
// The hour count is appended, so a skip of three hours is named CraftingSkipHours_3.
constexpr std::string_view kSkipItemPrefix = "CraftingSkipHours_";
// Used when the store has no base item, and also when that item's first cost is not in gems.
constexpr int kFallbackGemsPerHour = 2;
constexpr int kFilledSlotsToCraft = 3;
constexpr float kCountdownStep = 0.1f;
// Under the interface camera (at 10), so that every pop-up over the page covers the bench.
constexpr int kCutsceneCameraDepth = 5;

bool IsTutorialComplete()
{
    // No tutorial counts as a complete one. Callers may therefore use CraftingTutorial::Instance()
    // without a null check once this has returned false.
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return !tutorial || tutorial->TutorialComplete();
}

Ref<GrummCraftingTable> Bench()
{
    return CraftingPage::Instance()->CraftingDisplay();
}

// Puts in a single gem cost, the form that SkipGemsPerHour reads back from the front of Costs.
StoreItemPtr GemItem(std::string name, int itemId, int gems)
{
    auto item = std::make_shared<StoreItem>();
    item->Name = std::move(name);
    item->ItemId = itemId;
    item->ItemEnabled = true;
    item->Consumable = true;
    auto cost = std::make_shared<GemPackage>();
    cost->Gems = gems;
    item->Costs.push_back(cost);
    return item;
}

std::string WithoutBlanks(std::string_view text)
{
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

}  // namespace

DESCRIBE(CraftingSubPage)
{
    FIELD(m_CraftButton);
    FIELD(m_TimerGroup);
    FIELD(m_SkipGroup);
    FIELD(m_TimerValueLabel);
    FIELD(m_TimerUnitLabel);
    FIELD(m_CollectButton);
    FIELD(m_SkipCostLabel);
    FIELD(m_CollectPromptDuration);
    FIELD(m_AnchorTween);
    FIELD(m_PromptDisplay);
    FIELD(m_AlternateLinePromptDisplay);
    METHOD(CraftButtonCallback);
    METHOD(SkipButtonCallback);
    METHOD(CollectButtonCallback);
}

// Showing and hiding.

void CraftingSubPage::Show()
{
    // The page must be active before _SetDisplay below, because _OnCraftingStart returns at once
    // on an inactive page.
    CraftingSubPageBase::Show();
    StoreManager& store = *StoreManager::Instance();
    // Hide leaves the subscription in place, so it is dropped before it is made again; otherwise
    // each showing would add another.
    store.OnStoreFrontsUpdated.Unsubscribe(this, &CraftingSubPage::_RefreshSkipItem);
    store.OnStoreFrontsUpdated.Subscribe(this, &CraftingSubPage::_RefreshSkipItem);
    _RefreshSkipItem();
    GrummCraftingManager::Instance()->AddOnCraftingStart({this, &CraftingSubPage::_OnCraftingStart});
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->AddOnCraftingWindowUpdated({this, &CraftingSubPage::_CraftingDisplayUpdated});
    _SetDisplay();
    if (m_AnchorTween) {
        // The anchor is put at its start and the camera moved there before the replay, so the
        // camera does not begin from where the last showing left it.
        m_AnchorTween->GetTransform().SetLocalPosition(m_AnchorTween->From());
        FollowAnchor();
        m_AnchorTween->Replay();
    }
    StartRoutine(PostShow());
}

// Spreads the set-up over frames: the tutorial moves on after two, the camera is set after three
// and the bench is switched on after four. CraftingPage::AwaitBench waits for that last step
// before it plays a collection.
Routine CraftingSubPage::PostShow()
{
    co_yield Wait::Frame();
    co_yield Wait::Frame();
    if (!IsTutorialComplete())
        CraftingTutorial::Instance()->StartNextStage();
    co_yield Wait::Frame();
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.StopCutscene();
    cutscenes.SetCutsceneCameraSceneObject(true);
    cutscenes.CutsceneCamera()->SetDepth(kCutsceneCameraDepth);
    if (const Ref<GrummInventoryDisplay> strip = CraftingPage::Instance()->InventoryDisplay())
        strip->Refresh();
    co_yield Wait::Frame();
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->GetObject().SetActive(true);
}

void CraftingSubPage::Hide()
{
    CraftingSubPageBase::Hide();
    CutsceneManager::Instance()->StopCutscene();
    // PostShow switches the bench on separately from the page, so it is switched off separately
    // here.
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->GetObject().SetActive(false);
    // Nothing is lost by stopping it: the next Show reads the remaining time from the manager and
    // starts a new countdown if some is left.
    StopRoutine(m_Countdown);
}

void CraftingSubPage::CraftingClosed()
{
    // Done on closing and not in Hide, so a change of tab leaves the strip as it is.
    if (const Ref<GrummInventoryDisplay> strip = CraftingPage::Instance()->InventoryDisplay())
        strip->ClearAll();
}

void CraftingSubPage::PageFrame()
{
    FollowAnchor();
}

void CraftingSubPage::FollowAnchor()
{
    if (m_AnchorTween)
        CutsceneManager::Instance()->SetCameraCenterFlocalPosition(Vec2(m_AnchorTween->GetTransform().LocalPosition()));
}

// The skip's price.

void CraftingSubPage::_RefreshSkipItem()
{
    m_BaseSkipStoreItem = StoreManager::Instance()->GetStoreItem(kBaseSkipItem);
    if (m_BaseSkipStoreItem)
        return;
    Log::Error("Failed to locate base item for crafting skip in store fronts, generating basic fallback.", this);
    m_BaseSkipStoreItem = GemItem(std::string(kBaseSkipItem), 0, kFallbackGemsPerHour);
}

int CraftingSubPage::SkipGemsPerHour() const
{
    // The cast gives null for a cost of another kind, which then falls back like a missing item.
    const auto* gems = m_BaseSkipStoreItem && !m_BaseSkipStoreItem->Costs.empty()
                           ? dynamic_cast<const GemPackage*>(m_BaseSkipStoreItem->Costs.front().get())
                           : nullptr;
    return gems ? gems->Gems : kFallbackGemsPerHour;
}

int CraftingSubPage::StartedHours(TimeSpan remaining)
{
    // Rounds up, so a begun hour is paid in full: 59 minutes give 1, 60 still give 1 and 61 give
    // 2.
    return int(std::ceil(remaining.TotalHours()));
}

StoreItemPtr CraftingSubPage::MakeSkipItem(int hours) const
{
    // Needs m_BaseSkipStoreItem to be set, as SkipButtonCallback checks. Three hours at the
    // fallback price of 2 cost 6 gems.
    return GemItem(std::string(kSkipItemPrefix) + std::to_string(hours), m_BaseSkipStoreItem->ItemId,
                   hours * SkipGemsPerHour());
}

// The bench's states.

void CraftingSubPage::_SetDisplay()
{
    if (const auto pending = GrummCraftingManager::Instance()->NextPending()) {
        _OnCraftingStart(pending);
        return;
    }
    m_TimerGroup->SetActive(false);
    m_CollectButton->SetActive(false);
    _CraftingDisplayUpdated();
}

void CraftingSubPage::_CraftingDisplayUpdated()
{
    const Ref<GrummCraftingTable> bench = Bench();
    // Two filled slots keep the button hidden and three show it, unless a craft is pending.
    const bool canCraft =
        bench && bench->IngredientCount() >= kFilledSlotsToCraft && !GrummCraftingManager::Instance()->NextPending();
    m_CraftButton->SetActive(canCraft);
    if (!canCraft)
        return;
    if (m_PromptDisplay && m_PromptDisplay->GetObject().IsActiveSelf())
        m_PromptDisplay->HideImmediate();
    if (m_AlternateLinePromptDisplay && m_AlternateLinePromptDisplay->GetObject().IsActiveSelf())
        m_AlternateLinePromptDisplay->HideImmediate();
}

void CraftingSubPage::CraftButtonCallback()
{
    const Ref<GrummCraftingTable> bench = Bench();
    // A second tap during the attempt, or one while a craft is pending, must not start another
    // craft.
    if (!bench || bench->IsAttempting() || GrummCraftingManager::Instance()->NextPending())
        return;
    bench->AttemptCraft(true);
    if (!IsTutorialComplete())
        CraftingTutorial::Instance()->CraftButtonPressed();
}

void CraftingSubPage::_OnCraftingStart(const PendingPtr& craft)
{
    // The manager's callback can arrive while another tab is up. It is dropped then, and the next
    // Show catches up through _SetDisplay.
    if (!GetObject().IsActiveInHierarchy())
        return;
    // A recipe without a crafting time has paid its rewards already.
    if (!craft) {
        if (const Ref<GrummCraftingTable> bench = Bench())
            bench->ClearDisplay();
        _SetDisplay();
        // Comes after _SetDisplay, which may reach _CraftingDisplayUpdated and hide this same
        // prompt at once.
        if (m_PromptDisplay)
            m_PromptDisplay->Show(Localise("Crafting_Collected_Inventory"), m_CollectPromptDuration);
        return;
    }
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->SetCraftInProgress(craft);
    m_CraftButton->SetActive(false);
    if (manager.GetRemainingTime(craft).TotalSeconds() > 0) {
        m_CollectButton->SetActive(false);
        m_TimerGroup->SetActive(true);
        m_SkipGroup->SetActive(IsTutorialComplete());
        // This method can run again for the same craft, and two countdowns would both write the
        // labels and both refresh the page at the end.
        StopRoutine(m_Countdown);
        m_Countdown = StartRoutine(Countdown());
        // Raised while time is left, and lowered below once the finished craft is met on this
        // page.
        CraftingCompletePopup::SetNeedToSee(true);
        return;
    }
    // The collect button is not shown here but in OnCollectionPlayed, the callback handed to the
    // bench. The page may have only just been shown, hence the call that waits for the bench.
    CraftingPage::Instance()->PlayCollectionWhenReady(manager.GetRecipeFromPending(),
                                                      {this, &CraftingSubPage::OnCollectionPlayed});
    m_TimerGroup->SetActive(false);
    CraftingCompletePopup::SetNeedToSee(false);
}

void CraftingSubPage::OnCollectionPlayed()
{
    const Ref<GrummCraftingRecipe> recipe = GrummCraftingManager::Instance()->GetRecipeFromPending();
    if (m_AlternateLinePromptDisplay && recipe)
        m_AlternateLinePromptDisplay->Show(
            Localise("Crafting_Collected", GrummCraftingManager::GetRecipeNameLocalised(*recipe)), 0);
    m_CollectButton->SetActive(true);
}

// Rewrites the skip price and the time every tenth of a second, always from the manager's
// remaining time, so a late step cannot make the clock drift.
Routine CraftingSubPage::Countdown()
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    while (m_TimerGroup->IsActiveInHierarchy() && manager.NextPending()) {
        const TimeSpan remaining = manager.GetRemainingTime();
        if (remaining.TotalSeconds() <= 0)
            break;
        // Multiplies the same figures as MakeSkipItem, so label and purchase agree: 90 minutes are
        // 2 started hours, or 4 gems at a price of 2.
        if (m_SkipCostLabel)
            m_SkipCostLabel->Set(LocaliseNumber(StartedHours(remaining) * SkipGemsPerHour()), PriceRewardType::Gems);
        const std::string text = manager.GetRemainingString(true);
        // Only the first blank splits the text: "1 h 5 m" gives "1" and "h 5 m". Text without a
        // blank goes whole to the unit label and leaves the value empty.
        const size_t blank = text.find(' ');
        m_TimerValueLabel->SetText(blank == std::string::npos ? std::string() : text.substr(0, blank));
        m_TimerUnitLabel->SetText(blank == std::string::npos ? text : text.substr(blank + 1));
        co_yield Wait::Seconds(kCountdownStep);
    }
    // The loop also ends when the timer is hidden or the craft is gone; only a craft that ran out
    // goes on to the refresh.
    if (!m_TimerGroup->IsActiveInHierarchy() || !manager.NextPending())
        co_return;
    // Holds the result back while another screen covers the workshop, so the collection does not
    // play beneath it.
    while (UIScreen::TopScreen() != CraftingPage::Instance())
        co_yield Wait::Frame();
    _SetDisplay();
}

// Skipping and collecting.

void CraftingSubPage::SkipButtonCallback()
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    if (!manager.NextPending() || !m_BaseSkipStoreItem)
        return;
    // Taken anew at the tap, so the price fits the time left now and not the time when the page
    // opened.
    const int hours = StartedHours(manager.GetRemainingTime());
    StoreManager::Instance()->Purchase(MakeSkipItem(hours), {this, &CraftingSubPage::_OnSkipCompelte});
}

void CraftingSubPage::_OnSkipCompelte(const StoreItemPtr&)
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    // The craft may have been collected while the purchase was under way.
    if (const auto pending = manager.NextPending())
        manager.CompletePendingTime(pending);
    // Left running, the countdown would find the time used up and refresh the page again, asking
    // for the collection a second time.
    StopRoutine(m_Countdown);
    _SetDisplay();
}

void CraftingSubPage::CollectButtonCallback()
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    // Read before CollectPendingCraftables, while the craft is still the pending one. Its
    // identifier is kept in m_CollectedRecipe because OnCollectPromptGone may run only after the
    // prompt's outro.
    const Ref<GrummCraftingRecipe> recipe = manager.GetRecipeFromPending();
    m_CollectedRecipe = recipe ? recipe->Identifier : std::string();
    m_CollectButton->SetActive(false);
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->ClearDisplay();
    manager.CollectPendingCraftables();
    if (!IsTutorialComplete())
        CraftingTutorial::Instance()->CraftCollected();
    _SetDisplay();
    // A prompt that is not showing has no outro to wait for.
    if (m_AlternateLinePromptDisplay && m_AlternateLinePromptDisplay->GetObject().IsActiveInHierarchy())
        m_AlternateLinePromptDisplay->Hide({this, &CraftingSubPage::OnCollectPromptGone});
    else
        OnCollectPromptGone();
}

// Chooses how the collected result is announced. A token reward opens a token screen and ends
// there; other results show the inventory prompt and then go on to OnCollectedPromptShown. A name
// that finds no recipe announces nothing.
void CraftingSubPage::OnCollectPromptGone()
{
    const auto found = GrummCraftingManager::Instance()->Recipes()->FindRecipeByName(m_CollectedRecipe);
    const Ref<GrummCraftingRecipe> recipe = found ? found->Recipe.As<GrummCraftingRecipe>() : nullptr;
    if (!recipe)
        return;
    if (const Ref<GrummCraftableToken> token = recipe->GetFirstCraftableTokenReward()) {
        // A token already unlocked gets the unlock screen, and one still locked gets the
        // crafted-token pop-up.
        if (TokenMgr::Instance()->IsUnlocked(*token->TokenType)) {
            const Ref<TokenUnlock> unlock = TokenUnlock::Instance();
            unlock->ShowTokenUnlock(token->TokenType->RewardStoreItemName);
            unlock->ShowMenu();
        } else {
            CraftedTokenPopup::Instance()->ShowTokenCrafted(token->TokenType);
        }
        return;
    }
    if (m_PromptDisplay)
        m_PromptDisplay->Show(Localise("Crafting_Collected_Inventory"), m_CollectPromptDuration, {},
                              {this, &CraftingSubPage::OnCollectedPromptShown});
    else
        OnCollectedPromptShown();
}

void CraftingSubPage::OnCollectedPromptShown()
{
    // The message name carries no spaces: a recipe called "Blue Star" would send
    // CraftComplete_BlueStar.
    if (!IsTutorialComplete())
        CraftingTutorial::Instance()->ProcessMessage("CraftComplete_" + WithoutBlanks(m_CollectedRecipe));
}

}  // namespace grumm

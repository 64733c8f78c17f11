/*
 * Shows token progress for an outfit, and runs the menu countdown of a timed craft. The pop-up
 * works from an item name, with a fallback when none is set, and looks up the token type, its cost
 * and the owned count as it opens. The timer decides on activation whether to hide, count down or
 * ask for the crafting-complete message. Its countdown ends in the same request once no time is
 * left.
 */
#include "crafting/popups/CraftedTokenPopup.h"

#include "base/text/TimespanExtension.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/popups/CraftingPopups.h"
#include "kits/widgets/display/Label.h"
#include "metagame/tokens/TokenMgr.h"
#include "metagame/tokens/TokenScreens.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/StoreManager.h"

namespace grumm {
namespace {

constexpr std::string_view kFallbackItem = "grummcharacter_knight_outfit";
constexpr float kCountdownStep = 0.1f;

}  // namespace

DESCRIBE(CraftedTokenPopup)
{
    FIELD(m_Title);
    FIELD(m_ProgressText);
    FIELD(m_TokenProgressTile);
}

void CraftedTokenPopup::ShowTokenCrafted(const Ref<TokenType>& tokenType)
{
    if (!tokenType || !StoreManager::Instance()->GetStoreItem(tokenType->RewardStoreItemName))
        return;
    m_TokenType = tokenType;
    m_ItemName = tokenType->RewardStoreItemName;
    ShowMenu();
}

void CraftedTokenPopup::ShowMenu()
{
    TokenMgr& tokens = *TokenMgr::Instance();
    if (m_ItemName.empty()) {
        m_ItemName = kFallbackItem;
        m_TokenType = tokens.GetRandomTokenType();
    }
    const Ref<TokenType> shown = tokens.GetTokenType(m_ItemName);
    if (shown) {
        const StoreItemPtr item = StoreManager::Instance()->GetStoreItem(m_ItemName);
        // With a cost of 10 and 4 owned, the text asks for 6 more.
        const int needed = tokens.TryGetTokenCost(item).value_or(0) - tokens.GetOwnedTokens(*shown);
        if (m_Title)
            m_Title->SetText(Localise("Crafted_X", Localise(shown->LocalisedNameSingular)));
        if (m_ProgressText)
            m_ProgressText->SetText(
                Localise("CraftXMoreToUnlockCharacter", needed, Localise(shown->RewardStoreItemName + "_promo")));
        if (m_TokenProgressTile)
            m_TokenProgressTile->Initialise(shown);
    }
    Super::ShowMenu();
}

void CraftedTokenPopup::HideMenu()
{
    m_TokenType = nullptr;
    Super::HideMenu();
}

DESCRIBE(CraftingMenuTimer)
{
    FIELD(m_ToggleRoot);
    FIELD(m_TimerLabel);
}

void CraftingMenuTimer::OnActivated()
{
    // An earlier countdown is stopped first, so that two never drive the label together.
    StopRoutine(m_Countdown);
    const Ref<GrummCraftingManager> manager = GrummCraftingManager::Instance();
    // The first activation uses up the flag whether or not there is a craft, so a craft begun
    // later does not count as one found at the start.
    const bool firstEnable = std::exchange(*s_FirstEnable, false);
    if (!manager || !manager->NextPending()) {
        m_ToggleRoot->SetActive(false);
        return;
    }
    if (manager->GetRemainingTime().TotalSeconds() > 0) {
        m_Countdown = StartRoutine(Countdown());
        return;
    }
    // The need-to-see flag lives in memory and is not set yet for a craft that was already
    // finished at the first activation. Without this, no message would be asked for.
    if (firstEnable)
        CraftingCompletePopup::SetNeedToSee(true);
    _DisplayPopup();
}

void CraftingMenuTimer::OnDeactivated()
{
    StopRoutine(m_Countdown);
    m_ToggleRoot->SetActive(false);
}

void CraftingMenuTimer::_DisplayPopup()
{
    if (CraftingCompletePopup::NeedToSee())
        if (const auto messages = MessageScreens::MessageManager::Instance())
            messages->CreateMessage(CraftingCompletePopup::kMessageType);
    m_ToggleRoot->SetActive(false);
}

Routine CraftingMenuTimer::Countdown()
{
    m_ToggleRoot->SetActive(true);
    const GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    while (true) {
        // The craft can go while the routine waits, so it is looked up anew on each pass.
        if (!manager.NextPending()) {
            m_ToggleRoot->SetActive(false);
            co_return;
        }
        const TimeSpan remaining = manager.GetRemainingTime();
        if (remaining.TotalSeconds() <= 0) {
            m_TimerLabel->SetText(Localise("Collect"));
            _DisplayPopup();
            co_return;
        }
        m_TimerLabel->SetText(TimespanExtension::ToReadableString(remaining, true, true));
        co_yield Wait::Seconds(kCountdownStep);
    }
}

}  // namespace grumm

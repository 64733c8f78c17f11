/*
 * Drives the token widgets: a progress tile, a screen that celebrates completed outfits, and a
 * screen that explains where a token comes from. The unlock screen holds the current item's name
 * and a queue of further ones; hiding it moves to the next, and the callback runs when the queue
 * is empty. Both screens fill their widgets before the base class shows them.
 */
#include "metagame/tokens/TokenScreens.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/tokens/TokenMgr.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

std::string_view ExplanationOf(eTokenSource source)
{
    if (source == eTokenSource::MysteryBox)
        return "TutorialToken_MysteryBox";
    // An unknown source is logged and still gets the crafting text, so the caller has a key to
    // localise.
    if (source != eTokenSource::Crafting)
        Log::Error("Unimplemented type: " + EnumName(source));
    return "TutorialToken_Crafting";
}

}  // namespace

DESCRIBE(TokenProgressTile)
{
    FIELD(m_Progress);
    FIELD(m_TokenSprite);
}

void TokenProgressTile::Initialise(const Ref<grumm::TokenType>& token)
{
    TokenType = token;
    GetObject().SetActive(bool(token));
    if (!token)
        return;
    UI::Instance()->SetSprite(m_TokenSprite, token->GetTokenSpriteName());
    if (const StoreItemPtr outfit = token->Outfit()) {
        const TokenMgr& tokens = *TokenMgr::Instance();
        const int price = tokens.TryGetTokenCost(outfit).value_or(0);
        // The owned count is capped at the price: 7 tokens towards a price of 5 read "5/5".
        m_Progress->SetText(Format("{0}/{1}", std::min(tokens.GetOwnedTokens(*token), price), price));
    }
}

DESCRIBE(TokenUnlock)
{
    FIELD(m_TokenProgressTile);
    METHOD(CollectCallback);
}

void TokenUnlock::ShowTokenUnlock(const std::string& itemName, Callback<> callback)
{
    if (itemName.empty())
        return;
    // An empty item name means that the screen is idle, so HideMenu must clear it at the end of
    // the queue. A name that is already waiting is not queued twice.
    if (m_ItemName.empty()) {
        m_ItemName = itemName;
        m_Callback = std::move(callback);
        ShowMenu();
    } else if (std::ranges::count(m_Unlocks, itemName) == 0) {
        m_Unlocks.push_back(itemName);
    }
}

void TokenUnlock::ShowMenu()
{
    if (m_ItemName.empty())
        m_ItemName = "grummcharacter_knight_outfit";
    m_TokenProgressTile->Initialise(TokenMgr::Instance()->GetTokenType(m_ItemName));
    Super::ShowMenu();
}

void TokenUnlock::HideMenu()
{
    Super::HideMenu();
    if (m_Unlocks.empty()) {
        m_ItemName.clear();
        // The name is cleared and the callback taken out before it runs, so the callback can
        // itself request a new unlock without its request being queued or its own callback wiped.
        std::exchange(m_Callback, nullptr)();
        return;
    }
    m_ItemName = m_Unlocks.front();
    m_Unlocks.pop_front();
    ShowMenu();
}

void TokenUnlock::CollectCallback()
{
    // A tap that arrives once the screen has closed must not log or advance the queue again.
    if (!IsScreenActive())
        return;
    if (const StoreItemPtr outfit = StoreManager::Instance()->GetStoreItem(m_ItemName))
        User::Instance()->Purchase(outfit->ItemId);
    MetricsManager::LogEventWithParameters("Tokens", {{m_ItemName, "1"}});
    HideMenu();
}

DESCRIBE(TokenTutorial)
{
    FIELD(m_TokenSprite);
    FIELD(m_TokenSourceSprite);
    FIELD(m_Message);
}

void TokenTutorial::ShowMenu()
{
    if (!m_TokenType) {
        m_TokenType = TokenMgr::Instance()->GetRandomTokenType();
        Log::Error("Token type wasn't setup, showing with random token type: " + m_TokenType->RewardStoreItemName);
    }
    UI::Instance()->SetSprite(m_TokenSprite, m_TokenType->GetTokenSpriteName());
    UI::Instance()->SetSprite(m_TokenSourceSprite, m_TokenType->SourceSprite);
    m_Message->SetText(Localise(ExplanationOf(m_TokenType->TokenSource)));
    Super::ShowMenu();
}

void TokenTutorial::HideMenu()
{
    // The kind serves one showing only; the next needs InitialiseWithTokenType again or falls back
    // to a random one.
    m_TokenType = nullptr;
    Super::HideMenu();
}

}  // namespace grumm

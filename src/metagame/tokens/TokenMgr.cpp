/*
 * Ties each kind of outfit token to a store item by name: that one name finds the kind, the outfit
 * and the profile key of the count. The kinds are indexed by name on first need. Adding tokens
 * compares the new count with the outfit's price and records the purchase once it is met, while
 * the unlock queries read the same counts and change nothing.
 */
#include "metagame/tokens/TokenMgr.h"

#include "engine/math/Random.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"

namespace grumm {

DESCRIBE(TokenType)
{
    FIELD(RewardStoreItemName);
    FIELD(LocalisedNameSingular);
    FIELD(LocalisedNamePlural);
    FIELD(SourceSprite);
    FIELD(TokenSource);
}

StoreItemPtr TokenType::Outfit() const
{
    return StoreManager::Instance()->GetStoreItem(RewardStoreItemName);
}

DESCRIBE(TokenMgr)
{
    FIELD(m_TokenTypeArray);
}

void TokenMgr::OnCreated()
{
    Super::OnCreated();
    BuildDictionary();
}

void TokenMgr::OnFirstFrame()
{
    for (const Ref<TokenType>& token : m_TokenTypeArray)
        User::Instance()->AddCloudKeyValidation(keys::kTokenCount(token->RewardStoreItemName));
}

void TokenMgr::BuildDictionary()
{
    // OnCreated and every lookup come through here, so a lookup works even before OnCreated has
    // run. Of two kinds with the same item name, the later one wins.
    if (!m_TokenTypeDict.empty())
        return;
    for (const Ref<TokenType>& token : m_TokenTypeArray)
        m_TokenTypeDict[token->RewardStoreItemName] = token;
}

Ref<TokenType> TokenMgr::GetTokenType(std::string_view itemName)
{
    BuildDictionary();
    const auto found = m_TokenTypeDict.find(itemName);
    return found == m_TokenTypeDict.end() ? nullptr : found->second;
}

Ref<TokenType> TokenMgr::GetRandomTokenType() const
{
    // With no kinds at all, at() throws instead of reading past the end.
    return m_TokenTypeArray.at(Random::Range(0, static_cast<int>(m_TokenTypeArray.size())));
}

int TokenMgr::GetOwnedTokens(const TokenType& token) const
{
    return User::Instance()->Get(keys::kTokenCount(token.RewardStoreItemName));
}

std::optional<int> TokenMgr::TryGetTokenCost(const StoreItemPtr& item) const
{
    const auto* price = item ? StoreItemExtensions::GetPrice<StoreItems::TokenPackage>(*item) : nullptr;
    return price ? std::optional(price->Tokens) : std::nullopt;
}

bool TokenMgr::IncrementTokens(const TokenType& token, int delta)
{
    const int count = User::Instance()->Increment(keys::kTokenCount(token.RewardStoreItemName), delta);
    const StoreItemPtr outfit = token.Outfit();
    // With a price of 3 and a count of 2, a delta of 1 gives 3, which is not below 3, so the
    // purchase follows. A missing token price counts as 0.
    if (count < TryGetTokenCost(outfit).value_or(0))
        return false;
    if (outfit) {
        MetricsManager::LogEvent("Unlocked " + outfit->Name);
        User::Instance()->Purchase(outfit->ItemId);
    }
    return true;
}

bool TokenMgr::IsUnlocked(const TokenType& token) const
{
    const StoreItemPtr outfit = token.Outfit();
    // The purchase record is asked first, so an outfit already bought stays unlocked whatever its
    // count.
    return outfit &&
           (User::Instance()->CheckPurchase(outfit->ItemId) || !TryGetTokenCost(outfit) || IsUnlocked(outfit));
}

bool TokenMgr::IsUnlocked(const StoreItemPtr& item) const
{
    const std::optional<int> price = TryGetTokenCost(item);
    return price && User::Instance()->Get(keys::kTokenCount(item->Name)) >= *price;
}

}  // namespace grumm

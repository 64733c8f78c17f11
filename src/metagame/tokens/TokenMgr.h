#pragma once

#include "base/SingletonComponent.h"
#include "store/StoreManagerBase.h"

namespace grumm {

ENUM(eTokenSource, MysteryBox, Crafting);

// The tokens that unlock one outfit.
class TokenType : public Asset {
    TYPE(TokenType, Asset);

public:
    std::string GetTokenSpriteName() const { return "Chip_" + RewardStoreItemName; }
    // Null when the catalogue lacks it.
    StoreItemPtr Outfit() const;

    std::string RewardStoreItemName;  // the outfit's store item, and this kind's key everywhere
    std::string LocalisedNameSingular;
    std::string LocalisedNamePlural;
    std::string SourceSprite;
    eTokenSource TokenSource = eTokenSource::MysteryBox;
};

// Knows the kinds of outfit token. The counts live in the profile, and an outfit is owned once its count reaches the
// price of its store item.
class TokenMgr : public SingletonComponent<TokenMgr> {
    TYPE(TokenMgr, SingletonComponent<TokenMgr>);

public:
    // Empty for an unknown name.
    Ref<TokenType> GetTokenType(std::string_view itemName);
    Ref<TokenType> GetRandomTokenType() const;

    int GetOwnedTokens(const TokenType& token) const;
    // Nothing for a missing item, or one with another kind of price.
    std::optional<int> TryGetTokenCost(const StoreItemPtr& item) const;
    std::optional<int> TryGetTokenCost(const TokenType& token) const { return TryGetTokenCost(token.Outfit()); }
    // True whenever the count has reached the price, and the outfit is then recorded as owned.
    bool IncrementTokens(const TokenType& token, int delta);

    // Whether the outfit is owned, has its tokens or needs none. False when the catalogue lacks it.
    bool IsUnlocked(const TokenType& token) const;
    // Whether the item has a token price and that many tokens, owned or not.
    bool IsUnlocked(const StoreItemPtr& item) const;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void BuildDictionary();

    std::vector<Ref<TokenType>> m_TokenTypeArray;
    OrderedMap<std::string, Ref<TokenType>> m_TokenTypeDict;
};

}  // namespace grumm

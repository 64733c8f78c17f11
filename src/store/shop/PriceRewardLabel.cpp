/*
 * Turns a store item's price into a number with a picture. SetFromItem picks the currency and
 * hands the number to Set, which writes to the widgets and raises HasReceivedCosts, so a caller
 * can tell from that flag whether a price was understood.
 */
#include "store/shop/PriceRewardLabel.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "metagame/tokens/TokenMgr.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/shop/OptionalParts.h"
#include "ui/screens/UI.h"

namespace grumm {

using namespace OptionalParts;
using namespace StoreItems;
using StoreItemExtensions::GetPrice;

namespace {

std::string_view DefaultIcon(PriceRewardType kind)
{
    if (kind == PriceRewardType::Coins)
        return "Icon_Graphic_Coin";
    return kind == PriceRewardType::Gems ? "Icon_Graphic_Gem" : "";
}

// Empty for an unknown token type; Set then finds no default icon for Other either, and hides the
// sprite.
std::string TokenIcon(const StoreItem& item)
{
    const Ref<TokenType> token = TokenMgr::Instance()->GetTokenType(item.Name);
    return token ? token->GetTokenSpriteName() : std::string();
}

}  // namespace

DESCRIBE(PriceRewardLabel)
{
    FIELD(m_Sprite);
    FIELD(m_Dice);
    FIELD(m_SoftCurrencyCostLabel);
}

void PriceRewardLabel::Set(std::string_view value, PriceRewardType kind, std::string_view spriteName)
{
    const std::string_view icon = spriteName.empty() ? DefaultIcon(kind) : spriteName;
    const bool isDice = kind == PriceRewardType::GreenDice;
    UI::Instance()->SetSprite(m_Sprite, icon);
    // Shown only if the sprite really took the name, so a failed change cannot leave the previous
    // icon beside the new value.
    Show(m_Sprite, !isDice && m_Sprite && m_Sprite->SpriteName() == icon && !icon.empty());
    Show(m_Dice, isDice);
    Show(m_SoftCurrencyCostLabel, true);
    Write(m_SoftCurrencyCostLabel, value);
    HasReceivedCosts = true;
}

void PriceRewardLabel::SetFromItem(const StoreItemPtr& item)
{
    // Lowered first, because a price of another kind matches no branch below and must leave it
    // false.
    HasReceivedCosts = false;
    if (!item)
        Set(Localise("Free"), PriceRewardType::Other);
    else if (const auto* gems = GetPrice<GemPackage>(*item))
        Set(LocaliseNumber(gems->Gems), PriceRewardType::Gems);
    else if (const auto* coins = GetPrice<CoinPackage>(*item))
        Set(LocaliseNumber(coins->Coins), PriceRewardType::Coins);
    else if (const auto* tokens = GetPrice<TokenPackage>(*item))
        Set(LocaliseNumber(tokens->Tokens), PriceRewardType::Other, TokenIcon(*item));
}

}  // namespace grumm

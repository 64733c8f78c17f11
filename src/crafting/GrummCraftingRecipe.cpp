/*
 * Works out what a recipe's token reward means for the player: whether what the token unlocks is
 * already owned, and which description to show. Both answers look at the first reward alone, and a
 * recipe without a typed token there counts as enabled and keeps the ordinary description.
 */
#include "crafting/GrummCraftingRecipe.h"

#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "metagame/tokens/TokenMgr.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

DESCRIBE(GrummCraftingRecipe)
{
    FIELD(UsePromoTile);
}

Ref<GrummCraftableToken> GrummCraftingRecipe::GetFirstCraftableTokenReward() const
{
    if (Rewards.empty() || !Rewards.front().Type)
        return nullptr;
    return Rewards.front().Type.As<GrummCraftableToken>();
}

bool GrummCraftingRecipe::IsDisabled() const
{
    const Ref<GrummCraftableToken> token = GetFirstCraftableTokenReward();
    return token && token->TokenType && TokenMgr::Instance()->IsUnlocked(*token->TokenType);
}

std::string GrummCraftingRecipe::GetDescriptionLocalised() const
{
    const Ref<GrummCraftableToken> token = GetFirstCraftableTokenReward();
    if (!token || !token->TokenType)
        return GrummCraftingManager::GetRecipeDescriptionLocalised(*this);
    const TokenMgr& tokens = *TokenMgr::Instance();
    const TokenType& type = *token->TokenType;
    // A cost of 10 with 4 tokens owned gives 6; a type without a cost counts as costing 0.
    const int missing = tokens.TryGetTokenCost(type).value_or(0) - tokens.GetOwnedTokens(type);
    return Localise(LocalisationEnum::Crafting_GenericToken_Description, Format("{0}", missing),
                    Localise(type.RewardStoreItemName + "_promo"));
}

}  // namespace grumm

/*
 * Builds the texts a shop tile shows for an item, from the item's name, its rewards and the
 * localisation tables. Name and long description come from ids made out of the item's name, passed
 * through a short table of renamed ids. The regular description prefers a text written for the
 * item and otherwise describes the rewards one by one and joins them into a list.
 */
#include "store/shop/TileTexts.h"

#include "crafting/GrummCraftingManager.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "ui/screens/UI.h"

namespace grumm::TileTexts {

using namespace StoreItems;

namespace {

// The left id is the one generated from an item's name, the right one the id its text is stored
// under. A new entry must match the generated id exactly, prefix included.
constexpr Alias kAliases[] = {
    {"Store_MysteryBox0", "Store_t0_Chest"},
    {"Store_MysteryBox1", "Store_t1_Chest"},
    {"Store_MysteryBox2", "Store_t2_Chest"},
    {"Store_MysteryBox3", "Store_t3_Chest"},
    {"LongStoreDescription_BoostStart_1", "LongStoreDescription_StartBoost"},
};

// An id that is not in the table comes back unchanged.
std::string Mapped(const std::string& generated)
{
    const Alias* alias = std::ranges::find(kAliases, generated, &Alias::generated);
    return alias == std::end(kAliases) ? generated : std::string(alias->id);
}

std::string TextOrEmpty(std::string_view id)
{
    return LocalisationManager::Instance()->HasLocalisation(id) ? Localise(id) : std::string();
}

// Nothing for a kind that is left out of the list.
std::optional<std::string> DescribeReward(const StoreRewardPackage* reward)
{
    if (const auto* coins = dynamic_cast<const CoinRewardPackage*>(reward))
        return Localise("IAP_Reward_Coins", LocaliseNumber(coins->Coins));
    if (const auto* gems = dynamic_cast<const GemRewardPackage*>(reward))
        return Localise("IAP_Reward_Gems", LocaliseNumber(gems->Gems));
    if (const auto* starts = dynamic_cast<const BoostStartRewardPackage*>(reward)) {
        return Localise("MysteryBox_Prize", LocaliseNumber(starts->Count),
                        LocalisationManager::Instance()->GetLocalisationPlural("MysteryBox_StartBoost", starts->Count));
    }
    if (const auto* reference = dynamic_cast<const ItemReferenceReward*>(reward)) {
        // The referenced item's bare name serves as the text id, without the "Store_" prefix. A
        // reference that finds no item gives an empty text.
        const StoreItemPtr referenced = StoreManager::Instance()->FindItemFromReference(reference);
        return referenced ? TextOrEmpty(referenced->Name) : std::string();
    }
    // An empty text still takes a place in the list, unlike the nullopt at the end, which
    // RegularDescription drops.
    if (dynamic_cast<const SkateboardRewardPackage*>(reward))
        return std::string();
    if (const auto* random = dynamic_cast<const CraftingPacks::CraftableRewardPackage*>(reward))
        return GrummCraftingManager::Instance()->CalculateIngredientPackDescription(*random);
    if (const auto* specific = dynamic_cast<const CraftingPacks::CraftableSpecificRewardPackage*>(reward))
        return GrummCraftingManager::Instance()->CalculateIngredientPackDescription(*specific);
    return std::nullopt;
}

// Three parts A, B and C become "A, B" by plain commas, and then the localised join word puts "A,
// B" and C together. Two parts go straight to the join word, one stays as it is, and none gives an
// empty text.
std::string JoinAsList(const std::vector<std::string>& parts)
{
    std::string text = parts.empty() ? std::string() : parts.front();
    for (size_t i = 1; i < parts.size(); ++i)
        text = i + 1 < parts.size() ? text + ", " + parts[i] : Localise("Store_JoinWord", text, parts[i]);
    return text;
}

}  // namespace

// The counts are read from UI and not from the item; other kinds of item give an empty text.
std::string Amount(const StoreItem& item)
{
    const std::string_view kind = StoreItemExtensions::GetResourceName(item.Name);
    if (kind == "BoostStart")
        return ToText(UI::Instance()->m_BoostStarts);
    return kind == "BoostScore" ? ToText(UI::Instance()->m_BoostsScore) : std::string();
}

// The coin or gem total already includes the bonus: 1200 coins with a generic reward of 200 are
// shown as 1000 and 200. Both figures must be above 0, or the text is empty. If several rewards
// set the same figure, the last one counts.
std::string Bonus(const StoreItem& item)
{
    int total = 0;
    int bonus = 0;
    for (const auto& reward : item.Rewards) {
        if (const auto* coins = dynamic_cast<CoinRewardPackage*>(reward.get()))
            total = coins->Coins;
        else if (const auto* gems = dynamic_cast<GemRewardPackage*>(reward.get()))
            total = gems->Gems;
        else if (const auto* extra = dynamic_cast<GenericRewardPackage*>(reward.get()))
            bonus = extra->Count;
    }
    return total > 0 && bonus > 0 ? Localise("StoreBonus", LocaliseNumber(total - bonus), LocaliseNumber(bonus))
                                  : std::string();
}

std::string RegularDescription(const StoreItem& item)
{
    const std::string id = Format("Store_{0}_Description", item.Name);
    if (LocalisationManager::Instance()->HasLocalisation(id))
        return Localise(id);
    std::vector<std::string> parts;
    for (const auto& reward : item.Rewards) {
        if (std::optional<std::string> part = DescribeReward(reward.get()))
            parts.push_back(std::move(*part));
    }
    return JoinAsList(parts);
}

std::string BoostName(const StoreItem& item)
{
    return Localise(Mapped(Format("Store_{0}", item.Name)));
}

// "BoostStart_1" generates "LongStoreDescription_BoostStart_1", which the table turns into
// "LongStoreDescription_StartBoost". An id without a text gives an empty description.
std::string LongDescription(const StoreItem& item)
{
    return TextOrEmpty(Mapped(Format("LongStoreDescription_{0}", item.Name)));
}

// The span views a constant table that lives as long as the program, so callers may keep it.
std::span<const Alias> RenamedTexts()
{
    return kAliases;
}

}  // namespace grumm::TileTexts

#include "store/CatalogueCheck.h"

#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "TessNet/wire/Pellow/StoreItems.h"

namespace grumm::CatalogueCheck {

namespace {

using namespace TessNetClient::GrummRumble2::StoreItems;
using TessNetClient::TessNetObject;
using TessNetClient::Pellow::StoreItems::CraftablePossibility;
using TessNetClient::Pellow::StoreItems::CraftableRewardPackage;
using TessNetClient::Pellow::StoreItems::CraftableSpecific;
using TessNetClient::Pellow::StoreItems::CraftableSpecificRewardPackage;

// More than any price or reward of the game; beyond it a sum could near the end of int.
constexpr int kPlenty = 999'999'999;
// Twice the levels that the game ships with: the shop counts down through them, and a pick-up lasts longer by each.
constexpr int kHighestUpgrade = 10;
// Of one craftable, in one pack.
constexpr int kMostCraftables = 1000;

// One number of one kind of package, and the range in which it works.
struct AmountRule {
    std::string_view field;
    int least;
    int most;
    std::optional<int> (*read)(const TessNetObject& package);
};

template <class Kind, int Kind::*Field>
std::optional<int> Read(const TessNetObject& package)
{
    const auto* kind = dynamic_cast<const Kind*>(&package);
    return kind ? std::optional<int>(kind->*Field) : std::nullopt;
}

constexpr AmountRule kAmounts[] = {
    {"Coins", 0, kPlenty, Read<CoinPackage, &CoinPackage::Coins>},
    {"Gems", 0, kPlenty, Read<GemPackage, &GemPackage::Gems>},
    {"Tokens", 0, kPlenty, Read<TokenPackage, &TokenPackage::Tokens>},
    {"Score", 0, kPlenty, Read<ScorePackage, &ScorePackage::Score>},
    {"Coins", 0, kPlenty, Read<CoinRewardPackage, &CoinRewardPackage::Coins>},
    {"Gems", 0, kPlenty, Read<GemRewardPackage, &GemRewardPackage::Gems>},
    {"Count", 0, kPlenty, Read<GenericRewardPackage, &GenericRewardPackage::Count>},
    {"Level", 1, kHighestUpgrade, Read<GenericUpgrade, &GenericUpgrade::Level>},
    {"RewardCount", 1, kMostCraftables, Read<CraftablePossibility, &CraftablePossibility::RewardCount>},
    {"MaxCap", 1, kMostCraftables, Read<CraftablePossibility, &CraftablePossibility::MaxCap>},
    {"Count", 1, kMostCraftables, Read<CraftableSpecific, &CraftableSpecific::Count>},
};

std::string RangeProblem(std::string_view field, double value, double least, double most)
{
    if (least <= value && value <= most)
        return {};
    return Format("{0} is {1}, but must lie in {2} to {3}", field, value, least, most);
}

std::string PackageProblem(const TessNetObject& package)
{
    for (const AmountRule& rule : kAmounts) {
        const std::optional<int> amount = rule.read(package);
        if (std::string problem = amount ? RangeProblem(rule.field, *amount, rule.least, rule.most) : "";
            !problem.empty())
            return problem;
    }
    return {};
}

// The first problem among the entries, each of which may be missing.
template <class Entry>
std::string FirstProblem(const std::vector<std::shared_ptr<Entry>>& entries)
{
    for (const std::shared_ptr<Entry>& entry : entries) {
        if (std::string problem = entry ? PackageProblem(*entry) : ""; !problem.empty())
            return problem;
    }
    return {};
}

std::string PartsProblem(const TessNetObject& reward)
{
    if (const auto* pack = dynamic_cast<const CraftableRewardPackage*>(&reward))
        return FirstProblem(pack->Parts);
    if (const auto* pack = dynamic_cast<const CraftableSpecificRewardPackage*>(&reward))
        return FirstProblem(pack->Parts);
    return {};
}

}  // namespace

std::string CostProblem(const TessNetClient::Store::Core::StoreCostPackage& cost)
{
    return PackageProblem(cost);
}

std::string ItemProblem(const StoreItem& item)
{
    std::string problem = FirstProblem(item.Costs);
    if (problem.empty())
        problem = FirstProblem(item.Rewards);
    for (const auto& reward : item.Rewards) {
        if (problem.empty() && reward)
            problem = PartsProblem(*reward);
    }
    if (problem.empty())
        problem = RangeProblem("DiscountValue", item.DiscountValue, 0, 1);
    return problem;
}

void LeaveOutUnfitItems(std::span<const StoreFrontPtr> fronts)
{
    for (const StoreFrontPtr& front : fronts) {
        std::erase_if(front->Items, [&](const StoreItemPtr& item) {
            const std::string problem = ItemProblem(*item);
            if (!problem.empty())
                Log::Error(Format("[Store] Leaving out item {0} {1} of the front {2}: {3}", item->ItemId, item->Name,
                                  front->Name, problem));
            return !problem.empty();
        });
    }
}

}  // namespace grumm::CatalogueCheck

/*
 * Derives facts about a store item from its rewards, its name and its meta tag. Object tags are
 * rewards of their own kind, and hiding, performance limits and characters are all read from them.
 * Finding characters also follows references to other items through the StoreManager, with a chain
 * of the items on the way to stop at a cycle. Sprite, text and thumbnail names are built from the
 * item's name alone.
 */
#include "store/StoreItemExtensions.h"

#include "base/performance/PerformanceDetector.h"
#include "base/random/RandomUtils.h"
#include "engine/core/Strings.h"
#include "store/StoreIcons.h"
#include "store/StoreManager.h"

namespace grumm::StoreItemExtensions {

namespace {

using StoreItems::ObjectTagRewardPackage;

constexpr std::string_view kHidden = "Hidden";

// Several generated names may share a sprite: StarPack and StarterPack are both drawn from
// "Icon_Graphic_StarterPack". A name without a row here is used as it was generated.
constexpr StoreIcon kIcons[] = {
    {"Icon_DoubleCoins", "Icon_Graphic_DoubleCoins"},
    {"Icon_StarterPack", "Icon_Graphic_StarterPack"},
    {"Icon_CelebrityPack", "Icon_Graphic_CelebrityPack"},
    {"Icon_StarPack", "Icon_Graphic_StarterPack"},
    {"Icon_SuperstarPack", "Icon_Graphic_SuperstarPack"},
    {"Icon_SuperstarSkaterPack", "Icon_Graphic_SuperstarSkaterPack"},
    {"Icon_BoostScore", "Icon_Graphic_BoostScore"},
    {"Icon_BoostStart", "Icon_Graphic_BoostStart"},
    {"Icon_MysteryBox", "Icon_Graphic_MysteryBox"},
    {"Icon_Rocket", "Icon_Graphic_Rocket"},
    {"Icon_Magnet", "Icon_Graphic_Magnet"},
    {"Icon_ScoreMultiplier", "Icon_Graphic_ScoreMultiplier"},
    {"Icon_CoinMultiplier", "Icon_Graphic_CoinMultiplier"},
    {"Icon_CoinBag", "Icon_Graphic_CoinBag"},
    {"Icon_DoubleJump", "Icon_Graphic_DoubleJump"},
    {"Icon_Zuzezazidov", "Icon_Graphic_Zuzezazidov"},
    {"Icon_Invincibility", "Icon_Graphic_Invincibility"},
    {"Icon_MysteryBox0", "Icon_MysteryChest_Tier0"},
    {"Icon_MysteryBox1", "Icon_MysteryChest_Tier1"},
    {"Icon_MysteryBox2", "Icon_MysteryChest_Tier2"},
    {"Icon_MysteryBox3", "Icon_MysteryChest_Tier3"},
};

eAvatar AvatarNamed(std::string_view name)
{
    // The match is exact, including case. None stands for an unknown name as well as for the name
    // of None itself, so callers treat both as no character.
    for (const eAvatar avatar : EnumValues<eAvatar>()) {
        if (EnumName(avatar) == name)
            return avatar;
    }
    return eAvatar::None;
}

void GatherCharacters(const StoreItem& item, std::vector<eAvatar>& characters, const ItemChain* referrers)
{
    // The link lives on the stack and points to its caller's link, so it is valid only during this
    // call and the calls below it. An item reached twice by separate branches is no cycle; it is
    // read again, but its characters are added only once.
    const ItemChain chain{item, referrers};
    if (chain.ReportCycle())
        return;
    for (const auto& reward : item.Rewards) {
        if (const auto* mark = dynamic_cast<ObjectTagRewardPackage*>(reward.get())) {
            const eAvatar avatar = AvatarNamed(mark->Tag);
            if (avatar != eAvatar::None && std::ranges::count(characters, avatar) == 0)
                characters.push_back(avatar);
        } else if (const auto* reference = dynamic_cast<StoreItems::ItemReferenceReward*>(reward.get())) {
            // A reference that can't be resolved is skipped, and the other rewards are still read.
            if (const StoreItemPtr referenced = StoreManager::Instance()->FindItemFromReference(reference))
                GatherCharacters(*referenced, characters, &chain);
        }
    }
}

}  // namespace

std::vector<std::string_view> GetObjectTags(const StoreItem& item)
{
    // The views point to the text held by the rewards, so they must be used before those rewards
    // are changed or released.
    std::vector<std::string_view> tags;
    for (const auto& reward : item.Rewards) {
        if (const auto* mark = dynamic_cast<ObjectTagRewardPackage*>(reward.get()))
            tags.push_back(mark->Tag);
    }
    return tags;
}

bool HasObjectTag(const StoreItem& item, std::string_view tag)
{
    return std::ranges::count(GetObjectTags(item), tag) > 0;
}

std::vector<std::string> GetMetaTags(const StoreItem& item)
{
    std::vector<std::string> tags;
    // "a, b" gives "a" and "b", as the spaces around each part are trimmed. An empty meta tag
    // gives an empty list.
    if (!item.MetaTag.empty()) {
        for (const auto& tag : Split(item.MetaTag, ','))
            tags.emplace_back(Trim(tag));
    }
    return tags;
}

bool IsHidden(const StoreItem& item)
{
    return HasObjectTag(item, kHidden);
}

void SetHidden(StoreItem& item, bool hidden)
{
    if (!hidden) {
        // Showing the item removes every Hidden mark, while hiding it adds one only when there is
        // none. Repeating either call therefore changes nothing.
        std::erase_if(item.Rewards, [](const auto& reward) {
            const auto* mark = dynamic_cast<ObjectTagRewardPackage*>(reward.get());
            return mark && mark->Tag == kHidden;
        });
    } else if (!IsHidden(item)) {
        const auto mark = std::make_shared<ObjectTagRewardPackage>();
        mark->Tag = kHidden;
        item.Rewards.push_back(mark);
    }
}

bool CheckPerformance(const StoreItem& item)
{
    using enum PerformanceLevel;
    const Ref<PerformanceDetector> detector = PerformanceDetector::Instance();
    const PerformanceLevel level = detector ? detector->performanceLevel() : UNKNOWN;
    // The first Low, Medium or High tag in reward order decides, and later ones are not read. An
    // item without such a tag passes on any device.
    for (const std::string_view tag : GetObjectTags(item)) {
        if (tag == "Low")
            return level != UNKNOWN;
        if (tag == "Medium")
            return level != LOW;
        if (tag == "High")
            return level == HIGH;
    }
    return true;
}

bool CheckCharacter(const StoreItem& item, std::string_view characterName)
{
    return item.Rewards.empty() || characterName.empty() || HasObjectTag(item, characterName);
}

bool HasKnownCharacters(const StoreItem& item)
{
    // Only the item's own tags are looked at here; unlike GetCharacters, this doesn't follow
    // references.
    return std::ranges::any_of(GetObjectTags(item),
                               [](std::string_view tag) { return AvatarNamed(tag) != eAvatar::None; });
}

void GetCharacters(const StoreItem& item, std::vector<eAvatar>& characters)
{
    // Characters are appended to what the list already holds, and those present are not added
    // twice. One list can thus gather the characters of several items.
    GatherCharacters(item, characters, nullptr);
}

std::vector<eAvatar> GetCharacters(const StoreItem& item)
{
    std::vector<eAvatar> characters;
    GetCharacters(item, characters);
    return characters;
}

eAvatar GetRandomCharacter(const StoreItem& item)
{
    std::vector<eAvatar> characters = GetCharacters(item);
    // The shuffle works on a local list, so the item's rewards keep their order.
    Random_Shuffle::Shuffle(characters);
    return characters.empty() ? eAvatar::None : characters.front();
}

std::string_view GetResourceName(std::string_view itemName)
{
    // Without an underscore, find gives npos and the whole name is returned. The result is a view
    // into the argument, whose text must outlive it.
    return itemName.substr(0, itemName.find('_'));
}

std::string GetStoreNameId(const StoreItem& item)
{
    return Format("Store_{0}", GetResourceName(item.Name));
}

std::string GetSpriteName(const StoreItem& item)
{
    const std::string generated = Format("Icon_{0}", GetResourceName(item.Name));
    // "BoostStart_1" generates "Icon_BoostStart", which the table turns into
    // "Icon_Graphic_BoostStart".
    const StoreIcon* icon = std::ranges::find(kIcons, generated, &StoreIcon::generated);
    return icon == std::end(kIcons) ? generated : std::string(icon->sprite);
}

std::string GetGenericItemSpriteName(const StoreItem& item)
{
    // The full name is kept and the table isn't consulted: "BoostStart_1" gives
    // "Icon_BoostStart_1".
    return "Icon_" + item.Name;
}

std::string GetThumbnailPath(const StoreItem& item)
{
    // Either kind of slash, or two dots anywhere in the name, gives an empty path, so a caller
    // must be ready for one.
    const bool leavesFolder = item.Name.find_first_of("/\\") != item.Name.npos || Contains(item.Name, "..");
    return leavesFolder ? std::string() : Format("Thumbnails/{0}", item.Name);
}

}  // namespace grumm::StoreItemExtensions

std::span<const grumm::StoreIcon> grumm::RenamedStoreIcons()
{
    // The table has static storage, so the span stays valid after the call.
    return StoreItemExtensions::kIcons;
}

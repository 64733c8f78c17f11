/*
 * Works out which day of the reward calendar the player has reached, draws the calendar and pays
 * that day's reward. ReadyToDisplayMessage derives the day from two profile settings, the day of
 * the year last collected and the calendar day paid then. The tiles are drawn from that day, and
 * its store item is kept until CollectRewardCallback pays it and writes both settings back. The
 * day must therefore be worked out before the tiles are drawn.
 */
#include "metagame/daily/DailyRewardPopup.h"

#include "TessNet/config/TessNetTime.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/StoreManager.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using namespace StoreItems;
constexpr std::string_view kBoxTag = "MysteryBox";

// The amounts at which the second to the fifth picture of a heap begin.
using HeapSizes = std::array<int, 4>;
constexpr HeapSizes kGemHeaps{3, 5, 10, 50};
constexpr HeapSizes kCoinHeaps{200, 400, 1000, 5000};

struct RewardLook {
    std::string sprite;
    std::string text;
};

// upper_bound counts the sizes that the amount has reached, so they must stand in ascending order.
// With the gem sizes, 2 gems give "Icon_gemspack1", 3 give pack 2, and 50 or more give pack 5.
std::string HeapSprite(std::string_view kind, const HeapSizes& sizes, int amount)
{
    return Format("Icon_{0}pack{1}", kind, 1 + int(std::ranges::upper_bound(sizes, amount) - sizes.begin()));
}

// The suffix is what follows "MysteryBox" in the tag: "MysteryBox2" gives
// "Icon_MysteryChest_Tier2", and the bare tag counts as tier 0.
RewardLook BoxLook(std::string_view suffix)
{
    const std::string_view tier = suffix.empty() ? "0" : suffix;
    return {Format("Icon_MysteryChest_Tier{0}", tier), Localise(Format("Store_t{0}_Chest", tier))};
}

std::optional<RewardLook> LookOf(const StoreItem& item)
{
    // Only the item's first reward decides its look. An item without rewards leaves a null
    // pointer, which fails every cast below and ends in nullopt.
    const StoreRewardPackage* reward = item.Rewards.empty() ? nullptr : item.Rewards.front().get();
    if (const auto* gems = dynamic_cast<const GemRewardPackage*>(reward))
        return {{HeapSprite("gems", kGemHeaps, gems->Gems),
                 Localise("FacebookReward_kRewardGems", LocaliseNumber(gems->Gems))}};
    if (const auto* coins = dynamic_cast<const CoinRewardPackage*>(reward))
        return {{HeapSprite("coins", kCoinHeaps, coins->Coins),
                 Localise("FacebookReward_kRewardCoins", LocaliseNumber(coins->Coins))}};
    if (const auto* starts = dynamic_cast<const BoostStartRewardPackage*>(reward))
        return {{"Icon_Graphic_BoostStart", Localise("FacebookReward_kRewardBoostStart", starts->Count)}};
    if (const auto* boosts = dynamic_cast<const ScoreMultiplierBooster*>(reward))
        return {{"Icon_Graphic_BoostScore", Localise("FacebookReward_kRewardScoreBoost", boosts->Count)}};
    if (const auto* mark = dynamic_cast<const ObjectTagRewardPackage*>(reward); mark && mark->Tag.starts_with(kBoxTag))
        return BoxLook(std::string_view(mark->Tag).substr(kBoxTag.size()));
    return std::nullopt;
}

StoreItemPtr FindReward(std::span<const std::string> names, int day)
{
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFront("DailyRewards");
    const StoreItemPtr item = day < std::ssize(names) ? StoreManager::GetStoreItem(names[day], front) : nullptr;
    if (!item)
        Log::Error(Format("[DailyReward] No store item for day {0}", day + 1));
    return item;
}

}  // namespace

DESCRIBE(DailyRewardPopup)
{
    FIELD(m_Grid);
    METHOD(CollectRewardCallback);
}

void DailyRewardPopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(ScreenName());
}

bool DailyRewardPopup::ReadyToDisplayMessage()
{
    const User& user = *User::Instance();
    const DateTime now = TessNetTime::UtcNow();
    const int lastCollected = user.Get(keys::kDailyRewardDayOfYear);
    // Yesterday is taken from the full date, so a streak carries over New Year: on 1 January it
    // compares with 365 or 366.
    const bool isStreak = lastCollected == now.AddDays(-1).DayOfYear();
    // A saved day 2 gives 3 today, and a saved 4 is clamped to 3 and gives 4 again. The clamp also
    // keeps an out-of-range setting within the calendar.
    m_Day = isStreak ? std::clamp(user.Get(keys::kDailyRewardDay), -1, kLastDay - 1) + 1 : 0;
    return lastCollected != now.DayOfYear();
}

void DailyRewardPopup::ShowMenu()
{
    // Dropped first, so that an item left from an earlier showing cannot be paid in this one.
    m_CurrentReward.reset();
    Super::ShowMenu();
    // This call is also what sets m_Day for the tiles.
    if (!ReadyToDisplayMessage())
        HideMenu();
}

void DailyRewardPopup::ShowMenu_InvokeNextFrame()
{
    const std::vector<std::string> names = GRR2GlobalConfig::Instance()->DailyRewardList();
    if (names.empty())
        return;
    for (int day = 0; day < m_Grid->GetTransform().ChildCount(); ++day) {
        const StoreItemPtr item = FindReward(names, day);
        if (day == m_Day)
            m_CurrentReward = item;
        if (item)
            SetupTile(day, *item, StateOf(day));
        else
            ClearTile(day);
    }
}

DailyRewardPopup::eRewardState DailyRewardPopup::StateOf(int day) const
{
    if (day == m_Day)
        return eRewardState::Active;
    return day < m_Day ? eRewardState::Collected : eRewardState::Inactive;
}

Ref<Transform> DailyRewardPopup::ClearTile(int day)
{
    const Ref<Transform> tile = m_Grid->GetTransform().Find(Format("Day{0}/DailyRewardTile", day + 1));
    for (const eRewardState state : EnumValues<eRewardState>()) {
        if (const Ref<Transform> face = tile->Find(EnumName(state)))
            face->GetObject().SetActive(false);
    }
    return tile;
}

void DailyRewardPopup::SetupTile(int day, const StoreItem& item, eRewardState state)
{
    const Ref<Transform> face = ClearTile(day)->Find(EnumName(state));
    if (!face)
        return;
    face->Find("DayText")->GetComponent<Label>()->SetText(Localise("Day_X", day + 1));
    // A reward of a kind that LookOf does not know leaves the picture and text as they are, and
    // the tile is still shown.
    if (const std::optional<RewardLook> look = LookOf(item)) {
        UI::Instance()->SetSprite(face->Find("Sprite")->GetComponent<Sprite>(), look->sprite);
        face->Find("AmountText")->GetComponent<Label>()->SetText(look->text);
    }
    face->GetObject().SetActive(true);
}

void DailyRewardPopup::CollectRewardCallback()
{
    HideMenu();
    // Emptying the member before paying means that a second press finds nothing and pays nothing.
    // Without an item the settings below stay untouched, so the day is not used up.
    const StoreItemPtr reward = std::exchange(m_CurrentReward, nullptr);
    if (!reward)
        return;
    User::Instance()->Set(keys::kDailyRewardDayOfYear, TessNetTime::UtcNow().DayOfYear());
    User::Instance()->Set(keys::kDailyRewardDay, m_Day);
    StoreManager::Instance()->ProcessItemRewards(reward);
    // The menu came back into view before the reward was paid.
    MainMenuScreen::Instance()->ShowBalances();
}

}  // namespace grumm

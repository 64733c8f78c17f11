/*
 * Turns the tokens a character has collected into owned store items. The remaining unlocks are
 * gathered from the store fronts, filtered by character, price type and ownership, and sorted by
 * price; the next unlock is the head of that list and the token check walks it. An unlock records
 * the purchase, then queues a toast and adds a menu badge. No step here lowers the token count.
 */
#include "metagame/badges/BadgeManager.h"
#include "presentation/characters/CharacterManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "ui/screens/toasts/ToastManager.h"

namespace grumm {
namespace {

const StoreItems::TokenPackage* TokenPackageOf(const StoreItem& item)
{
    return StoreItemExtensions::GetPrice<StoreItems::TokenPackage>(item);
}

// The package is dereferenced untested, so pass only items that IsStillToUnlock let through.
int TokenPrice(const StoreItemPtr& item)
{
    return TokenPackageOf(*item)->decryptedTokens();
}

bool IsStillToUnlock(const StoreItem& item, std::string_view characterName)
{
    return item.ItemEnabled && TokenPackageOf(item) && StoreItemExtensions::CheckCharacter(item, characterName) &&
           !User::Instance()->CheckPurchase(item.ItemId);
}

// From the main menu's wardrobe button to the item's entry on the wheel, which is named for its front and id.
void AddUnlockBadge(const StoreItem& item)
{
    const Ref<BadgeManager> badges = BadgeManager::Instance();
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFrontByItemId(item.ItemId);
    // Without a badge manager or a store front the item stays unlocked and its toast stays queued;
    // just the badge is left out.
    if (!badges || !front)
        return;
    badges->AddPath("MainMenu", "Celebrity", BadgeManager::EBadgeType::BasicBadge)
        ->AddPath("CustomisationPanel", Format("{0}_{1}", front->Name, item.ItemId))
        ->FinalizePath();
}

void Unlock(const StoreItemPtr& item)
{
    StoreManager::Instance()->MarkAsPurchased(item);
    const std::string name = item->Name;
    ToastManager::Instance()->QueueToast(
        ToastMessageData::CreateStoreItem(Localise("Toast_TokenUnlocked", Localise(name)), *item));
    AddUnlockBadge(*item);
}

}  // namespace

int CharacterManager::GetCharacterTokens(std::string_view characterName) const
{
    return User::Instance()->Get(keys::kCharacterTokens(characterName.empty() ? CharacterName() : characterName));
}

std::vector<StoreItemPtr> CharacterManager::GetRemainingTokenUnlocksOrdered() const
{
    std::vector<StoreItemPtr> items;
    for (const StoreFrontPtr& front : StoreManager::Instance()->StoreFrontList()) {
        std::ranges::copy_if(front->Items, std::back_inserter(items),
                             [&](const StoreItemPtr& item) { return IsStillToUnlock(*item, CharacterName()); });
    }
    // Sorted after the fronts are joined, since a cheap item may sit in a later front. Items of
    // equal price keep the order of the fronts.
    std::ranges::stable_sort(items, {}, TokenPrice);
    return items;
}

StoreItemPtr CharacterManager::GetNextTokenUnlock(eAvatar) const
{
    const std::vector<StoreItemPtr> items = GetRemainingTokenUnlocksOrdered();
    return items.empty() ? nullptr : items.front();
}

void CharacterManager::CheckForTokenUnlocks()
{
    const int tokens = GetCharacterTokens();
    // The list is complete before the first purchase is marked, so marking cannot disturb the
    // loop. Every price meets the same full count: with 50 tokens, items at 20 and 40 both unlock
    // and one at 60 waits.
    for (const StoreItemPtr& item : GetRemainingTokenUnlocksOrdered()) {
        if (TokenPrice(item) <= tokens)
            Unlock(item);
    }
}

StoreItemPtr CharacterManager::GetCharacterItem(int characterId) const
{
    return StoreManager::Instance()->GetStoreItem(Format("Character{0:d2}", characterId));
}

bool CharacterManager::CheckGift(const StoreItemPtr& item)
{
    return StoreItemExtensions::HasObjectTag(*item, "Gift");
}

bool CharacterManager::CheckHidden(const StoreItemPtr& item)
{
    return StoreItemExtensions::IsHidden(*item) && !User::Instance()->CheckPurchase(item->ItemId);
}

}  // namespace grumm

/*
 * Keeps a badge path from the menu to each gift. WatchGifts builds the paths at once if gifts are
 * there, and again on each load of bulletins until StopWatchingGifts ends the subscription.
 */
#include "engine/core/Format.h"
#include "kits/widgets/core/Panel.h"
#include "metagame/badges/BadgeManager.h"
#include "profile/accounts/GrummFacebookMgr.h"
#include "services/bulletins/BulletinManager.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/UI.h"

namespace grumm {

void MainMenuScreen::WatchGifts()
{
    const Ref<BulletinManager> bulletins = BulletinManager::Instance();
    if (!bulletins)
        return;
    if (!bulletins->giftList.empty())
        RefreshGiftBadges();
    // ShowMenu can run twice without a HideMenu between. Unsubscribing first leaves one
    // subscription, so that one load does not rebuild the badges twice.
    bulletins->OnBulletinsLoaded.Unsubscribe(this, &MainMenuScreen::RefreshGiftBadges);
    bulletins->OnBulletinsLoaded.Subscribe(this, &MainMenuScreen::RefreshGiftBadges);
}

// The badges wait for the next visit.
void MainMenuScreen::StopWatchingGifts()
{
    if (const Ref<BulletinManager> bulletins = BulletinManager::Instance())
        bulletins->OnBulletinsLoaded.Unsubscribe(this, &MainMenuScreen::RefreshGiftBadges);
}

void MainMenuScreen::RefreshGiftBadges()
{
    const Ref<BadgeManager> badges = BadgeManager::Instance();
    const std::vector<Shared<BulletinManager::GiftBulletin>>& gifts = BulletinManager::Instance()->giftList;
    if (!badges || gifts.empty())
        return;
    // The old paths go first, or each load would add another set for the same gifts.
    for (const BadgeManager::BadgePathPtr& path : giftBoxBadges)
        badges->RemoveBadgePath(*path);
    giftBoxBadges.clear();
    for (size_t i = 0; i < gifts.size(); ++i) {
        // The entry's name is the gift's place in the list: two gifts give GiftEntry_0 and
        // GiftEntry_1.
        const BadgeManager::BadgePathPtr path =
            badges->AddPath("MainMenu", "Leaderboards", BadgeManager::EBadgeType::BasicBadge)
                ->AddPath("InnerSocialMenu", "Gifts")
                ->AddPath("Gifts", Format("GiftEntry_{0}", i));
        path->FinalizePath();
        giftBoxBadges.push_back(path);
    }
    if (const Ref<Panel> panel = UI::Instance()->GetPanel("MainMenu"))
        badges->RefreshBadgesForScreen(panel);
}

}  // namespace grumm

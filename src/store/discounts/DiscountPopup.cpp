/*
 * Offers one item of a running sale, either a random one from an item sale or the first one of a
 * revive sale. CreateMessage queues the pop-up, ReadyToDisplayMessage lets it through while the
 * promotion's name differs from the saved one, and HideMenu saves that name. ShowMenu settles the
 * choice in m_SaleData before it fills the widgets, and HideMenu drops it again. The countdown
 * asks for the active sale anew at each refresh, so it does not depend on the chosen item.
 */
#include "store/discounts/DiscountPopup.h"

#include "base/scene/Generic.h"
#include "base/text/TimespanExtension.h"
#include "engine/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Grid.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"
#include "store/StoreManager.h"
#include "store/shop/StoreItemTile.h"
#include "ui/framework/UIUtil.h"
#include "ui/screens/UI.h"

namespace grumm {

DESCRIBE(DiscountPopup)
{
    FIELD(m_Type);
    FIELD(m_MessageMgrName);
    FIELD(m_TimeLeft);
    FIELD(m_ItemName);
    FIELD(m_Grid);
    FIELD(m_RewardSprite);
    FIELD(m_TileTemplate);
}

namespace {

// The cast also accepts types derived from Reward, and a null entry simply does not match.
template <class Reward>
bool HasReward(const StoreItem& item)
{
    return std::ranges::any_of(item.Rewards, [](const auto& reward) { return dynamic_cast<Reward*>(reward.get()); });
}

}  // namespace

void DiscountPopup::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(m_MessageMgrName);
}

SalePtr DiscountPopup::GetActiveSale() const
{
    const Ref<DiscountManager> discounts = DiscountManager::Instance();
    if (!discounts || !discounts->GetFirstActivePromotion())
        return nullptr;
    // The lookup goes by the sale's class, so a promotion of the other kind that was activated
    // earlier is passed over.
    if (m_Type == eType::HardDiscount)
        return discounts->GetFirstActiveSale<ItemSale>();
    return discounts->GetFirstActiveSale<ReviveSale>();
}

bool DiscountPopup::ShouldShowNotification() const
{
    const SalePtr sale = GetActiveSale();
    return sale && sale->ParentPromotion && sale->ParentPromotion->EndDateUTC > DateTime::UtcNow();
}

TimeSpan DiscountPopup::GetTimeRemaining() const
{
    const SalePtr sale = GetActiveSale();
    return sale && sale->ParentPromotion ? sale->ParentPromotion->GetTimeRemaining() : TimeSpan();
}

bool DiscountPopup::ReadyToDisplayMessage()
{
    const SalePtr sale = GetActiveSale();
    // Only one name is kept per screen. With "A" saved, promotion "B" is ready; once "B" has been
    // closed, "A" would count as new again.
    return sale && sale->ParentPromotion && sale->ParentPromotion->Name() != User::Instance()->Get(LastShownKey());
}

std::any DiscountPopup::OnTestMessage()
{
    User::Instance()->Set(LastShownKey(), std::string());
    return {};
}

// False when there is nothing of its kind on sale.
bool DiscountPopup::ChooseSale()
{
    const Ref<DiscountManager> discounts = DiscountManager::Instance();
    // Calling ShowMenu again while the pop-up is open keeps the item on offer, as long as its
    // promotion is still active.
    if (m_SaleData && m_SaleData->Sale->ParentPromotion && discounts &&
        discounts->IsActive(*m_SaleData->Sale->ParentPromotion) && m_SaleData->Sale->AllDiscountViews)
        return true;
    m_SaleData.reset();
    const SalePtr sale = GetActiveSale();
    if (!sale || !sale->AllDiscountViews || sale->AllDiscountViews->empty())
        return false;
    // The test for empty views above is needed here, because index 0 is read without a further
    // check.
    const auto& views = *sale->AllDiscountViews;
    const int index = m_Type == eType::HardDiscount ? Random::Range(0, int(views.size())) : 0;
    m_SaleData = SaleData{sale, (views.begin() + index)->second};
    return true;
}

void DiscountPopup::ShowMenu()
{
    Super::ShowMenu();
    // Without this, a second opening would put another tile beside the old one.
    Generic::DestroyChildren(m_Grid);
    if (!ChooseSale()) {
        HideMenu();
        return;
    }
    m_TimerWait = 0;
    RefreshTimeLeft();
    const StoreItemPtr item = m_SaleData->SelectedDiscountView->DiscountItem();
    m_ItemName->SetText(Localise(StoreItemExtensions::GetStoreNameId(*item)));
    const StoreFrontPtr front = StoreManager::Instance()->GetStoreFrontByItemId(item->ItemId);
    const Ref<StoreItemTile> tile = Instantiate(m_TileTemplate, m_Grid->GetTransform());
    // The copy is switched on explicitly, so the template itself can stay inactive.
    tile->GetObject().SetActive(true);
    tile->Init(item, front ? front->Name : std::string(), {this, &DiscountPopup::OnTilePurchase});
    UIUtil::SetLayerRecursive(tile, m_Grid->GetObject().Layer());
    m_Grid->Reposition();
    // Coins are tested first, so an item that rewards both coins and gems gets the coin icon. With
    // neither, the sprite is hidden.
    const std::string_view icon = HasReward<StoreItems::CoinRewardPackage>(*item)  ? "Icon_Graphic_Coin"
                                  : HasReward<StoreItems::GemRewardPackage>(*item) ? "Icon_Graphic_Gem"
                                                                                   : "";
    m_RewardSprite->GetObject().SetActive(!icon.empty());
    if (!icon.empty())
        UI::Instance()->SetSprite(m_RewardSprite, icon);
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Popup;
}

// The tile has bought the item already; buying it here as well would charge twice.
void DiscountPopup::OnTilePurchase(const StoreItemPtr&)
{
    if (IsScreenActive())
        HideMenu();
}

void DiscountPopup::HideMenu()
{
    // The name has to be saved before m_SaleData is reset. When ShowMenu found no sale there is no
    // name to save, and the old one stays.
    if (m_SaleData && m_SaleData->Sale->ParentPromotion)
        User::Instance()->Set(LastShownKey(), m_SaleData->Sale->ParentPromotion->Name());
    m_SaleData.reset();
    if (const Ref<StoreManager> store = StoreManager::Instance())
        store->ActiveStoreLocation = StoreLocation::Unknown;
    Super::HideMenu();
}

void DiscountPopup::OnFrame()
{
    // The wait only runs down while the screen is active. ShowMenu sets it to 0, so the first
    // active frame refreshes the label, and after that about one frame per second does.
    if (!IsScreenActive() || (m_TimerWait -= Time::UnscaledDelta()) > 0)
        return;
    m_TimerWait = 1;
    RefreshTimeLeft();
}

void DiscountPopup::RefreshTimeLeft() const
{
    if (m_TimeLeft)
        m_TimeLeft->SetText(TimespanExtension::ToReadableString(GetTimeRemaining()));
}

}  // namespace grumm

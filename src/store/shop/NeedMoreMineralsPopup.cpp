/*
 * Offers a crafting pack when an ingredient is lacking, and makes sure that a pack with any
 * content includes that ingredient. Initialise comes before ShowMenu, as it supplies the
 * ingredient, the pack and the callback that the screen uses. While shown, the pop-up keeps its
 * own reward generator on the crafting manager's stack, and hiding takes it off again. After a
 * purchase it closes, reveals what was given and then runs the callback.
 */
#include "store/shop/NeedMoreMineralsPopup.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/popups/MineralRevealPopup.h"
#include "crafting/tiles/RecipeTiles.h"
#include "engine/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "services/localisation/LocalisationManager.h"
#include "services/metrics/MetricsManager.h"
#include "store/StoreManager.h"

namespace grumm {

DESCRIBE(NeedMoreMineralsPopup)
{
    FIELD(m_CraftingPackStoreItemId);
    FIELD(m_DialogIcon);
    FIELD(m_Msg);
    FIELD(m_ProductTileTemplate);
    FIELD(m_ProductTileAnchor);
    FIELD(m_BuyNowButton);
    METHOD(Purchase);
}

void NeedMoreMineralsPopup::Initialise(const Ref<GrummCraftable>& craftable, Callback<> onPurchase)
{
    m_Craftable = craftable;
    m_OnPurchaseCallback = std::move(onPurchase);
    // A pack that is not found is only logged: the pop-up can still open, without an offer.
    m_CraftingPackItem = StoreManager::Instance()->GetStoreItem(m_CraftingPackStoreItemId);
    if (!m_CraftingPackItem)
        Log::Error(Format("Expected to find Crafting pack with store item id: {0}", m_CraftingPackStoreItemId), this);
}

// The generator lies on the crafting manager's stack once for each showing, however often it is shown or hidden.
void NeedMoreMineralsPopup::ShowMenu()
{
    // Read before the base class shows the screen, as afterwards it could no longer tell a first
    // showing from a repeated one.
    const bool wasShown = IsScreenActive();
    Super::ShowMenu();
    if (!wasShown)
        GrummCraftingManager::Instance()->PushGenerateRewardDelegate({this, &NeedMoreMineralsPopup::GenerateRewards});
    StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Popup;
    if (m_Craftable) {
        m_Msg->SetText(Localise(LocalisationEnum::DoYouWantMoreX,
                                GrummCraftingManager::GetCraftableNameLocalised(*m_Craftable, true)));
        m_DialogIcon->SetTexture(GrummCraftingManager::LoadIngredientTexture(*m_Craftable));
    }
    Offer();
}

void NeedMoreMineralsPopup::Offer()
{
    Generic::DestroyChildren(m_ProductTileAnchor);
    m_ProductTileInstance = nullptr;
    // Without the pack there is nothing to buy: the pop-up shows no tile and no button.
    m_BuyNowButton->SetActive(m_CraftingPackItem && !m_CraftingPackItem->IsDiscounted);
    if (!m_CraftingPackItem)
        return;
    m_ProductTileInstance = Instantiate(m_ProductTileTemplate, m_ProductTileAnchor);
    m_ProductTileInstance->Init(m_CraftingPackItem, {this, &NeedMoreMineralsPopup::OnPurchaseSuccess});
    Generic::ForceLayer(m_ProductTileInstance, m_ProductTileAnchor->GetObject().Layer());
    // The template waits hidden beside the offer.
    m_ProductTileInstance->GetObject().SetActive(true);
}

void NeedMoreMineralsPopup::HideMenu()
{
    // Tested before the base class hides the screen, so that a second call pops nothing. The pop
    // takes whatever lies on top, so a generator pushed during this showing must be popped before
    // the pop-up hides.
    if (IsScreenActive()) {
        const GrummCraftingManager::GenerateRewardsDelegate top =
            GrummCraftingManager::Instance()->PopGenerateRewardDelegate();
        if (!(top == GrummCraftingManager::GenerateRewardsDelegate{this, &NeedMoreMineralsPopup::GenerateRewards}))
            Log::Error("Expected NeedMoreMineralsPopup delegate. Future purchases may be broken", this);
        StoreManager::Instance()->ActiveStoreLocation = StoreLocation::Unknown;
    }
    Super::HideMenu();
}

// Starts from the pack's ordinary rewards and puts the wanted ingredient first, without changing
// the total quantity.
void NeedMoreMineralsPopup::GenerateRewards(const StoreItem& pack, Stacks& rewards)
{
    rewards = GrummCraftingManager::Instance()->GenerateRewardsFromIAP(pack);
    const auto missing = std::ranges::find(rewards, Ref<Quillwort::Crafting::Craftable>(m_Craftable),
                                           &Quillwort::Crafting::CraftableInstance::Type);
    if (missing != rewards.end()) {
        // Moves the found stack to the front and keeps the order of the others: A, B, M, C becomes
        // M, A, B, C.
        std::rotate(rewards.begin(), missing, missing + 1);
        return;
    }
    // A pack that holds nothing has no unit to give up.
    if (rewards.empty())
        return;
    // The draw is over stacks, not units, so a stack's quantity does not affect its chance. From
    // A×3 and B×1, drawing A gives M×1, A×2, B×1, and drawing B gives M×1, A×3; both still total
    // 4.
    const auto taken = rewards.begin() + Random::Range(0, static_cast<int>(rewards.size()));
    // A last unit takes its stack with it, so that no stack of quantity zero is left.
    if (taken->Quantity == 1)
        rewards.erase(taken);
    else
        --taken->Quantity;
    rewards.insert(rewards.begin(), {m_Craftable, 1, false});
}

void NeedMoreMineralsPopup::Purchase()
{
    if (m_ProductTileInstance)
        m_ProductTileInstance->BuyButtonPressed();
}

void NeedMoreMineralsPopup::OnPurchaseSuccess(const StoreItemPtr& item)
{
    MetricsManager::LogEventWithParameters("NeedMorePurchase", {{"Item", item->Name}});
    // The tile forgets the last pack's stacks before it buys, so a pack that gave nothing leaves this empty.
    const GrummCraftingManager::Stacks given = GrummCraftingManager::Instance()->LastPurchasedIAPRewards;
    // Hiding takes this pop-up's generator off the stack before the reveal and the callback, so
    // purchases they start do not go through it.
    if (IsScreenActive())
        HideMenu();
    if (const Ref<MineralRevealPopup> reveal = MineralRevealPopup::Instance(); reveal && !given.empty()) {
        reveal->Initialise(*item, given);
        reveal->ShowMenu();
    }
    // Runs even when the screen was already closed or the pack gave nothing. It is emptied first,
    // so one purchase uses it up and a callback that calls Initialise again keeps its new one.
    std::exchange(m_OnPurchaseCallback, nullptr)();
}

}  // namespace grumm

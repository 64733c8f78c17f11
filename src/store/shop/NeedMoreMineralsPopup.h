#pragma once

#include "crafting/library/Craftable.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

class GrummCraftable;
class GrummCraftingStoreTile;

// Opens when the player reaches for a mineral of which none is left, and offers the crafting pack, filled so that it
// holds that mineral whatever it draws.
class NeedMoreMineralsPopup : public UISingletonScreen<NeedMoreMineralsPopup> {
    TYPE(NeedMoreMineralsPopup, UISingletonScreen<NeedMoreMineralsPopup>);

public:
    using Stacks = std::vector<Quillwort::Crafting::CraftableInstance>;

    std::string_view ScreenName() const override { return Name(); }
    // Call before showing it. `onPurchase` comes once the pack is bought from it.
    void Initialise(const Ref<GrummCraftable>& craftable, Callback<> onPurchase = {});
    void ShowMenu() override;
    void HideMenu() override;

    // The pack as the crafting manager would fill it, with at least one of the missing mineral first, and as many in
    // all as it would have held.
    void GenerateRewards(const StoreItem& pack, Stacks& rewards);
    void Purchase();

private:
    void OnPurchaseSuccess(const StoreItemPtr& item);
    void Offer();

    int m_CraftingPackStoreItemId = 1000269;
    Ref<Picture> m_DialogIcon;
    Ref<Label> m_Msg;
    Ref<GrummCraftingStoreTile> m_ProductTileTemplate;
    Ref<Transform> m_ProductTileAnchor;
    Ref<SceneObject> m_BuyNowButton;

    Ref<GrummCraftable> m_Craftable;
    StoreItemPtr m_CraftingPackItem;
    Ref<GrummCraftingStoreTile> m_ProductTileInstance;
    Callback<> m_OnPurchaseCallback;
};

}  // namespace grumm

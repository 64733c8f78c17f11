/*
 * Fills the tiles of the recipe book and of the workshop's shop by copying inactive templates and
 * switching the copies on. A recipe tile first builds its ingredient and reward cells, then adds
 * time and description; later refreshes only update what is there. A static reference shared by
 * all recipe tiles tracks the open one, and both toggling and destruction keep it current. A shop
 * tile picks one of two layouts by the item's name, fills that one, and passes a successful
 * purchase on to its owner's callback.
 */
#include "crafting/tiles/RecipeTiles.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/layout/Table.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreItemExtensions.h"
#include "store/StoreManager.h"
#include "store/shop/PriceRewardLabel.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

using Quillwort::Crafting::CraftingRecipe;

constexpr std::string_view kUnknownTime = "???";

// Made at the marker, in its layer, at its pose.
template <class T>
Ref<T> CopyAt(const Ref<T>& original, const Ref<Transform>& parent)
{
    // The template is inactive when it is copied, so the copy has to be switched on here;
    // BuildCells fills it afterwards.
    const Ref<T> copy = Instantiate(original, parent);
    Generic::ObjectLocalReset(copy);
    Generic::ForceLayer(copy, parent->GetObject().Layer());
    copy->GetObject().SetActive(true);
    return copy;
}

}  // namespace

DESCRIBE(RecipeTileBase)
{
    FIELD(m_IngredientTemplate);
    FIELD(m_RewardTemplate);
    FIELD(m_IngredientMarkers);
    FIELD(m_RewardMarkers);
    FIELD(m_ShowItemCounts);
}

void RecipeTileBase::Init(const Ref<CraftingRecipe>& recipe)
{
    // The recipe is read without a null check, so callers must pass a real one. It is kept because
    // the refreshes read its current state again later.
    m_Recipe = recipe;
    m_Ingredients = BuildCells(m_IngredientTemplate, m_IngredientMarkers, recipe->Ingredients);
    m_Rewards = BuildCells(m_RewardTemplate, m_RewardMarkers, recipe->Rewards);
}

std::vector<Ref<CraftableTileBase>>
RecipeTileBase::BuildCells(const Ref<CraftableTileBase>& cellTemplate, const std::vector<Ref<Transform>>& markers,
                           const std::vector<Quillwort::Crafting::CraftableInstance>& stacks)
{
    // The markers, not the stacks, set the number of cells. With 3 markers, 2 stacks fill two
    // cells and leave the third blank, while 4 stacks show only their first three.
    std::vector<Ref<CraftableTileBase>> cells;
    if (!cellTemplate)
        return cells;
    cellTemplate->GetObject().SetActive(false);
    for (const Ref<Transform>& marker : markers) {
        const Ref<CraftableTileBase> cell = CopyAt(cellTemplate, marker);
        // Taken before the cell is added, the size is the index of the current marker, so cell i
        // always shows stack i. RefreshHidden depends on this pairing.
        const size_t i = cells.size();
        if (i < stacks.size())
            cell->Init(stacks[i]);
        else
            cell->ClearDisplay();
        cell->SetCountVisible(m_ShowItemCounts);
        cells.push_back(cell);
    }
    return cells;
}

void RecipeTileBase::RefreshHidden()
{
    if (!m_Recipe)
        return;
    // Both bounds are needed: there may be spare cells beyond the ingredients, ingredients beyond
    // the markers, or no cells at all when the template is missing.
    for (size_t i = 0; i < m_Ingredients.size() && i < m_Recipe->Ingredients.size(); ++i)
        m_Ingredients[i]->SetHidden(m_Recipe->Ingredients[i].Hidden);
}

DESCRIBE(GrummRecipeTile)
{
    FIELD(m_TimeLabel);
    FIELD(m_DescriptionLabel);
    FIELD(m_DisableIfClosed);
    FIELD(m_OnOpen);
    FIELD(m_OnClose);
    METHOD(Toggle);
}

Ref<GrummCraftingRecipe> GrummRecipeTile::GameRecipe() const
{
    return Recipe().As<GrummCraftingRecipe>();
}

void GrummRecipeTile::Init(const Ref<CraftingRecipe>& recipe)
{
    // The cells exist only after the base class has built them, so this call comes before the loop
    // that takes away their dragging.
    RecipeTileBase::Init(recipe);
    for (const auto* cells : {&m_Ingredients, &m_Rewards})
        for (const Ref<CraftableTileBase>& cell : *cells)
            if (const Ref<GrummCraftableTile> tile = cell.As<GrummCraftableTile>())
                tile->DisableDragging();
    RefreshTime();
    if (const Ref<GrummCraftingRecipe> game = GameRecipe(); game && m_DescriptionLabel)
        m_DescriptionLabel->SetText(game->GetDescriptionLocalised());
}

void GrummRecipeTile::RefreshTime()
{
    if (!m_TimeLabel || !Recipe())
        return;
    // The time stays a secret until the recipe has been crafted once, so this must run again after
    // a craft for the label to change.
    if (!GrummCraftingManager::Instance()->HasCraftedRecipe(*Recipe()))
        m_TimeLabel->SetText(kUnknownTime);
    else
        m_TimeLabel->SetText(
            GrummCraftingManager::GetDurationString(TimeSpan::FromSeconds(Recipe()->CraftingTimeSeconds), false));
}

void GrummRecipeTile::RefreshHidden()
{
    RecipeTileBase::RefreshHidden();
    const Ref<GrummCraftingRecipe> game = GameRecipe();
    // A disabled recipe's whole tile disappears. A recipe that isn't a game recipe can't be
    // disabled this way and stays visible.
    GetObject().SetActive(!game || !game->IsDisabled());
}

void GrummRecipeTile::Toggle()
{
    // Another open tile is closed by its own Toggle, which empties the shared reference and runs
    // its close handlers. With A open, toggling B closes A, then stores B and opens it; toggling B
    // again finds B itself stored and just clears it.
    if (*m_OpenTile && *m_OpenTile != this)
        (*m_OpenTile)->Toggle();
    if (!*m_OpenTile)
        *m_OpenTile = Ref(this);
    else
        *m_OpenTile = nullptr;
    // Read after the reference has changed, so this is the new state, which the buttons and the
    // handlers below follow.
    const bool open = IsOpen();
    for (const Ref<Button>& button : m_DisableIfClosed) {
        if (!button)
            continue;
        button->SetEnabled(open);
        button->SetState(Button::State::Normal, true);
        // The collider follows the button, so a closed tile's buttons don't catch presses.
        if (const Ref<BoxCollider2D> box = button->GetObject().GetComponent<BoxCollider2D>())
            box->SetEnabled(open);
    }
    (open ? m_OnOpen : m_OnClose).Run();
}

void GrummRecipeTile::OnDestroyed()
{
    // The static reference outlives the tile. Left in place, it would have the next Toggle call
    // into a destroyed tile.
    if (IsOpen())
        *m_OpenTile = nullptr;
}

// Ingredient packs.

DESCRIBE(CraftingTileRegular)
{
    FIELD(m_Table);
    FIELD(m_LabelTemplate);
    FIELD(m_NameLabel);
    FIELD(m_Sprite);
    FIELD(m_SoftPrice);
}

void CraftingTileRegular::Init(const StoreItemPtr& item)
{
    m_StoreItem = item;
    if (m_NameLabel)
        m_NameLabel->SetText(Localise(StoreItemExtensions::GetStoreNameId(*item)));
    if (m_Sprite)
        UI::Instance()->SetSprite(m_Sprite, StoreItemExtensions::GetSpriteName(*item));
    if (m_SoftPrice)
        m_SoftPrice->SetFromItem(item);
    // The name, sprite and price are set by now, so a layout without a table or a line template
    // still shows those.
    if (!m_Table || !m_LabelTemplate)
        return;
    m_LabelTemplate->GetObject().SetActive(false);
    for (const auto& reward : item->Rewards) {
        const auto* pack = dynamic_cast<const CraftingPacks::CraftableRewardPackage*>(reward.get());
        // Rewards of other types are passed over; only craftable packs with random draws make
        // lines.
        if (!pack)
            continue;
        // Draws are stacked one below another. An item without such a pack leaves the table's own
        // column count alone.
        m_Table->SetColumns(1);
        for (const auto& possibility : pack->Parts) {
            // A rarity that doesn't parse is logged and loses only its own line: of three parts
            // with one misspelt, two are listed.
            if (!ParseEnum<GrummCraftable::Rarity>(possibility->Rarity)) {
                Log::Error("Unknown craftable rarity: " + possibility->Rarity, this);
                continue;
            }
            const Ref<Label> line = Instantiate(m_LabelTemplate, m_Table->GetTransform());
            line->SetText(
                GrummCraftingManager::GetIngredientsRarityString(possibility->RewardCount, possibility->Rarity, false));
            line->GetObject().SetActive(true);
        }
    }
    // Lines take their places only once all of them have been added.
    m_Table->Reposition();
}

DESCRIBE(CraftingTileStarterPack)
{
    FIELD(m_Grid);
    FIELD(m_TileTemplate);
    FIELD(m_NameLabel);
    FIELD(m_PriceLabel);
}

void CraftingTileStarterPack::Init(const StoreItemPtr& item)
{
    if (m_NameLabel)
        m_NameLabel->SetText(Localise(StoreItemExtensions::GetStoreNameId(*item)));
    if (m_PriceLabel)
        m_PriceLabel->SetFromItem(item);
    if (!m_Grid || !m_TileTemplate)
        return;
    // Cells from an earlier filling are removed first, so showing an item again doesn't double its
    // minerals.
    Generic::DestroyChildren(m_Grid);
    m_TileTemplate->GetObject().SetActive(false);
    const GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    for (const auto& reward : item->Rewards) {
        const auto* pack = dynamic_cast<const CraftingPacks::CraftableSpecificRewardPackage*>(reward.get());
        if (!pack)
            continue;
        for (const auto& part : pack->Parts) {
            const Ref<Quillwort::Crafting::Craftable> craftable = manager.FindCraftable(part->CraftableName);
            // A name the manager doesn't know is skipped without a log entry, and the remaining
            // parts still get their cells.
            if (!craftable)
                continue;
            const Ref<GrummCraftableTile> cell = Instantiate(m_TileTemplate, m_Grid->GetTransform());
            Generic::ForceLayer(cell, m_Grid->GetObject().Layer());
            cell->Init(craftable, part->Count, false);
            // Shop cells are for looking at only, like the cells of a recipe tile.
            cell->DisableDragging();
            cell->GetObject().SetActive(true);
        }
    }
    m_Grid->Reposition();
}

DESCRIBE(GrummCraftingStoreTile)
{
    FIELD(m_RegularLayout);
    FIELD(m_StarterPackLayout);
    METHOD(BuyButtonPressed);
}

void GrummCraftingStoreTile::Init(const StoreItemPtr& item, PurchaseCallback onPurchase)
{
    m_StoreItem = item;
    m_PurchaseCallback = std::move(onPurchase);
    // The name alone decides the look, so renaming the item in the store's data must go together
    // with kStarterPack.
    const bool isStarter = item->Name == kStarterPack;
    if (m_RegularLayout)
        m_RegularLayout->GetObject().SetActive(!isStarter);
    if (m_StarterPackLayout)
        m_StarterPackLayout->GetObject().SetActive(isStarter);
    // Only the layout on show is filled. The other one may be missing altogether.
    if (isStarter && m_StarterPackLayout)
        m_StarterPackLayout->Init(item);
    else if (!isStarter && m_RegularLayout)
        m_RegularLayout->Init(item);
}

// What the purchase gave is told apart from what an earlier one gave: a pack that gives nothing leaves it empty.
void GrummCraftingStoreTile::BuyButtonPressed()
{
    if (!m_StoreItem)
        return;
    // The list is emptied before the purchase starts, since clearing it later could wipe what this
    // purchase has just given.
    GrummCraftingManager::Instance()->LastPurchasedIAPRewards.clear();
    StoreManager::Instance()->Purchase(m_StoreItem, {this, &GrummCraftingStoreTile::_OnPurchaseSuccess});
}

void GrummCraftingStoreTile::_OnPurchaseSuccess(const StoreItemPtr&)
{
    // The owner is passed the item this tile was filled with, not the one the store reports.
    if (m_PurchaseCallback)
        m_PurchaseCallback(m_StoreItem);
}

DESCRIBE(MineralRevealTile)
{
    FIELD(m_NameLabel);
    FIELD(m_Quantity);
    FIELD(m_Texture);
}

}  // namespace grumm

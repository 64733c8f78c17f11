/*
 * Drives four pop-ups around crafting: a new recipe made, a failed mix, a finished craft and a
 * recipe the player could make. The first two are opened by a caller and hand the outcome back
 * through callbacks. The other two are messages that report through ReadyToDisplayMessage whether
 * they have something to show, judged by the pending craft or by a search of the book. That search
 * skips a list of seen recipes, which is loaded on the first frame and after each cloud download,
 * and saved when the pop-up hides.
 */
#include "crafting/popups/CraftingPopups.h"

#include "base/json/SavedRecord.h"
#include "base/scene/Generic.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/library/CraftableTileBase.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/RecipeTiles.h"
#include "engine/core/Json.h"
#include "kits/widgets/display/Label.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "services/messages/MessageManager.h"

namespace grumm {
namespace {

constexpr float kSecondsBetweenSearches = 1;

// The tile takes the placeholder's place, as its only child.
Ref<GrummRecipeTile> PlaceRecipeTile(const Ref<GrummRecipeTile>& tileTemplate, const Ref<Transform>& placeholder,
                                     const Ref<CraftingRecipe>& recipe)
{
    if (!tileTemplate || !placeholder)
        return nullptr;
    Generic::DestroyChildren(placeholder);
    const Ref<GrummRecipeTile> tile = Instantiate(tileTemplate, placeholder);
    Generic::ObjectLocalReset(tile);
    // The template may be inactive or on another layer, so the copy takes the placeholder's layer
    // and is switched on before it is filled.
    Generic::ForceLayer(tile, placeholder->GetObject().Layer());
    tile->GetObject().SetActive(true);
    tile->Init(recipe);
    return tile;
}

}  // namespace

// A new recipe made at the bench.

DESCRIBE(NewRecipeCraftedPopup)
{
    FIELD(m_HeadingLabel);
    FIELD(m_Message1Label);
    FIELD(m_TimeLabel);
    FIELD(m_RecipeTileTemplate);
    FIELD(m_RecipeTilePlaceholder);
    METHOD(Confirm);
    METHOD(Cancel);
}

void NewRecipeCraftedPopup::ShowForRecipe(const Ref<GrummCraftingRecipe>& recipe, Callback<> onConfirm,
                                          Callback<> onCancel)
{
    if (m_HeadingLabel)
        m_HeadingLabel->SetText(Localise("NewGeneric", Localise("Recipe")));
    if (m_Message1Label)
        m_Message1Label->SetText(
            Localise("Crafting_NewRecipe_Message", GrummCraftingManager::GetRecipeNameLocalised(*recipe)));
    if (m_TimeLabel)
        m_TimeLabel->SetText(
            GrummCraftingManager::GetDurationString(TimeSpan::FromSeconds(recipe->CraftingTimeSeconds), false));
    m_RecipeTile = PlaceRecipeTile(m_RecipeTileTemplate, m_RecipeTilePlaceholder, recipe);
    // These replace any callbacks left from an earlier showing that was closed without an answer.
    m_OnConfirm = std::move(onConfirm);
    m_OnCancel = std::move(onCancel);
    ShowMenu();
    GrummCraftingManager::Instance()->MarkAsDiscovered(*recipe);
}

void NewRecipeCraftedPopup::Confirm()
{
    HideMenu();
    // The callback is moved out before it runs, so a second press finds it empty and cannot start
    // the craft twice.
    if (const Callback<> confirm = std::exchange(m_OnConfirm, {}))
        confirm();
    m_OnCancel = {};
}

void NewRecipeCraftedPopup::Cancel()
{
    HideMenu();
    if (const Callback<> cancel = std::exchange(m_OnCancel, {}))
        cancel();
    m_OnConfirm = {};
}

// A mix that made nothing.

DESCRIBE(CraftingFailedPopup) {}

void CraftingFailedPopup::ShowMenu(Callback<> onDismiss)
{
    m_OnDismiss = std::move(onDismiss);
    ShowMenu();
}

void CraftingFailedPopup::HideMenu()
{
    UIScreen::HideMenu();
    // It runs after the menu has hidden and is emptied first, so hiding again calls nothing.
    if (const Callback<> dismiss = std::exchange(m_OnDismiss, {}))
        dismiss();
}

// A craft finished while the player was away.

DESCRIBE(CraftingCompletePopup)
{
    FIELD(m_MessageLabel);
    FIELD(m_RewardTile);
    METHOD(ContinueClicked);
}

bool CraftingCompletePopup::ReadyToDisplayMessage()
{
    const Ref<GrummCraftingManager> manager = GrummCraftingManager::Instance();
    // A craft collected in the meantime has no pending entry, and brings no message even if the
    // flag is still set.
    return manager && manager->NextPending() && NeedToSee();
}

void CraftingCompletePopup::ShowMenu()
{
    Super::ShowMenu();
    // Cleared as soon as the pop-up shows, not on Continue, so closing it another way does not
    // bring it back.
    SetNeedToSee(false);
    const Ref<GrummCraftingRecipe> recipe = GrummCraftingManager::Instance()->GetRecipeFromPending();
    if (m_MessageLabel && recipe)
        m_MessageLabel->SetText(
            Localise("Crafting_Complete_Message", GrummCraftingManager::GetRecipeNameLocalised(*recipe)));
    if (!m_RewardTile)
        return;
    // Only the first reward is pictured. A missing recipe, an empty reward list or a reward
    // without a type clears and hides the tile, so no old picture stays.
    const bool rewarded = recipe && !recipe->Rewards.empty() && recipe->Rewards.front().Type;
    if (rewarded)
        m_RewardTile->Init(recipe->Rewards.front().Type, recipe->Rewards.front().Quantity, false);
    else
        m_RewardTile->ClearDisplay();
    m_RewardTile->SetCountVisible(false);
    m_RewardTile->GetObject().SetActive(rewarded);
}

void CraftingCompletePopup::ContinueClicked()
{
    HideMenu();
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
}

// A recipe that the pack would make.

DESCRIBE(NewRecipeAvailable::PlayerData)
{
    FIELD(SeenRecipes);
}

DESCRIBE(NewRecipeAvailable)
{
    FIELD(m_RewardDescription);
    FIELD(m_RecipePlaceholder);
    FIELD(m_RecipeTileTemplate);
    METHOD(OnOkayPressed);
}

namespace {

// The pop-up's type among the messages.
constexpr std::string_view kMessageName = "NewRecipeAvailable";

}  // namespace

void NewRecipeAvailable::CreateMessage()
{
    if (const auto messages = MessageScreens::MessageManager::Instance())
        messages->CreateMessage(kMessageName);
}

void NewRecipeAvailable::OnCreated()
{
    Super::OnCreated();
    User::Instance()->AddCloudKeyValidation(keys::kNewRecipes);
}

void NewRecipeAvailable::OnFirstFrame()
{
    LoadData();
    User::Instance()->OnCloudDataDownloaded.Subscribe(this, &NewRecipeAvailable::OnCloudDataDownloaded);
}

void NewRecipeAvailable::OnCloudDataDownloaded()
{
    // The downloaded list may already name the recipe found before, so it is dropped and the next
    // search uses the new list.
    m_Recipe = nullptr;
    LoadData();
}

// A setting that is not the expected object is read as an empty list, rather than failing every start.
void NewRecipeAvailable::LoadData()
{
    // Emptied first, so that names from an earlier load do not survive a missing or damaged
    // setting.
    m_PlayerData = {};
    if (const std::string saved = User::Instance()->Get(keys::kNewRecipes); !saved.empty())
        LoadRecord(m_PlayerData, Json::Parse(saved).value_or(Json()), {}, DamagedElements::LeaveOut);
}

void NewRecipeAvailable::MarkSeen(const GrummCraftingRecipe& recipe)
{
    std::vector<std::string>& seen = m_PlayerData.SeenRecipes;
    if (std::ranges::find(seen, recipe.Identifier) == seen.end())
        seen.push_back(recipe.Identifier);
    User::Instance()->Set(keys::kNewRecipes, SaveRecord(m_PlayerData).Dump());
}

void NewRecipeAvailable::MessageSetup(const MessageData& message)
{
    // The cast needs exactly this type: a Ref to the base recipe class gives null, as does a
    // message without data, and the recipe then stays as it was.
    if (const auto* recipe = std::any_cast<Ref<GrummCraftingRecipe>>(&message.messageData); recipe && *recipe)
        m_Recipe = *recipe;
}

std::any NewRecipeAvailable::OnTestMessage()
{
    return FirstRecipe();
}

Ref<GrummCraftingRecipe> NewRecipeAvailable::FirstRecipe() const
{
    const auto& book = GrummCraftingManager::Instance()->Recipes();
    return book->Count() > 0 ? book->Item(0).As<GrummCraftingRecipe>() : nullptr;
}

bool NewRecipeAvailable::ReadyToDisplayMessage()
{
    const float now = Time::UnscaledNow();
    // A search walks the book and counts the pack, so after a failed one at 10.0 the next waits
    // until past 11.0. A found recipe is kept, and stops the searching until it is cleared.
    if (!m_Recipe && (!m_LastTimeFindRecipe || now - *m_LastTimeFindRecipe > kSecondsBetweenSearches)) {
        m_Recipe = FindNewRecipe();
        m_LastTimeFindRecipe = now;
    }
    return bool(m_Recipe);
}

Ref<GrummCraftingRecipe> NewRecipeAvailable::FindNewRecipe() const
{
    const GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    const auto& seen = m_PlayerData.SeenRecipes;
    for (const Ref<CraftingRecipe>& entry : *manager.Recipes()) {
        const Ref<GrummCraftingRecipe> recipe = entry.As<GrummCraftingRecipe>();
        if (!recipe) {
            Log::Error("Expected all recipes to derived from GrummCraftingRecipe, but not: " + entry->Name(), this);
            continue;
        }
        if (std::ranges::find(seen, recipe->Identifier) != seen.end() || manager.HasCraftedRecipe(*recipe) ||
            recipe->IsDisabled())
            continue;
        // One hidden ingredient is enough to pass the recipe over, even when the pack holds it.
        if (std::ranges::any_of(recipe->Ingredients, &CraftableInstance::Hidden))
            continue;
        const auto covered = [&](const auto& requirement) {
            return manager.GetCraftableInventoryCount(requirement.first) >= requirement.second;
        };
        // Requirements are totalled by type. For stacks of 2 and 3 of one type the pack needs 5,
        // where a test stack by stack would pass with 3.
        if (std::ranges::all_of(recipe->TotalIngredientRequirements(), covered))
            return recipe;
    }
    return nullptr;
}

void NewRecipeAvailable::ShowMenu()
{
    Super::ShowMenu();
    // The recipe normally comes from ReadyToDisplayMessage or MessageSetup. Opened without either,
    // the pop-up searches at once, without regard to the wait between searches.
    if (!m_Recipe) {
        m_Recipe = FindNewRecipe();
        if (m_Recipe) {
            Log::Warning("[NewRecipeAvailable] Expected recipe to have been set before this point. Using a fallback "
                         "recipe.",
                         this);
        } else {
            Log::Error("[NewRecipeAvailable] Expected to have found a new recipe to display, but it was null! Picking "
                       "first recipe available as a fallback",
                       this);
            m_Recipe = FirstRecipe();
        }
    }
    // Still null when the book is empty or its first entry is of another class; the text and tile
    // are then left as they were.
    if (!m_Recipe)
        return;
    if (m_RewardDescription)
        m_RewardDescription->SetText(m_Recipe->GetDescriptionLocalised());
    PlaceRecipeTile(m_RecipeTileTemplate, m_RecipePlaceholder, m_Recipe);
}

void NewRecipeAvailable::HideMenu()
{
    // The recipe counts as seen only once the pop-up hides. Taking it out first lets the next
    // search start afresh, and a second hide marks nothing.
    if (const Ref<GrummCraftingRecipe> recipe = std::exchange(m_Recipe, nullptr))
        MarkSeen(*recipe);
    Super::HideMenu();
}

void NewRecipeAvailable::OnOkayPressed()
{
    HideMenu();
    CraftingPage::Instance()->ShowMenu(CraftingPage::Page::Crafting);
}

}  // namespace grumm

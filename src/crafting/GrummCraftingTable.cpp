/*
 * Runs the bench as a small state machine driven by coroutines. A drop is traced by ray to a slot
 * and adds a mineral; an attempt then plays Intro and Crafting, looks the recipe up, and ends in
 * FailCraft, in ConfirmCraft, or in a popup that leads to ConfirmCraft or CancelCraft. States
 * change only through _SetTableState, which switches animation, particles and sounds along with
 * them. Activation must come first, since state changes are ignored until m_Initialized is set.
 * Deactivation stops the routines, so it also undoes what one cut short would leave behind.
 */
#include "crafting/GrummCraftingTable.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftable.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingRecipe.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/library/CraftableTileBase.h"
#include "crafting/popups/CraftingPopups.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "crafting/tutorial/CraftingTutorial.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Shader.h"
#include "engine/render/effects/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/tween/Tweens.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/screens/SpriteStreamer.h"
#include "ui/screens/UI.h"

namespace grumm {

using Quillwort::Crafting::CraftingRecipe;

DESCRIBE(GrummCraftingTable)
{
    FIELD(m_CraftedAnchor);
    // Seconds from the start of the collection to its callback, shrinking included: with 1 and a
    // shrink of 0.3, the reward is shown for the remaining 0.7.
    FIELD(m_CollectTime);
    FIELD(m_AnimManager);
    // Shortest (x) and longest (y) pause between idle twitches, in seconds.
    FIELD(m_TwitchRange);
    FIELD(m_CollectionParticles);
    FIELD(m_CraftingParticles);
    FIELD(m_Shutters);
    FIELD(m_CraftingAudio);
    FIELD(m_CraftingAudio2);
    FIELD(m_CraftingFailedAudio);
    FIELD(m_CraftingCollectAudio);
    FIELD(m_CurrencyAudio);
    FIELD(m_IngredientDropAudio);
}

namespace {

std::string WithoutBlanks(std::string text)
{
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char can hold.
    std::erase_if(text, [](unsigned char c) { return std::isspace(c); });
    return text;
}

constexpr int kConsolationStars = 10;
constexpr int kStarShare = 16;  // each star is worth this share of the configured amount

// Gives nothing both when there is no tutorial and when it is complete, so callers need a single
// test.
Ref<CraftingTutorial> RunningTutorial()
{
    const Ref<CraftingTutorial> tutorial = CraftingTutorial::Instance();
    return tutorial && !tutorial->TutorialComplete() ? tutorial : nullptr;
}

// Whether the object is active tells whether its system is on, so a repeated call neither restarts
// nor stops it twice. The object is activated before Play and hidden only after Stop.
void PlayParticles(const std::vector<Ref<ParticleSystem>>& systems, bool on)
{
    for (const Ref<ParticleSystem>& system : systems) {
        if (!system)
            continue;
        SceneObject& object = system->GetObject();
        if (on && !object.IsActiveInHierarchy()) {
            object.SetActive(true);
            system->Play();
        } else if (!on && object.IsActiveInHierarchy()) {
            system->Stop();
            object.SetActive(false);
        }
    }
}

}  // namespace

void GrummCraftingTable::OnActivated()
{
    if (m_AnimManager && m_AnimManager->Animation())
        m_AnimManager->PreLoadAnimation(m_AnimManager->Animation());
    // Has to precede _SetTableState, which does nothing while this is false; the bench would
    // otherwise open without its idle animation.
    m_Initialized = true;
    if (const Ref<CraftingPage> page = CraftingPage::Instance())
        m_InventoryDisplay = page->InventoryDisplay();
    _SetTableState(TableState::Idle);
    // The handle guards against a second twitch loop; OnDeactivated empties it so that the next
    // activation starts one again.
    if (!m_TwitchRoutine.IsRunning())
        m_TwitchRoutine = StartRoutine(TwitchRoutine());
}

void GrummCraftingTable::OnDeactivated()
{
    if (m_RewardObject)
        Destroy(m_RewardObject);
    m_RewardObject = nullptr;
    // Ends an attempt or a collection under way as well: their remaining steps, the collection's
    // callback among them, do not run.
    StopAllRoutines();
    StopWorkingSounds();
    m_TwitchRoutine = {};
    m_AttemptRoutine = {};
    // A collection left half-way would keep the slots shrunk, and nothing could be dropped on them again.
    RestoreSlotSizes();
    // Left in the middle of an attempt, the screen would keep its tabs locked for good.
    if (m_TabsLocked)
        LockTabs(false);
}

void GrummCraftingTable::LockTabs(bool locked)
{
    // Remembered even when there is no page, because OnDeactivated relies on it to know whether an
    // unlock is still owed.
    m_TabsLocked = locked;
    if (const Ref<CraftingPage> page = CraftingPage::Instance())
        page->SetButtonsLocked(locked);
}

// Applies the effects of a state and records it last. Entering the same state again repeats its
// effects, so the helpers for particles and working sounds have to tolerate repeated calls.
void GrummCraftingTable::_SetTableState(TableState state)
{
    if (!m_Initialized)
        return;
    switch (state) {
    case TableState::Idle:
        if (m_AnimManager)
            m_AnimManager->PlayAnimationInstant("Idle_Cycle");
        SetParticles(false);
        StopWorkingSounds();
        break;
    case TableState::Intro:
        if (m_AnimManager)
            m_AnimManager->PlayAnimationInstant("Crafting_Cycle");
        SetParticles(true);
        StartWorkingSounds();
        break;
    // Starts no animation itself; during an attempt, Intro has already started Crafting_Cycle.
    case TableState::Crafting:
        SetParticles(true);
        StartWorkingSounds();
        break;
    case TableState::Collect:
        if (m_AnimManager)
            m_AnimManager->PlayAnimationInstant("Crafting_Collect");
        StopWorkingSounds();
        m_CraftingCollectAudio.PlayClip();
        break;
    }
    // Entering any state hides the shutters, whichever state came before.
    for (const Ref<SceneObject>& shutter : m_Shutters) {
        if (shutter && shutter->IsActiveSelf())
            shutter->SetActive(false);
    }
    m_CurrentState = state;
}

void GrummCraftingTable::SetParticles(bool on)
{
    PlayParticles(m_CraftingParticles, on);
}

void GrummCraftingTable::StartWorkingSounds()
{
    for (AudioPoolClip* clip : {&m_CraftingAudio, &m_CraftingAudio2}) {
        // Intro and Crafting both come here within one attempt; without this test the second call
        // would start the clips again in mid-sound.
        if (!clip->IsPlaying())
            clip->PlayClip();
    }
}

void GrummCraftingTable::StopWorkingSounds()
{
    m_CraftingAudio.Stop();
    m_CraftingAudio2.Stop();
}

// Loops until the routines are stopped, drawing a new pause each time. The state is read after the
// pause, so a twitch never interrupts a craft that began while it was waiting.
Routine GrummCraftingTable::TwitchRoutine()
{
    co_yield Wait::Frame();
    while (true) {
        co_yield Wait::Seconds(Random::Range(m_TwitchRange.x, m_TwitchRange.y));
        if (m_CurrentState == TableState::Idle) {
            if (m_AnimManager) {
                m_AnimManager->PlayAnimationInstant("Idle_Cycle_Twitch");
                // Queued behind the twitch, so that the bench falls back into its idle loop.
                m_AnimManager->PlayAnimationQueued("Idle_Cycle");
            }
        } else if (m_CurrentState != TableState::Crafting) {
            Log::Warning("No valid twitch for state: " + EnumName(m_CurrentState), this);
        }
    }
}

// Without a list every slot is open. With one, an index outside it counts as closed.
bool GrummCraftingTable::IsSlotEnabled(int slot) const
{
    return !m_SlotsEnabled || (slot >= 0 && slot < static_cast<int>(m_SlotsEnabled->size()) && (*m_SlotsEnabled)[slot]);
}

// Refuses the drop for an empty tile, for a mineral the tutorial does not ask for, while a craft
// is pending, and without a camera. Only then does it cast the ray, and the first hit that leads
// to an open slot takes the mineral.
bool GrummCraftingTable::AttemptDrop(const Ref<CraftableTileBase>& inventoryTile)
{
    if (!inventoryTile || !inventoryTile->Craftable())
        return false;
    if (const Ref<CraftingTutorial> tutorial = RunningTutorial()) {
        const Ref<Craftable> required = tutorial->GetCurrentRequiredType();
        // When the tutorial names no required type, any mineral may be dropped.
        if (required && required != inventoryTile->Craftable()->Type)
            return false;
    }
    if (GrummCraftingManager::Instance()->NextPending())
        return false;
    const Ref<CutsceneManager> cutscenes = CutsceneManager::Instance();
    // While a cutscene manager exists its camera is the one used, and Camera::Main is not tried
    // even if that camera is empty.
    const Ref<Camera> camera = cutscenes ? cutscenes->CutsceneCamera() : Camera::Main();
    if (!camera)
        return false;
    std::vector<RaycastHit> hits;
    Physics::RaycastAll(camera->ScreenPointToRay(Input::MousePosition()), kInfinity, Physics::kAllLayers, hits);
    // Going through the hits rather than stopping at the first lets the ray pass other colliders
    // and closed slots to reach an open slot behind them.
    for (const RaycastHit& hit : hits) {
        // The collider may sit on a child of the slot, hence the search through its parents.
        const Ref<GrummCraftableTile3D> slot =
            hit.collider ? hit.collider->GetComponentInParents<GrummCraftableTile3D>() : nullptr;
        if (!slot)
            continue;
        const int index = GetIngredientTileIndex(slot);
        if (index >= 0 && IsSlotEnabled(index)) {
            PlaceIngredient(inventoryTile, index);
            return true;
        }
    }
    return false;
}

// Checks neither the tile nor the slot: callers must pass a tile that holds a craftable and a slot
// that may take it, as AttemptDrop does.
void GrummCraftingTable::PlaceIngredient(const Ref<CraftableTileBase>& inventoryTile, int slot)
{
    AddIngredient(inventoryTile->Craftable()->Type, 1, slot);
    m_IngredientDropAudio.PlayClip();
    if (const Ref<CraftingTutorial> tutorial = RunningTutorial())
        tutorial->ProcessMessage("IngredientPlaced");
}

// False does not mean failure: the outcome is known only later, when the sequence has run and
// ConfirmCraft or FailCraft is reached. A call during a running attempt is ignored, so repeated
// taps do not start a second one.
bool GrummCraftingTable::AttemptCraft(bool)
{
    if (!IsAttempting())
        m_AttemptRoutine = StartRoutine(AttemptSequence());
    return false;
}

// The tabs stay locked for the 0.875 seconds of animation (0.625 of Intro and 0.25 of Crafting)
// and are released before any popup opens. The bench keeps working while the player decides, since
// only the handlers change the state afterwards.
Routine GrummCraftingTable::AttemptSequence()
{
    LockTabs(true);
    _SetTableState(TableState::Intro);
    co_yield Wait::Seconds(0.625f);
    _SetTableState(TableState::Crafting);
    co_yield Wait::Seconds(0.25f);
    LockTabs(false);
    // Looked up after the waits, so the result reflects what lies on the slots now and not what
    // lay there when the attempt began.
    TestForRecipe();
    if (!m_CurrentRecipeLookup) {
        FailCraft();
        co_return;
    }
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    CraftingRecipe& recipe = *m_CurrentRecipeLookup->Recipe;
    // The tutorial skips the question: the recipe is marked as discovered first, and the craft
    // starts at once.
    if (RunningTutorial()) {
        manager.MarkAsDiscovered(recipe);
        ConfirmCraft();
    } else if (manager.HasDiscoveredRecipe(recipe)) {
        const std::string text =
            Localise(LocalisationEnum::CraftingConfirm, GrummCraftingManager::GetRecipeNameLocalised(recipe),
                     GrummCraftingManager::GetDurationString(TimeSpan::FromSeconds(recipe.CraftingTimeSeconds), false));
        Message::Instance()->DisplayYesNoMessage(Localise(LocalisationEnum::Crafting), text,
                                                 {this, &GrummCraftingTable::ConfirmCraft},
                                                 {this, &GrummCraftingTable::CancelCraft});
    } else {
        // An undiscovered recipe gets its own popup in place of the yes/no question, with the same
        // two handlers behind its answers.
        recipe.Unhide();
        NewRecipeCraftedPopup::Instance()->ShowForRecipe(m_CurrentRecipeLookup->Recipe.As<GrummCraftingRecipe>(),
                                                         {this, &GrummCraftingTable::ConfirmCraft},
                                                         {this, &GrummCraftingTable::CancelCraft});
    }
}

void GrummCraftingTable::ConfirmCraft()
{
    // The tutorial hears of the craft only when it really started, so a refused one does not move
    // it on.
    if (CraftNow(false)) {
        if (const Ref<CraftingTutorial> tutorial = RunningTutorial())
            tutorial->ProcessMessage("CraftStarted");
    }
}

// Only the state goes back to Idle; nothing here takes the minerals off the slots, so the player
// can change them and try again.
void GrummCraftingTable::CancelCraft()
{
    _SetTableState(TableState::Idle);
    if (const Ref<CraftingTutorial> tutorial = RunningTutorial())
        tutorial->ProcessMessage("CraftCancelled");
}

void GrummCraftingTable::FailCraft()
{
    _SetTableState(TableState::Idle);
    // Taken before ClearDisplay empties the slots, as both loops below need it. An empty bench
    // simply gives no stacks, and the popup still appears.
    const std::vector<CraftableInstance> filled = GetIngredientsArray();
    for (const CraftableInstance& stack : filled)
        GrummCraftingManager::LogCraftingEvent("Crafting_Failed_Ingredient_" + WithoutBlanks(stack.Type->Identifier));
    // Removes one of each stack, whatever quantity the stack states.
    for (const CraftableInstance& stack : filled)
        m_CraftingManager->RemoveCraftableInventory(stack.Type, 1);
    ClearDisplay();
    // The coins are not paid here but through the popup's callback, which starts the stars.
    CraftingFailedPopup::Instance()->ShowMenu({this, &GrummCraftingTable::PayConsolation});
    m_CraftingFailedAudio.PlayClip();
}

void GrummCraftingTable::PayConsolation()
{
    PlayParticles(m_CraftingParticles, false);
    // Set before the stars are created, because OnStarArrived reads it. The division drops the
    // remainder: 160 makes each star worth 10, 100 makes it 6, and an amount below 16 makes it 0.
    m_StarWorth = GrummCraftingManager::Instance()->GoldOnCraftingFail() / kStarShare;
    const Vec2 size = UI::Instance()->UIRootSize();
    SpriteStreamer::Instance()->Create("Stars", Vec3(0), Vec3(size.x / 2, size.y / 2, 0), kConsolationStars,
                                       {this, &GrummCraftingTable::OnStarArrived});
}

void GrummCraftingTable::OnStarArrived()
{
    User::Instance()->Increment(keys::kCoins, m_StarWorth);
    m_CurrencyAudio.PlayClip();
}

// Rebuilds the bench for a craft that is already pending. The minerals saved with the craft are
// preferred, since they keep the order in which they were placed; the recipe's own list stands in
// when they are absent, empty or no longer known. If the recipe itself is gone, the bench just
// works with whatever its slots show.
void GrummCraftingTable::SetCraftInProgress(const PendingPtr& craft)
{
    if (m_InventoryDisplay)
        m_InventoryDisplay->Refresh();
    const auto found = m_CraftingManager->Recipes()->FindRecipeByName(craft->RecipeName);
    if (!found) {
        _SetTableState(TableState::Crafting);
        return;
    }
    std::vector<Ref<Craftable>> shown;
    bool changed = !craft->Ingredients || craft->Ingredients->empty();
    for (const auto& stack :
         craft->Ingredients.value_or(std::vector<Quillwort::Crafting::PendingCraftableInstance>{})) {
        const Ref<Craftable> craftable = m_CraftingManager->FindCraftable(stack.CraftableName);
        if (!craftable) {
            Log::Error("Recipe has changed. Abandoning saved order in bench. Could not find: " + stack.CraftableName,
                       this);
            // One unknown name discards the whole saved list, including the minerals already
            // found, so that saved and current ingredients are never mixed.
            changed = true;
            break;
        }
        shown.push_back(craftable);
    }
    if (changed) {
        shown.clear();
        for (const CraftableInstance& ingredient : found->Recipe->Ingredients)
            shown.push_back(ingredient.Type);
    }
    // The position in the list becomes the slot number. The quantity is 0 here, where a drop by
    // the player adds 1.
    for (size_t k = 0; k < shown.size(); ++k)
        AddIngredient(shown[k], 0, static_cast<int>(k));
    _SetTableState(TableState::Crafting);
}

void GrummCraftingTable::PlayCollection(const Ref<CraftingRecipe>& recipe, const Callback<>& onComplete)
{
    StartRoutine(CollectionSequence(recipe, onComplete));
}

// Shrinks the slots, shows the reward, and calls back when the time is up. The recipe and the
// callback are taken by value because the coroutine outlives the call that started it; references
// could dangle after the first wait.
Routine GrummCraftingTable::CollectionSequence(Ref<CraftingRecipe> recipe, Callback<> onComplete)
{
    float t = 0;
    for (const Ref<CraftableTileBase>& slot : m_Ingredients) {
        t = 0;
        if (const Ref<TweenScale> tween = slot ? slot->GetComponent<TweenScale>() : nullptr) {
            tween->SetFactor(1);  // from full size, whatever it did last
            tween->PlayReverse();
            t = tween->Duration();
        }
    }
    PlayParticles(m_CollectionParticles, true);
    PlayParticles(m_CraftingParticles, false);
    // Without a recipe, a reward of the right type or a model, the error is logged but the
    // sequence goes on, so the callback still comes.
    const Ref<GrummCraftableReward> reward =
        recipe && !recipe->Rewards.empty() ? recipe->Rewards.front().Type.As<GrummCraftableReward>() : nullptr;
    if (const Ref<SceneObject> model = reward ? GrummCraftingManager::LoadIngredientModel(*reward) : nullptr) {
        m_RewardObject = Instantiate(model, m_CraftedAnchor);
        Generic::ObjectLocalReset(m_RewardObject);
        // Only the bench's own camera shows it, as it shows the minerals on the slots.
        Generic::ForceLayer(m_RewardObject, m_CraftedAnchor->GetObject().Layer());
    } else {
        Log::Error("NULL REWARD", this);
    }
    // The slots are cleared after this wait and resized after that; in another order the minerals
    // would vanish early or spring back to full size for a moment.
    co_yield Wait::Seconds(t);
    for (const Ref<CraftableTileBase>& slot : m_Ingredients) {
        if (slot)
            slot->ClearDisplay();
    }
    RestoreSlotSizes();
    _SetTableState(TableState::Collect);
    co_yield Wait::Seconds(m_CollectTime - t);
    onComplete();
}

// A slot's box shrinks with it: left shrunk, a slot would take no drop for the rest of the game.
void GrummCraftingTable::RestoreSlotSizes()
{
    for (const Ref<CraftableTileBase>& slot : m_Ingredients) {
        if (const Ref<TweenScale> tween = slot ? slot->GetComponent<TweenScale>() : nullptr) {
            // Disabled first, so that a tween still running cannot shrink the slot again after it
            // has been reset.
            tween->SetEnabled(false);
            tween->SetFactor(1);
            tween->Sample(1, true);
        }
    }
}

// The base is asked to clear only when something lies on the slots. The rest happens regardless,
// so this also removes a collected reward from its anchor when the slots are already empty.
void GrummCraftingTable::ClearDisplay()
{
    if (IngredientCount() > 0)
        Super::ClearDisplay();
    if (m_InventoryDisplay)
        m_InventoryDisplay->Refresh();
    Generic::DestroyChildren(m_CraftedAnchor);
    _SetTableState(TableState::Idle);
}

void GrummCraftingTable::OnIngredientTileClicked(const Ref<CraftableTileBase>& tile)
{
    // The minerals of a pending craft cannot be taken off, nor any while removal is switched off.
    if (GrummCraftingManager::Instance()->NextPending() || !m_EnableIngredientRemoval)
        return;
    // The matching tile in the strip bounces to show where the mineral belongs; a missing strip or
    // tile only skips the bounce.
    if (const auto* stack = tile->Craftable()) {
        if (const Ref<GrummInventoryDisplay> strip = m_InventoryDisplay.As<GrummInventoryDisplay>()) {
            if (const Ref<GrummCraftableTile> shown = strip->GetTile(stack->Type))
                shown->Bounce();
        }
    }
    Super::OnIngredientTileClicked(tile);
}

Ref<CraftableTileBase> GrummCraftingTable::GetDropTarget(int slot) const
{
    if (slot < 0 || slot >= static_cast<int>(m_Ingredients.size()))
        return nullptr;
    return m_Ingredients[slot].As<GrummCraftableTile>();
}

// With four slots, 2 leaves only the third open and -1 opens all. A number past the last slot
// closes every one.
void GrummCraftingTable::SetTutorialSlotsLocked(int openSlot)
{
    Log::Warning(Format("Locking slots with exception of: {0}", openSlot), this);
    if (openSlot < 0) {
        m_SlotsEnabled.reset();
        return;
    }
    // Sized from the present slots, so it has to be called once they exist; a slot added later
    // would count as closed.
    m_SlotsEnabled = std::vector<bool>(m_Ingredients.size(), false);
    if (openSlot < static_cast<int>(m_Ingredients.size()))
        (*m_SlotsEnabled)[openSlot] = true;
}

}  // namespace grumm

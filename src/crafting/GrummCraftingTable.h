#pragma once

#include "crafting/CraftingDisplayBase.h"
#include "presentation/audio/AudioPoolClip.h"

namespace engine {
class ParticleSystem;
}

namespace grumm {

class AnimationManager;

// The animated 3D bench of the crafting screen. Minerals are dropped onto its slots; its craft plays the working
// animation and then starts the craft, or, when they make no recipe, destroys one of each and pays a little in coins.
// While a craft is under way it shows that craft's minerals and works.
class GrummCraftingTable : public CraftingDisplayBase {
    TYPE(GrummCraftingTable, CraftingDisplayBase);

public:
    using PendingPtr = Quillwort::Crafting::CraftingManager::PendingPtr;
    ENUM(TableState, Idle, Intro, Crafting, Collect);

    bool IsAttempting() const { return m_AttemptRoutine.IsRunning(); }
    TableState CurrentState() const { return m_CurrentState; }

    // Places the dragged tile's mineral on the slot under the pointer. False when it may not go there.
    bool AttemptDrop(const Ref<CraftableTileBase>& inventoryTile);
    void PlaceIngredient(const Ref<CraftableTileBase>& inventoryTile, int slot);
    // Starts the sequence that ends in a craft or a failure, and answers false.
    bool AttemptCraft(bool clearDisplay) override;
    // Shows a craft that is under way.
    void SetCraftInProgress(const PendingPtr& craft);
    // Once the bench is active, plays the crafted reward's arrival, and then calls back.
    void PlayCollection(const Ref<Quillwort::Crafting::CraftingRecipe>& recipe, const Callback<>& onComplete);
    void ClearDisplay() override;

    // Empty unless that slot is a 2D tile.
    Ref<CraftableTileBase> GetDropTarget(int slot) const;
    // Leaves only that slot open, or every one for -1.
    void SetTutorialSlotsLocked(int openSlot);
    void SetIngredientRemovalEnabled(bool enabled) { m_EnableIngredientRemoval = enabled; }

private:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnIngredientTileClicked(const Ref<CraftableTileBase>& tile) override;

    void _SetTableState(TableState state);
    void SetParticles(bool on);
    void StartWorkingSounds();
    void StopWorkingSounds();
    bool IsSlotEnabled(int slot) const;
    Routine TwitchRoutine();
    Routine AttemptSequence();
    Routine CollectionSequence(Ref<Quillwort::Crafting::CraftingRecipe> recipe, Callback<> onComplete);
    // Back to full size after the collection shrank them.
    void RestoreSlotSizes();
    void ConfirmCraft();
    void CancelCraft();
    void FailCraft();
    void PayConsolation();
    void OnStarArrived();
    void LockTabs(bool locked);

    Ref<Transform> m_CraftedAnchor;
    float m_CollectTime = 1;
    Ref<AnimationManager> m_AnimManager;
    Vec2 m_TwitchRange{0, 0};
    std::vector<Ref<ParticleSystem>> m_CollectionParticles;
    std::vector<Ref<ParticleSystem>> m_CraftingParticles;
    std::vector<Ref<SceneObject>> m_Shutters;
    AudioPoolClip m_CraftingAudio;
    AudioPoolClip m_CraftingAudio2;
    AudioPoolClip m_CraftingFailedAudio;
    AudioPoolClip m_CraftingCollectAudio;
    AudioPoolClip m_CurrencyAudio;
    AudioPoolClip m_IngredientDropAudio;

    Ref<SceneObject> m_RewardObject;
    bool m_Initialized = false;
    RoutineHandle m_TwitchRoutine;
    RoutineHandle m_AttemptRoutine;
    bool m_TabsLocked = false;
    std::optional<std::vector<bool>> m_SlotsEnabled;
    bool m_EnableIngredientRemoval = true;
    int m_StarWorth = 0;
    TableState m_CurrentState = TableState::Idle;
};

}  // namespace grumm

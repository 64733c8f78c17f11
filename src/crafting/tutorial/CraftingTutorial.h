#pragma once

#include "base/SingletonComponent.h"
#include "crafting/library/Craftable.h"
#include "ui/framework/WidgetTypes.h"

namespace Quillwort::Crafting {
class CraftingRecipe;
}

namespace grumm {

class FancyLabel;
class GrummCraftableTile;
class GrummCraftingTable;
class GrummInventoryDisplay;
class TweenPositionTransformAnchor;

// Walks a first-time player through one whole craft on the bench: a welcome, a free ingredient, a drag onto the bench,
// the craft button, the wait and the collection. It moves from stage to stage on named messages from the bench, its
// page, the drag tiles and its own highlights; meanwhile the workshop asks it what the player may do. The way home
// stays open at every stage. The stage reached is never saved: an unfinished tutorial starts again from the first, with
// no craft under way. Its completion is saved as soon as its craft is collected.
class CraftingTutorial : public SingletonComponent<CraftingTutorial> {
    TYPE(CraftingTutorial, SingletonComponent<CraftingTutorial>);

public:
    ENUM(StageType, IntroPopup, GiveIngredients, PlaceIngredients, ButtonHighlight, WaitForCraft, CompleteRecipe);

    struct TutorialStage {
        RECORD(TutorialStage);

        StageType Type = StageType::IntroPopup;
        std::string PromptMessage;  // a text id; empty for none
        std::string CompleteOnMessage;
        float PreStageDelay = 0;
        Ref<Quillwort::Crafting::Craftable> Craftable;
        int GiveCount = 0;
        float DelayBetweenGive = 0;
        int PlacementIndex = 0;  // a slot of the bench
        std::string Recipe;      // a recipe's identifier
        Ref<SceneObject> BlackoutHighlightTarget;
        bool ButtonStartsRun = false;
        bool ShowTapToContinue = false;
        bool HideOriginalOnComplete = false;
    };

    static constexpr std::string_view GIVE_COMPLETE_MESSAGE = "GiveComplete";

    // False until the setting says otherwise.
    bool TutorialComplete();
    void SetTutorialComplete(bool complete);
    bool TutorialStarted() { return TutorialComplete() || m_CurrentStage > 0; }
    int CurrentStage() const { return m_CurrentStage; }
    const std::vector<TutorialStage>& Stages() const { return m_TutorialStages; }

    // Prepares the tutorial if need be, and starts the current stage.
    void StartNextStage();
    void ProcessMessage(std::string_view message);
    void CraftButtonPressed();
    // The one craftable that the bench takes now, if it takes only one.
    Ref<Quillwort::Crafting::Craftable> GetCurrentRequiredType();
    bool CanDrag();
    // Back to the start, and everything that the tutorial gave taken back.
    void ResetTutorial();
    // The tutorial's craft was taken from the bench. From then on it counts as done for every later game, even one
    // started before this visit's last pointers were followed.
    void CraftCollected();
    // The workshop was closed in the middle. Until the craft has been collected the tutorial goes on from the same
    // stage at the next visit; after that only pointers to the tabs are left, and it is complete.
    void WorkshopClosed();

    void _ButtonHighlightContinue();
    void _OnTileDragStarted(const Ref<GrummCraftableTile>& tile);
    void _CenterOnRandom();

private:
    // The workshop's bench and its strip of minerals, when the workshop is open.
    static Ref<GrummCraftingTable> Bench();
    static Ref<GrummInventoryDisplay> Strip();
    struct AnchorHelper {
        Ref<Transform> TargetObject;
        Ref<Transform> TargetAnchor;
        bool Complete = false;
    };
    using AnchorHelperPtr = std::shared_ptr<AnchorHelper>;

    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;

    void LoadData();
    void OnCloudDataDownloaded();
    void ResetData(bool toCloud);
    void Initialise();
    std::vector<TutorialStage> ExpandStages() const;
    void ValidateStage(size_t index, const TutorialStage& stage) const;
    void AppendRecipeStages(const TutorialStage& authored, std::vector<TutorialStage>& stages);
    void _PrepareTutorial();
    void RestorePassedStages();
    Routine RestorePlacement(TutorialStage stage);
    void BeginStage(const TutorialStage& stage);
    void CompleteStage();
    void CompleteTutorial();
    // Gives the workshop back as it is without the tutorial.
    void ReleaseWorkshop();
    bool HasCollectedCraft() const;
    void GoHome();
    Routine StartStageAfter(float delay);
    Routine Give(Ref<Quillwort::Crafting::Craftable> craftable, int count, float delay);

    Ref<SceneObject> ShowHighlight(const Ref<SceneObject>& target, bool withPrompt, bool tapToContinue, bool startsRun);
    void HideHighlight();
    void ShowFinger(const Ref<SceneObject>& origin);
    void HideFinger();
    Ref<SceneObject> CopyOver(const Ref<SceneObject>& original);
    Routine FollowAnchor(AnchorHelperPtr helper);
    void KillAnchorHelpers();
    void ShowPrompt(std::string_view textId);
    void LockSlotsButPlacement();

    std::vector<TutorialStage> m_TutorialStages;
    std::vector<Ref<SceneObject>> m_HideOnTutorialStart;
    Ref<FancyLabel> m_PromptLabel;
    Ref<SceneObject> m_HighlightRoot;
    Ref<Transform> m_HighlightAnchor;
    Ref<SceneObject> m_TapLabel;
    // The workshop's way home: a copy of it is kept usable above the fade.
    Ref<SceneObject> m_HomeButton;
    Ref<SceneObject> m_ResetButton;
    int m_TutorialCraftTime = 10;
    Ref<Sprite> m_SlidingFinger;
    Ref<TweenPositionTransformAnchor> m_SlidingFingerHelper;  // starts the finger's slide on the tile
    Curve m_ButtonHighlightBounce;

    bool m_Started = false;
    std::optional<bool> m_TutorialComplete;
    int m_CurrentStage = 0;
    bool m_CraftCollected = false;
    int m_PreTutorialDuration = 0;
    Ref<Quillwort::Crafting::CraftingRecipe> m_RecipeToRestore;
    std::vector<Ref<Quillwort::Crafting::Craftable>> m_PreFillers;
    bool m_Initialized = false;
    std::vector<AnchorHelperPtr> m_AnchorHelpers;
};

}  // namespace grumm

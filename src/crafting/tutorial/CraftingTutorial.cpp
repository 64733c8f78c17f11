// The crafting tutorial's description, its saved completion, and the stage list that its recipe stage expands into.

#include "crafting/tutorial/CraftingTutorial.h"

#include "crafting/GrummCraftingManager.h"
#include "kits/widgets/display/Sprite.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "ui/widgets/FancyLabel.h"
#include "ui/widgets/tweens/PositionDrivers.h"

namespace grumm {
namespace {

using Quillwort::Crafting::CraftingRecipe;
using StageType = CraftingTutorial::StageType;
using TutorialStage = CraftingTutorial::TutorialStage;

// Drops every space, inner ones included: "Two Words" becomes "TwoWords". Other white space such
// as tabs is kept.
std::string WithoutBlanks(std::string_view text)
{
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

}  // namespace

DESCRIBE(CraftingTutorial::TutorialStage)
{
    FIELD(Type);
    FIELD(PromptMessage);
    FIELD(CompleteOnMessage);
    FIELD(PreStageDelay);
    FIELD(Craftable);
    FIELD(GiveCount);
    FIELD(DelayBetweenGive);
    FIELD(PlacementIndex);
    // The authored data spells this key in lower case, unlike the other fields, so it is named
    // explicitly.
    NAMED_FIELD(Recipe, "recipe");
    FIELD(BlackoutHighlightTarget);
    FIELD(ButtonStartsRun);
    FIELD(ShowTapToContinue);
    FIELD(HideOriginalOnComplete);
}

DESCRIBE(CraftingTutorial)
{
    FIELD(m_TutorialStages);
    FIELD(m_HideOnTutorialStart);
    FIELD(m_PromptLabel);
    FIELD(m_HighlightRoot);
    FIELD(m_HighlightAnchor);
    FIELD(m_TapLabel);
    FIELD(m_HomeButton);
    FIELD(m_ResetButton);
    FIELD(m_TutorialCraftTime);
    FIELD(m_SlidingFinger);
    FIELD(m_SlidingFingerHelper);
    FIELD(m_ButtonHighlightBounce);
    METHOD(StartNextStage);
    METHOD(ResetTutorial);
    METHOD(_ButtonHighlightContinue);
    METHOD(_CenterOnRandom);
}

// The data.

void CraftingTutorial::OnCreated()
{
    Super::OnCreated();
    User& user = *User::Instance();
    // Both keys are registered at creation, ahead of the first frame's reads and writes of the
    // saved completion.
    user.AddCloudKeyValidation(keys::kCraftingTutorialComplete);
    user.AddCloudKeyValidation(keys::kCraftingTutorialProgress);
}

void CraftingTutorial::OnFirstFrame()
{
    User& user = *User::Instance();
    user.OnCloudDataDownloaded.Subscribe(this, &CraftingTutorial::OnCloudDataDownloaded);
    LoadData();
    // A completion that this device has but the cloud document lacks is set again to its own
    // value. The plain Set is the one that reaches the cloud, so the other devices learn of it
    // too.
    if (user.Has(keys::kCraftingTutorialComplete) && !user.IsInCloudDocument(keys::kCraftingTutorialComplete))
        user.Set(keys::kCraftingTutorialComplete, user.Get(keys::kCraftingTutorialComplete));
}

void CraftingTutorial::LoadData()
{
    // The device's own start may write to the cloud, unlike a reset that answers a download.
    ResetData(true);
}

// The emptied list stays on this device: written to the cloud, it would wipe the craft of the device that is in the
// middle of the tutorial, and send every other device a change that no player made.
void CraftingTutorial::OnCloudDataDownloaded()
{
    ResetData(false);
}

void CraftingTutorial::ResetData(bool toCloud)
{
    // The cached answer is dropped first, so the check below reads the saved value afresh,
    // including one that has just been downloaded.
    m_TutorialComplete.reset();
    m_Started = false;
    m_CurrentStage = 0;
    m_CraftCollected = false;
    // Past the tutorial, the pending crafts are the player's own and must survive, so only an
    // unfinished tutorial goes on to empty them.
    if (TutorialComplete())
        return;
    User& user = *User::Instance();
    const std::string none = "[]";
    if (toCloud)
        user.Set(GrummCraftingManager::kPendingCraftables, none);
    else
        user.SetOnDevice(GrummCraftingManager::kPendingCraftables, none);
    // The manager reads the list again only after it has been overwritten; in the other order it
    // would go on with the old crafts.
    GrummCraftingManager::Instance()->ReloadPendingCraftables();
}

bool CraftingTutorial::TutorialComplete()
{
    // The saved value is read once and then kept. An unset cache means "not read yet", which is
    // different from false.
    if (!m_TutorialComplete)
        m_TutorialComplete = User::Instance()->Get(keys::kCraftingTutorialComplete);
    return *m_TutorialComplete;
}

void CraftingTutorial::SetTutorialComplete(bool complete)
{
    // Cache and saved value change together, so TutorialComplete gives the new answer without
    // another read.
    m_TutorialComplete = complete;
    User::Instance()->Set(keys::kCraftingTutorialComplete, complete);
}

void CraftingTutorial::OnActivated()
{
    if (m_ResetButton)
        m_ResetButton->SetActive(false);
}

void CraftingTutorial::OnDeactivated()
{
    // The anchor's helpers are stopped along with the highlight, so nothing goes on moving it
    // while the tutorial is off.
    KillAnchorHelpers();
    HideHighlight();
}

// The stage list.

// Once a game: the expanded list holds no recipe stage to expand again, and the recipe's own time is kept.
void CraftingTutorial::Initialise()
{
    if (m_Initialized)
        return;
    KillAnchorHelpers();
    // The new list is built in full before it replaces the old one, because ExpandStages is still
    // walking the old one until it returns.
    m_TutorialStages = ExpandStages();
    m_Initialized = true;
}

std::vector<TutorialStage> CraftingTutorial::ExpandStages() const
{
    std::vector<TutorialStage> stages;
    for (size_t i = 0; i < m_TutorialStages.size(); ++i) {
        const TutorialStage& stage = m_TutorialStages[i];
        // The index in a logged fault is the position in the authored list, not in the longer
        // expanded one.
        ValidateStage(i, stage);
        // A recipe stage is replaced in place and the order of the rest is kept. Three authored
        // stages with a valid recipe in the middle become six: one, the recipe's four, and one.
        // The cast is needed because the expansion also records the recipe's details in members.
        if (stage.Type == StageType::CompleteRecipe)
            const_cast<CraftingTutorial*>(this)->AppendRecipeStages(stage, stages);
        else
            stages.push_back(stage);
    }
    return stages;
}

void CraftingTutorial::ValidateStage(size_t index, const TutorialStage& stage) const
{
    // Faults are only logged. The stage goes into the list all the same, and one stage can log
    // several.
    const std::string prefix = Format("Tutorial Stage {0}({1}: ", index, EnumName(stage.Type));
    const auto fault = [&](std::string_view text) { Log::Error(prefix + std::string(text), this); };
    if (stage.CompleteOnMessage.empty())
        fault("Missing CompleteOnMessage value.");
    if (stage.Type == StageType::GiveIngredients && !stage.Craftable)
        fault("Craftable must be defined.");
    if (stage.Type == StageType::GiveIngredients && stage.GiveCount <= 0)
        fault("GiveCount must be positive non-zero value.");
    if (stage.Type == StageType::PlaceIngredients && !stage.Craftable)
        fault("Craftable must be defined.");
    if (stage.Type == StageType::ButtonHighlight && !stage.BlackoutHighlightTarget)
        fault("BlackoutHighlightTarget must be defined.");
}

// The last ingredient is given and placed by the player; the others lie on the bench already.
void CraftingTutorial::AppendRecipeStages(const TutorialStage& authored, std::vector<TutorialStage>& stages)
{
    const auto found = GrummCraftingManager::Instance()->Recipes()->FindRecipeByName(authored.Recipe);
    const Ref<CraftingRecipe> recipe = found ? found->Recipe : nullptr;
    // An empty ingredient list is caught together with an unknown name, since back() on an empty
    // list is undefined.
    if (recipe && !recipe->Ingredients.empty()) {
        m_RecipeToRestore = recipe;
        // The real time is saved before the tutorial's time overwrites it. This changes the shared
        // recipe itself, not a copy, so the saved pair is what allows it to be put back.
        m_PreTutorialDuration = recipe->CraftingTimeSeconds;
        recipe->CraftingTimeSeconds = m_TutorialCraftTime;
        m_PreFillers.clear();
        // Written as i + 1 < size, the loop stops short of the last ingredient without subtracting
        // from an unsigned size. Three ingredients put 0 and 1 on the bench and leave index 2 for
        // the player, which is also the PlacementIndex below.
        for (size_t i = 0; i + 1 < recipe->Ingredients.size(); ++i)
            m_PreFillers.push_back(recipe->Ingredients[i].Type);
        const Ref<Quillwort::Crafting::Craftable> last = recipe->Ingredients.back().Type;
        // Designated initialisers must follow the order in which TutorialStage declares its
        // members, and those left out keep their defaults.
        stages.push_back({.Type = StageType::GiveIngredients,
                          .PromptMessage = "Crafting_Tutorial_FreeIngredients",
                          .CompleteOnMessage = std::string(GIVE_COMPLETE_MESSAGE),
                          .Craftable = last,
                          .GiveCount = 1,
                          .DelayBetweenGive = authored.DelayBetweenGive});
        // The same craftable that was just given is the one asked for here, so the player has
        // exactly what this stage needs.
        stages.push_back({.Type = StageType::PlaceIngredients,
                          .PromptMessage = "Crafting_Tutorial_DragIngredients",
                          .CompleteOnMessage = "IngredientPlaced",
                          .Craftable = last,
                          .PlacementIndex = int(recipe->Ingredients.size()) - 1});
    } else {
        Log::Error("Recipe must be a valid recipe name.", this);
    }
    // The press of the craft button and the wait are added whether or not the recipe was usable.
    stages.push_back({.Type = StageType::ButtonHighlight,
                      .CompleteOnMessage = "CraftStarted",
                      .BlackoutHighlightTarget = authored.BlackoutHighlightTarget,
                      .HideOriginalOnComplete = true});
    // The message carries the recipe's name without spaces, so a recipe called "Two Words" is
    // waited for as "CraftComplete_TwoWords". Whatever reports the craft must build the name the
    // same way, or the stage never ends.
    stages.push_back(
        {.Type = StageType::WaitForCraft, .CompleteOnMessage = "CraftComplete_" + WithoutBlanks(authored.Recipe)});
    if (!recipe)
        stages.push_back(authored);
}

}  // namespace grumm

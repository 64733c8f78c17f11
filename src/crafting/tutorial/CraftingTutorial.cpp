#include "crafting/tutorial/CraftingTutorial.h"

#include "base/scene/Generic.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/GrummInventoryDisplay.h"
#include "crafting/screens/CraftingPage.h"
#include "crafting/tiles/DragAndDropCraftableTile.h"
#include "crafting/tiles/GrummCraftableTile.h"
#include "engine/math/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/pickups/crafted/CraftedPickupHudTutorial.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/framework/ScreenFade.h"
#include "ui/screens/MainMenuScreen.h"
#include "ui/screens/Message.h"
#include "ui/screens/UI.h"
#include "ui/widgets/FancyLabel.h"

namespace grumm {
namespace {

using Quillwort::Crafting::CraftingRecipe;
using StageType = CraftingTutorial::StageType;
using TutorialStage = CraftingTutorial::TutorialStage;

// The tutorial's drop always lands here, and the tutorial keeps every other slot of the bench locked.
constexpr int kTutorialSlot = 4;
constexpr float kHighlightPulse = 1;
constexpr Vec2 kTapAnywhere{2000, 2000};
constexpr int kPlacementRestoreFrames = 5;

std::string WithoutBlanks(std::string_view text)
{
    std::string result(text);
    std::erase(result, ' ');
    return result;
}

Ref<GrummCraftingTable> Bench()
{
    const Ref<CraftingPage> page = CraftingPage::Instance();
    return page ? page->CraftingDisplay() : nullptr;
}

Ref<GrummInventoryDisplay> Strip()
{
    const Ref<CraftingPage> page = CraftingPage::Instance();
    return page ? page->InventoryDisplay() : nullptr;
}

bool IsCraftPending()
{
    return GrummCraftingManager::Instance()->NextPending() != nullptr;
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
    FIELD(Recipe);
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
    user.AddCloudKeyValidation({std::string(kCompleteKey), CloudPref::DataType::Boolean});
    user.AddCloudKeyValidation({std::string(kProgressKey), CloudPref::DataType::Int32});
}

void CraftingTutorial::OnFirstFrame()
{
    User& user = *User::Instance();
    user.OnCloudDataDownloaded.Subscribe(this, &CraftingTutorial::LoadData);
    LoadData();
    if (user.HasKey(kCompleteKey) && !user.IsKeyInCloudDocument(kCompleteKey))
        user.SetSettingCloud(kCompleteKey, user.GetBool(kCompleteKey));
}

void CraftingTutorial::LoadData()
{
    m_TutorialComplete.reset();
    m_Started = false;
    m_CurrentStage = 0;
    if (TutorialComplete())
        return;
    User::Instance()->SetSettingCloud(GrummCraftingManager::PENDING_KEY, std::string("[]"));
    GrummCraftingManager::Instance()->ReloadPendingCraftables();
}

bool CraftingTutorial::TutorialComplete()
{
    if (!m_TutorialComplete)
        m_TutorialComplete = User::Instance()->GetBool(kCompleteKey);
    return *m_TutorialComplete;
}

void CraftingTutorial::SetTutorialComplete(bool complete)
{
    m_TutorialComplete = complete;
    User::Instance()->SetSettingCloud(kCompleteKey, complete);
}

void CraftingTutorial::OnActivated()
{
    if (m_ResetButton)
        m_ResetButton->SetActive(false);
}

void CraftingTutorial::OnDeactivated()
{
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
    m_TutorialStages = ExpandStages();
    m_Initialized = true;
}

std::vector<TutorialStage> CraftingTutorial::ExpandStages() const
{
    std::vector<TutorialStage> stages;
    for (size_t i = 0; i < m_TutorialStages.size(); ++i) {
        const TutorialStage& stage = m_TutorialStages[i];
        ValidateStage(i, stage);
        if (stage.Type == StageType::CompleteRecipe)
            const_cast<CraftingTutorial*>(this)->AppendRecipeStages(stage, stages);
        else
            stages.push_back(stage);
    }
    return stages;
}

void CraftingTutorial::ValidateStage(size_t index, const TutorialStage& stage) const
{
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
    if (recipe && !recipe->Ingredients.empty()) {
        m_RecipeToRestore = recipe;
        m_PreTutorialDuration = recipe->CraftingTimeSeconds;
        recipe->CraftingTimeSeconds = m_TutorialCraftTime;
        m_PreFillers.clear();
        for (size_t i = 0; i + 1 < recipe->Ingredients.size(); ++i)
            m_PreFillers.push_back(recipe->Ingredients[i].Type);
        const Ref<Quillwort::Crafting::Craftable> last = recipe->Ingredients.back().Type;
        stages.push_back({.Type = StageType::GiveIngredients,
                          .PromptMessage = "Crafting_Tutorial_FreeIngredients",
                          .CompleteOnMessage = std::string(GIVE_COMPLETE_MESSAGE),
                          .Craftable = last,
                          .GiveCount = 1,
                          .DelayBetweenGive = authored.DelayBetweenGive});
        stages.push_back({.Type = StageType::PlaceIngredients,
                          .PromptMessage = "Crafting_Tutorial_DragIngredients",
                          .CompleteOnMessage = "IngredientPlaced",
                          .Craftable = last,
                          .PlacementIndex = int(recipe->Ingredients.size()) - 1});
    } else {
        Log::Error("Recipe must be a valid recipe name.", this);
    }
    stages.push_back({.Type = StageType::ButtonHighlight,
                      .CompleteOnMessage = "CraftStarted",
                      .BlackoutHighlightTarget = authored.BlackoutHighlightTarget,
                      .HideOriginalOnComplete = true});
    stages.push_back(
        {.Type = StageType::WaitForCraft, .CompleteOnMessage = "CraftComplete_" + WithoutBlanks(authored.Recipe)});
    if (!recipe)
        stages.push_back(authored);
}

// Preparing and starting.

void CraftingTutorial::_PrepareTutorial()
{
    if (m_Started || TutorialComplete())
        return;
    Initialise();
    const Ref<GrummCraftingTable> bench = Bench();
    const Ref<GrummInventoryDisplay> strip = Strip();
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    if (!IsCraftPending()) {
        for (const Ref<Quillwort::Crafting::Craftable>& filler : m_PreFillers) {
            if (manager.GetCraftableInventoryCount(filler) <= 0)
                manager.AddCraftableInventory(filler, 1);
            if (bench)
                bench->AddIngredient(filler, 1, -1);
        }
    }
    if (strip)
        strip->SetScrollingLocked(true);
    if (bench)
        bench->SetTutorialSlotsLocked(kTutorialSlot);
    for (const Ref<SceneObject>& object : m_HideOnTutorialStart)
        if (object)
            object->SetActive(false);
    RestorePassedStages();
    m_Started = true;
}

void CraftingTutorial::RestorePassedStages()
{
    for (int i = 0; i < m_CurrentStage && i < std::ssize(m_TutorialStages); ++i) {
        const TutorialStage& stage = m_TutorialStages[i];
        if (stage.Type == StageType::ButtonHighlight && stage.BlackoutHighlightTarget)
            stage.BlackoutHighlightTarget->SetActive(!stage.HideOriginalOnComplete);
        else if (stage.Type == StageType::PlaceIngredients)
            StartRoutine(RestorePlacement(stage));
        else if (stage.Type == StageType::GiveIngredients) {
            if (const Ref<GrummInventoryDisplay> strip = Strip())
                strip->CenterOnCraftable(stage.Craftable, {});
            if (const Ref<GrummCraftingTable> bench = Bench())
                bench->SetTutorialSlotsLocked(stage.PlacementIndex);
        }
    }
}

Routine CraftingTutorial::RestorePlacement(TutorialStage stage)
{
    for (int i = 0; i < kPlacementRestoreFrames; ++i)
        co_yield Wait::Frame();
    const Ref<GrummCraftingTable> bench = Bench();
    if (!bench)
        co_return;
    if (!IsCraftPending())
        bench->AddIngredient(stage.Craftable, 1, stage.PlacementIndex);
    bench->SetIngredientRemovalEnabled(false);
    bench->SetTutorialSlotsLocked(stage.PlacementIndex + 1);
}

void CraftingTutorial::StartNextStage()
{
    _PrepareTutorial();
    if (m_CurrentStage >= std::ssize(m_TutorialStages))
        return;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    Log::Info(Format("Starting tutorial stage {0} of type {1}", m_CurrentStage, EnumName(stage.Type)));
    ShowPrompt(stage.PromptMessage);
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->SetIngredientRemovalEnabled(false);
    BeginStage(stage);
}

void CraftingTutorial::BeginStage(const TutorialStage& stage)
{
    switch (stage.Type) {
    case StageType::IntroPopup:
        Message::Instance()->DisplaySimpleMessage(
            Localise("Crafting"),
            Format("{0}\n\n{1}", Localise("Crafting_Tutorial_Welcome1"), Localise("Crafting_Tutorial_Welcome2")),
            Callback<>(this, [this] { ProcessMessage("PopupDismissed"); }));
        break;
    case StageType::GiveIngredients:
        StartRoutine(Give(stage.Craftable, stage.GiveCount, stage.DelayBetweenGive));
        break;
    case StageType::PlaceIngredients: {
        GrummDragDropCraftableTile::AddOnTileDragStarted({this, &CraftingTutorial::_OnTileDragStarted});
        const Ref<GrummInventoryDisplay> strip = Strip();
        const Ref<GrummCraftableTile> tile = strip ? strip->GetTile(stage.Craftable) : nullptr;
        if (tile)
            ShowFinger(ShowHighlight(tile->GetObject(), !stage.PromptMessage.empty(), false, false));
        if (const Ref<GrummCraftingTable> bench = Bench())
            bench->SetTutorialSlotsLocked(stage.PlacementIndex);
        break;
    }
    case StageType::ButtonHighlight:
        ShowHighlight(stage.BlackoutHighlightTarget, !stage.PromptMessage.empty(), stage.ShowTapToContinue,
                      stage.ButtonStartsRun);
        break;
    case StageType::WaitForCraft:
    case StageType::CompleteRecipe: break;
    }
}

void CraftingTutorial::ShowPrompt(std::string_view textId)
{
    if (!m_PromptLabel)
        return;
    if (textId.empty()) {
        m_PromptLabel->HideImmediate();
        return;
    }
    m_PromptLabel->GetObject().SetActive(true);
    m_PromptLabel->Show(Localise(textId), 0);
}

// Messages.

void CraftingTutorial::ProcessMessage(std::string_view message)
{
    LockSlotsButPlacement();
    if (message == "CraftCancelled") {
        StartNextStage();
        return;
    }
    if (m_CurrentStage < std::ssize(m_TutorialStages) && message == m_TutorialStages[m_CurrentStage].CompleteOnMessage)
        CompleteStage();
}

void CraftingTutorial::LockSlotsButPlacement()
{
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->SetTutorialSlotsLocked(kTutorialSlot);
}

void CraftingTutorial::CompleteStage()
{
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    HideHighlight();
    HideFinger();
    if (stage.Type == StageType::ButtonHighlight && stage.BlackoutHighlightTarget)
        stage.BlackoutHighlightTarget->SetActive(!stage.HideOriginalOnComplete);
    ++m_CurrentStage;
    GrummCraftingManager::LogCraftingEventWithParameters("Crafting Tutorial",
                                                         {{"Stage", std::to_string(m_CurrentStage)}}, true);
    if (m_CurrentStage >= std::ssize(m_TutorialStages)) {
        CompleteTutorial();
        return;
    }
    if (const float delay = m_TutorialStages[m_CurrentStage].PreStageDelay; delay > 0)
        StartRoutine(StartStageAfter(delay));
    else
        StartNextStage();
}

Routine CraftingTutorial::StartStageAfter(float delay)
{
    co_yield Wait::Seconds(delay);
    StartNextStage();
}

void CraftingTutorial::CompleteTutorial()
{
    SetTutorialComplete(true);
    m_CurrentStage = int(m_TutorialStages.size());
    if (const Ref<GrummCraftingTable> bench = Bench()) {
        bench->SetTutorialSlotsLocked(-1);
        bench->SetIngredientRemovalEnabled(true);
    }
    const Ref<GrummInventoryDisplay> strip = Strip();
    if (strip)
        strip->SetScrollingLocked(false);
    GrummDragDropCraftableTile::RemoveOnTileDragStarted({this, &CraftingTutorial::_OnTileDragStarted});
    ShowPrompt({});
    for (const Ref<SceneObject>& object : m_HideOnTutorialStart)
        if (object)
            object->SetActive(true);
    if (strip)
        strip->Refresh();
    if (m_RecipeToRestore)
        m_RecipeToRestore->CraftingTimeSeconds = m_PreTutorialDuration;
    if (const Ref<CraftedPickupHudTutorial> hud = CraftedPickupHudTutorial::Instance())
        hud->SetShowTutorialNextRun(true);
    GrummCraftingManager::LogCraftingEvent("Crafting Tutorial Completed", true);
}

// What the rest of the workshop asks.

void CraftingTutorial::CraftButtonPressed()
{
    if (m_CurrentStage >= std::ssize(m_TutorialStages))
        return;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    if (stage.Type != StageType::ButtonHighlight)
        return;
    if (stage.HideOriginalOnComplete && stage.BlackoutHighlightTarget)
        stage.BlackoutHighlightTarget->SetActive(false);
    HideHighlight();
}

Ref<Quillwort::Crafting::Craftable> CraftingTutorial::GetCurrentRequiredType()
{
    if (TutorialComplete() || m_CurrentStage >= std::ssize(m_TutorialStages))
        return nullptr;
    const TutorialStage& stage = m_TutorialStages[m_CurrentStage];
    return stage.Type == StageType::PlaceIngredients ? stage.Craftable : nullptr;
}

bool CraftingTutorial::CanDrag()
{
    return TutorialComplete() || (m_CurrentStage < std::ssize(m_TutorialStages) &&
                                  m_TutorialStages[m_CurrentStage].Type == StageType::PlaceIngredients);
}

void CraftingTutorial::_OnTileDragStarted(const Ref<GrummCraftableTile>&)
{
    HideHighlight();
}

void CraftingTutorial::ResetTutorial()
{
    m_CurrentStage = 0;
    SetTutorialComplete(false);
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    while (const auto pending = manager.NextPending())
        manager.CancelPendingCraftable(pending);
    for (const Ref<Quillwort::Crafting::Craftable>& reward : manager.AllRewards())
        manager.RemoveCraftableInventory(reward, manager.GetCraftableInventoryCount(reward));
    m_Started = false;
    if (const Ref<GrummCraftingTable> bench = Bench())
        bench->ClearDisplay();
    if (const Ref<CraftingPage> page = CraftingPage::Instance())
        page->HideMenu();
}

void CraftingTutorial::_CenterOnRandom()
{
    const auto& ingredients = GrummCraftingManager::Instance()->AllIngredients();
    const Ref<GrummInventoryDisplay> strip = Strip();
    if (!ingredients.empty() && strip)
        strip->CenterOnCraftable(ingredients[Random::Range(0, int(ingredients.size()))], {});
}

void CraftingTutorial::_ButtonHighlightContinue()
{
    Log::Warning("_ButtonHighlightContinue() called.", this);
    const bool startsRun =
        m_CurrentStage < std::ssize(m_TutorialStages) && m_TutorialStages[m_CurrentStage].ButtonStartsRun;
    ProcessMessage("HighlightComplete");
    if (!startsRun)
        return;
    CraftingPage::Instance()->HideMenu();
    MainMenuScreen::Instance()->Callback_StartGame();
    UI::Instance()->m_MainFade->FadeScreen(false, Color::White(), {}, 0, 0.5f);
}

// The give routine.

Routine CraftingTutorial::Give(Ref<Quillwort::Crafting::Craftable> craftable, int count, float delay)
{
    GrummCraftingManager& manager = *GrummCraftingManager::Instance();
    int remaining = count - manager.GetCraftableInventoryCount(craftable);
    if (remaining <= 0) {
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            strip->CenterOnCraftable(craftable, {});
        co_yield Wait::Seconds(delay);
    }
    while (remaining > 0) {
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            strip->CenterOnCraftable(craftable, {});
        co_yield Wait::Seconds(delay);
        manager.AddCraftableInventory(craftable, 1);
        if (const Ref<GrummInventoryDisplay> strip = Strip())
            if (const Ref<GrummCraftableTile> tile = strip->GetTile(craftable))
                tile->Bounce(true);
        --remaining;
    }
    co_yield Wait::Seconds(delay);
    ProcessMessage(GIVE_COMPLETE_MESSAGE);
}

// The fade, its highlighted copies and the finger.

Ref<SceneObject> CraftingTutorial::CopyOver(const Ref<SceneObject>& original)
{
    const Ref<Transform> source = original->GetTransform();
    const Ref<SceneObject> copy = Instantiate(original, m_HighlightAnchor);
    const Ref<Transform> placed = copy->GetTransform();
    placed->SetPosition(source->Position());
    placed->SetLocalScale(source->LocalScale());
    Generic::ForceLayer(copy, m_HighlightAnchor->GetObject().Layer());
    copy->SetActive(true);
    const auto helper = std::make_shared<AnchorHelper>(AnchorHelper{.TargetObject = placed, .TargetAnchor = source});
    m_AnchorHelpers.push_back(helper);
    StartRoutine(FollowAnchor(helper));
    return copy;
}

Routine CraftingTutorial::FollowAnchor(AnchorHelperPtr helper)
{
    while (!helper->Complete) {
        if (!helper->TargetObject || !helper->TargetAnchor) {
            helper->Complete = true;
            break;
        }
        helper->TargetObject->SetPosition(helper->TargetAnchor->Position());
        co_yield Wait::Frame();
    }
}

void CraftingTutorial::KillAnchorHelpers()
{
    for (const AnchorHelperPtr& helper : m_AnchorHelpers)
        helper->Complete = true;
    m_AnchorHelpers.clear();
}

Ref<SceneObject> CraftingTutorial::ShowHighlight(const Ref<SceneObject>& target, bool withPrompt, bool tapToContinue,
                                                 bool startsRun)
{
    if (!target || !m_HighlightAnchor)
        return nullptr;
    const Ref<SceneObject> copy = CopyOver(target);
    if (const Ref<Transform> pulse = copy->GetTransform().Find("ScaleAnchor")) {
        const Ref<TweenScale> tween = pulse->GetObject().AddComponent<TweenScale>();
        tween->SetFrom(kOne);
        tween->SetTo(Vec3(1.2f));
        tween->SetStyle(Tween::Style::PingPong);
        tween->SetCurve(m_ButtonHighlightBounce);
        tween->SetDuration(kHighlightPulse);
        tween->PlayForward();
    }
    if (withPrompt && m_PromptLabel) {
        CopyOver(m_PromptLabel->GetObject());
        m_PromptLabel->GetObject().SetActive(false);
    }
    if (m_TapLabel)
        m_TapLabel->SetActive(tapToContinue);
    if (tapToContinue || startsRun) {
        if (const Ref<Button> button = copy->GetComponentInChildren<Button>())
            button->OnClicked().Set(this, &CraftingTutorial::_ButtonHighlightContinue);
        if (!startsRun)
            if (const Ref<BoxCollider2D> box = copy->GetComponentInChildren<BoxCollider2D>())
                box->SetSize(kTapAnywhere);
    }
    if (m_HighlightRoot)
        m_HighlightRoot->SetActive(true);
    return copy;
}

void CraftingTutorial::HideHighlight()
{
    KillAnchorHelpers();
    Generic::DestroyChildren(m_HighlightAnchor);
    if (m_HighlightRoot)
        m_HighlightRoot->SetActive(false);
    if (m_TapLabel)
        m_TapLabel->SetActive(false);
}

void CraftingTutorial::ShowFinger(const Ref<SceneObject>& origin)
{
    if (!m_SlidingFinger || !origin)
        return;
    m_SlidingFinger->GetObject().SetActive(true);
    if (m_SlidingFingerHelper)
        m_SlidingFingerHelper->SetPosition(origin->GetTransform().Position());
    for (const Ref<Tween>& tween : m_SlidingFinger->GetComponentsInChildren<Tween>())
        tween->Replay();
}

void CraftingTutorial::HideFinger()
{
    if (m_SlidingFinger)
        m_SlidingFinger->GetObject().SetActive(false);
}

}  // namespace grumm

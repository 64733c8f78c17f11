/*
 * Holds the tutorial's saved progress, its widget references and its subscriptions. Progress is a
 * pair of indices, tutorial and step, that is read from the profile on the first frame and written
 * back by the two setters. While the object is active, every enabled panel is passed to
 * CheckActivePage, which decides whether the current step starts. Events carry the indices of the
 * moment, so they are sent before the indices change.
 */
#include "metagame/tutorial/PurchaseTutorial.h"

#include "base/scene/TransformExtensions.h"
#include "engine/core/Strings.h"
#include "game/GameController.h"
#include "kits/widgets/core/Panel.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/metrics/MetricsManager.h"
#include "ui/framework/UIBase.h"

namespace grumm {

DESCRIBE(TutorialUIRef)
{
    FIELD(highlightedObject);
    FIELD(highlightedObjectName);
    FIELD(highlightedObjectParent);
}

DESCRIBE(TutorialStep)
{
    FIELD(panel);
    FIELD(highlightedObjectRef);
    FIELD(buttonRef);
    FIELD(priceLabelRef);
    FIELD(stepStartCallback);
    FIELD(tutorialStepManualOverrideCallback);
    FIELD(stepCompleteCallback);
    FIELD(purchasesAreFree);
    FIELD(instantSkip);
    FIELD(buttonText);
    FIELD(ignorePause);
    FIELD(tapLocation);
    FIELD(panelToDisplay);
}

DESCRIBE(Tutorial)
{
    FIELD(tutorialIsValid);
    FIELD(Steps);
}

DESCRIBE(PurchaseTutorial)
{
    FIELD(blackoutOverlay);
    FIELD(tapInstruction);
    FIELD(Tutorials);
    METHOD(NextStep);
    // This method and SetupPageTutorial are also started and cancelled by name through delayed
    // calls, so a rename has to reach those strings too.
    METHOD(SetupTutorialUI);
    METHOD(SetupPageTutorial);
    METHOD(ResetTutorial);
    METHOD(WaitASecondBeforeShow);
    METHOD(EmptyStepTapped);
    METHOD(ScrollToItem);
    METHOD(scrollToItemDone);
    METHOD(checkUpgradeTutorialCanContinue);
    METHOD(checkClothingTutorialCanContinue);
}

DESCRIBE(PurchaseTutorialBackBlocker) {}

DESCRIBE(PurchaseTutorialIdentifier)
{
    FIELD(IdentifierName);
}

// References
// -----------------------------------------------------------------------------------------------------------

Ref<SceneObject> TutorialUIRef::ResolveObject(const Ref<Transform>& parent)
{
    // Returns the object when one is set or was found earlier. With neither an object nor a name
    // the result is null, and nothing is logged.
    if (highlightedObject || highlightedObjectName.empty())
        return highlightedObject;
    SetFallbackParent(parent);
    const Ref<Transform> found =
        highlightedObjectParent
            ? Transform_FindInChildren::FindInChildren(highlightedObjectParent, highlightedObjectName)
            : Ref<Transform>();
    if (found) {
        highlightedObject = found->GetObject();
        return highlightedObject;
    }
    Log::Error(Format("[PurchaseTutorial] Unable to find object {0} in parent {1}", ToString(),
                      highlightedObjectParent ? highlightedObjectParent->GetObject().Name() : std::string("null")));
    return {};
}

void TutorialUIRef::SetFallbackParent(const Ref<Transform>& parent)
{
    // The first fallback stays for good: a later call with another parent does not move the
    // search.
    if (!highlightedObjectParent)
        highlightedObjectParent = parent;
}

std::string TutorialUIRef::ToString() const
{
    if (!highlightedObjectName.empty())
        return highlightedObjectName;
    return highlightedObject ? highlightedObject->Name() : "No name or object set";
}

// Progress
// ----------------------------------------------------------------------------------------------------------------

void PurchaseTutorial::SetCurrentTutorial(int index)
{
    // Nothing checks the range here. An index past the last tutorial is a normal value and means
    // that none is left, so readers must test it before indexing.
    currentTutorial = index;
    User::Instance()->Set(keys::kPurchaseTutorial, index);
}

void PurchaseTutorial::SetCurrentStep(int index)
{
    currentStep = index;
    User::Instance()->Set(keys::kPurchaseTutorialStep, index);
}

void PurchaseTutorial::SendEvent(std::string_view name) const
{
    MetricsManager::LogEventWithParameters("Purchase_Tutorial", {{"event", std::string(name)},
                                                                 {"Tutorial", std::to_string(currentTutorial)},
                                                                 {"Step", std::to_string(currentStep)}});
}

bool PurchaseTutorial::IsPurchaseFree() const
{
    if (currentTutorial < 0 || currentTutorial >= int(Tutorials.size()))
        return false;
    const std::vector<TutorialStep>& steps = Tutorials[size_t(currentTutorial)].Steps;
    if (currentStep < 0 || currentStep >= int(steps.size()))
        return false;
    // The step before counts as well, because a tap on the copied button can advance the step
    // before the shop's own action runs. If step 2 is free, its purchase may be checked while the
    // current step is already 3, and steps[2] still makes it free.
    return steps[size_t(currentStep)].purchasesAreFree ||
           (currentStep >= 1 && steps[size_t(currentStep - 1)].purchasesAreFree);
}

void PurchaseTutorial::ResetTutorial()
{
    SendEvent("Tutorial Reset");
    SetCurrentStep(0);
    SetCurrentTutorial(0);
}

// Life
// --------------------------------------------------------------------------------------------------------------------

void PurchaseTutorial::OnCreated()
{
    Super::OnCreated();
}

void PurchaseTutorial::OnFirstFrame()
{
    currentStep = User::Instance()->Get(keys::kPurchaseTutorialStep);
    currentTutorial = User::Instance()->Get(keys::kPurchaseTutorial);
    // A saved step other than 0 means that the last session ended inside a tutorial. That tutorial
    // is given up rather than resumed: tutorial 1 at step 2 becomes tutorial 2 at step 0. The
    // event goes first, to report where the player left.
    if (currentStep != 0) {
        SendEvent("Game Quit During Tutorial");
        SetCurrentTutorial(currentTutorial + 1);
        SetCurrentStep(0);
    }
    if (const Ref<GameController> game = GameController::Instance()) {
        // Removing the handler before adding it keeps a single subscription.
        game->PauseCallback.Unsubscribe(this, &PurchaseTutorial::OnGamePaused);
        game->PauseCallback.Subscribe(this, &PurchaseTutorial::OnGamePaused);
    }
}

void PurchaseTutorial::OnActivated()
{
    if (const Ref<UIBase> ui = UIBase::Instance()) {
        // Paired with OnDeactivated: switching the object off, as happens after the last tutorial,
        // also ends the panel checks.
        ui->OnPanelEnabled.Subscribe(this, &PurchaseTutorial::CheckActivePage);
        ui->OnPanelDisabled.Subscribe(this, &PurchaseTutorial::OnPanelDisabled);
    }
}

void PurchaseTutorial::OnDeactivated()
{
    Super::OnDeactivated();
    if (const Ref<UIBase> ui = UIBase::Instance()) {
        ui->OnPanelEnabled.Unsubscribe(this, &PurchaseTutorial::CheckActivePage);
        ui->OnPanelDisabled.Unsubscribe(this, &PurchaseTutorial::OnPanelDisabled);
    }
}

}  // namespace grumm

// The purchase tutorial's steps, from finding their page to the next step, and the steps' own callbacks.

#include "metagame/tutorial/PurchaseTutorial.h"

#include "base/DelayedCalls.h"
#include "engine/core/Strings.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "kits/widgets/scroll/ScrollView.h"
#include "kits/widgets/scroll/SpringMover.h"
#include "profile/settings/SettingKeys.h"
#include "profile/user/User.h"
#include "services/localisation/LocalisationManager.h"
#include "store/StoreManager.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIUtil.h"

namespace grumm {

namespace {

constexpr std::string_view kSetupCall = "SetupPageTutorial";

bool Contains(std::span<const std::string> names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

// The centring component on the first child of a scroll view.
Ref<CenterOnChild> FirstChildCentring(const ScrollView& view)
{
    // A view without children gives an empty reference, as Child(0) would not exist.
    return view.GetTransform().ChildCount() ? view.GetTransform().Child(0).GetComponent<CenterOnChild>()
                                            : Ref<CenterOnChild>();
}

}  // namespace

bool PurchaseTutorial::Matches(const Ref<Panel>& panel, const TutorialStep& step) const
{
    // A missing panel on either side never matches, not even another missing one.
    if (!panel || !step.panel)
        return false;
    const std::string& shown = panel->Name();
    const std::string& wanted = step.panel->Name();
    // Panels of one group stand for each other: a step that wants "Shop Window" also starts when
    // "Shop Menu" is enabled. Panels outside both groups must be the very same object.
    return panel == step.panel || (Contains(characterMenus, shown) && Contains(characterMenus, wanted)) ||
           (Contains(shopMenus, shown) && Contains(shopMenus, wanted));
}

void PurchaseTutorial::CheckActivePage(const Ref<Panel>& panel)
{
    Log::Info(Format("[PurchaseTutorial] CheckActivePage Tutorial {0} Step {1}", currentTutorial, currentStep));
    if (currentTutorial < 0 || currentTutorial >= int(Tutorials.size()))
        return;
    Tutorial& tutorial = Tutorials[size_t(currentTutorial)];
    // A step that is already activated is left alone, so further panels enabled during it do not
    // set it up twice.
    if (currentStep < 0 || currentStep >= int(tutorial.Steps.size()) || GetCurrentStep().stepActivated)
        return;
    TutorialStep& step = GetCurrentStep();
    Log::Info(Format("[PurchaseTutorial] CheckActivePage pPanel={0} looking for {1}", panel ? panel->Name() : "null",
                     step.panel ? step.panel->Name() : "null"));
    if (!Matches(panel, step))
        return;
    if (tutorial.tutorialIsValid) {
        // The check is taken out of the tutorial before it runs, so the repeated call below cannot
        // reach it again and recurse without end. It may finish the tutorial and change the
        // indices, which is why everything is looked up afresh and this call returns.
        const BoundCall valid = std::exchange(tutorial.tutorialIsValid, {});
        valid();
        CheckActivePage(panel);
        return;
    }
    if (currentStep == 0)
        SendEvent("Tutorial Started");
    // Marked before the delayed set-up, so a second panel enabled in the meantime does not
    // schedule another.
    step.stepActivated = true;
    InvokeFrameQW(this, kSetupCall, 2);
}

void PurchaseTutorial::SetupPageTutorial()
{
    Log::Info("[PurchaseTutorial] SetupPageTutorial");
    TutorialStep& step = GetCurrentStep();
    // A skipped step still passes through NextStep, so progress is saved and the following step is
    // checked as usual.
    if (step.instantSkip) {
        NextStep();
        return;
    }
    // A start callback takes the place of SetupTutorialUI and has to bring the step up itself, as
    // WaitASecondBeforeShow does by calling it later.
    if (step.stepStartCallback)
        step.stepStartCallback();
    else
        SetupTutorialUI();
    if (step.panelToDisplay)
        step.panelToDisplay->SetActive(true);
}

void PurchaseTutorial::SetupTutorialUI()
{
    Log::Info("[PurchaseTutorial] SetupTutorialUI");
    if (blackoutOverlay)
        blackoutOverlay->SetActive(true);
    TutorialStep& step = GetCurrentStep();
    const Ref<Transform> root = step.panel ? step.panel->GetTransform() : Ref<Transform>();
    // The step's panel is only the fallback parent; a reference with a parent of its own is
    // searched there.
    original = step.highlightedObjectRef.ResolveObject(root);
    if (!original) {
        Log::Error("[PurchaseTutorial] Unable to find object " + step.highlightedObjectRef.ToString());
        return;
    }
    if (tapInstruction)
        tapInstruction->GetObject().SetActive(true);
    clone = Instantiate(original, GetTransform());
    std::string name = clone->Name();
    // The copy takes back the original's plain name: "Buy(Clone)" becomes "Buy", the suffix being
    // 7 characters long.
    if (const size_t at = name.find("(Clone)"); at != std::string::npos)
        name.erase(at, 7);
    clone->SetName(name);
    UIUtil::SetLayerRecursive(clone, GetObject().Layer());
    Transform& copy = clone->GetTransform();
    copy.SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
    // The copy hangs under this screen instead of the original's parent, so position and rotation
    // are matched in world space.
    copy.SetPositionAndRotation(original->GetTransform().Position(), original->GetTransform().Rotation());
    copy.SetLocalScale(original->GetTransform().LocalScale());

    std::vector<Ref<Button>> originals;
    for (const Ref<Button>& each : original->GetComponentsInChildren<Button>())
        originals.push_back(each);
    const std::vector<Ref<Button>> copies = clone->GetComponentsInChildren<Button>(Inactive::Include);
    // Originals and copies are paired by index. A copy without a partner gets an empty reference,
    // and WireButton then gives it only the step's own action.
    const auto pairOf = [&](size_t i) { return i < originals.size() ? originals[i] : Ref<Button>(); };
    // The copy is the fallback parent, so a button given by name alone is found in the copy and
    // not in the original.
    const Ref<SceneObject> stepButton = step.buttonRef.ResolveObject(copy);
    button = stepButton ? stepButton->GetComponentInChildren<Button>(Inactive::Include) : Ref<Button>();
    for (size_t i = 0; i < copies.size(); ++i) {
        // Every copied button loses its actions, and only wired ones get new ones. If the step
        // names a button, that one alone responds. If it names none, all are wired, and the last
        // ends up in the button field: of three, the hand points at the third.
        copies[i]->OnClicked().Clear();
        if (!stepButton)
            button = copies[i];
        if (copies[i] == button)
            WireButton(copies[i], pairOf(i));
    }
    if (button)
        PositionTapInstruction();
    else if (tapInstruction)
        tapInstruction->GetObject().SetActive(false);
    EnableClone();

    // Searched in the copy by default, so the replacement text goes with the copy and leaves the
    // original label as it was.
    const Ref<SceneObject> price = step.priceLabelRef.ResolveObject(copy);
    const Ref<Label> label = price ? price->GetComponentInChildren<Label>(Inactive::Include) : Ref<Label>();
    if (label && !step.buttonText.empty()) {
        label->SetText(Localise(step.buttonText));
        label->GetObject().SetActive(true);
    }
}

// The step ends first, then the original button's own actions run.
void PurchaseTutorial::WireButton(const Ref<Button>& copyButton, const Ref<Button>& paired)
{
    const TutorialStep& step = GetCurrentStep();
    // A completion callback replaces NextStep, so it must move the tutorial on itself.
    if (step.stepCompleteCallback)
        copyButton->OnClicked().Add(step.stepCompleteCallback);
    else
        copyButton->OnClicked().Add(this, &PurchaseTutorial::NextStep);
    // These run after the step has advanced, which is why IsPurchaseFree also looks at the step
    // before.
    if (paired) {
        for (const BoundCall& call : paired->OnClicked().BoundCalls())
            copyButton->OnClicked().Add(call);
    }
}

void PurchaseTutorial::PositionTapInstruction()
{
    const Ref<Widget> widget = button ? button->GetComponentInChildren<Widget>(Inactive::Include) : Ref<Widget>();
    if (!widget || !tapInstruction)
        return;
    const int w = widget->Width();
    const int h = widget->Height();
    const Transform& hint = tapInstruction->GetTransform();
    // The widget's position is brought into the hint's own space, because the offsets below are
    // applied to the hint's children.
    const Vec3 at = hint.InverseTransformPoint(widget->GetTransform().Position());
    using Location = TutorialStep::ETapLocation;
    const Location location = GetCurrentStep().tapLocation;
    Vec2 offset{0};
    float turn = 0;
    Sprite::Flip flip = Sprite::Flip::None;
    switch (location) {
    // Offsets scale with the widget, in whole-number division. For a widget of 200 by 80, Above
    // gives (-50, 60) with the hand turned by 180 degrees, and Right gives (150, -40).
    case Location::Above: offset = {-float(w / 4), float(3 * h / 4)}, turn = 180; break;
    case Location::Below: offset = {float(w / 2), -float(h / 2)}; break;
    case Location::Right: offset = {float(3 * w / 4), -float(h / 2)}; break;
    case Location::Left: offset = {-float(w / 4), -float(h / 2)}, flip = Sprite::Flip::Horizontal; break;
    case Location::Center: break;
    }
    // The children move while the hint itself stays put, so the position computed above remains
    // valid for each of them.
    for (int i = 0; i < hint.ChildCount(); ++i) {
        Transform* child = &hint.Child(i);
        child->SetLocalPosition(at + Vec3(offset, 0));
        child->SetLocalEulerAngles({0, 0, turn});
        if (const Ref<Sprite> sprite = child->GetComponent<Sprite>())
            sprite->SetFlip(flip);
    }
}

void PurchaseTutorial::EnableClone()
{
    // Without a button to tap there is nothing to point at, so the hand stays hidden. Both the
    // copy and the original must be set when this is called.
    if (tapInstruction)
        tapInstruction->GetObject().SetActive(bool(button));
    clone->SetActive(true);
    original->SetActive(false);
}

// Undoes EnableClone and tolerates a missing copy or original. The copy is only hidden here; the
// caller destroys it.
void PurchaseTutorial::EnableOriginal()
{
    if (tapInstruction)
        tapInstruction->GetObject().SetActive(false);
    if (clone)
        clone->SetActive(false);
    if (original)
        original->SetActive(true);
}

void PurchaseTutorial::OnFrame()
{
    if (currentTutorial < 0 || currentTutorial >= int(Tutorials.size()) ||
        currentStep >= int(Tutorials[size_t(currentTutorial)].Steps.size()) || !GetCurrentStep().stepActivated)
        return;
    TutorialStep& step = GetCurrentStep();
    // This runs every frame of an active step and may end it, dropping the copy. The test for the
    // copy therefore has to come after it.
    if (step.tutorialStepManualOverrideCallback)
        step.tutorialStepManualOverrideCallback();
    if (!clone || !original)
        return;
    Transform& copy = clone->GetTransform();
    // The hidden original can still be moved by its parents, for instance by scrolling, so the
    // copy follows it each frame and the hand follows the copy.
    copy.SetPositionAndRotation(original->GetTransform().Position(), original->GetTransform().Rotation());
    copy.SetLocalScale(original->GetTransform().LocalScale());
    PositionTapInstruction();
}

void PurchaseTutorial::NextStep()
{
    Log::Info("[PurchaseTutorial] NextStep");
    // A set-up still waiting would otherwise run against the step that comes next.
    CancelInvokeQW(this, kSetupCall);
    if (tapInstruction)
        tapInstruction->GetObject().SetActive(false);
    // Switches off the centring that ScrollToItem may have enabled. It needs the original, so it
    // comes before the references are cleared.
    if (original) {
        if (const Ref<ScrollView> view = original->GetComponentInParents<ScrollView>())
            if (const Ref<CenterOnChild> centre = FirstChildCentring(*view))
                centre->SetEnabled(false);
    }
    if (clone) {
        EnableOriginal();
        Destroy(clone);
        clone = {};
        original = {};
    }
    // Taken before the index changes, so the panel that is hidden belongs to the step just
    // finished.
    TutorialStep& step = GetCurrentStep();
    if (step.panelToDisplay)
        step.panelToDisplay->SetActive(false);
    SetCurrentStep(currentStep + 1);
    if (currentStep < int(Tutorials[size_t(currentTutorial)].Steps.size())) {
        // The next step's panel may be open already, in which case no enabling would announce it,
        // so the top panel is checked at once. The dimming stays on between steps.
        CheckActivePage(UIBase::Instance()->GetTopPanel());
        return;
    }
    if (blackoutOverlay)
        blackoutOverlay->SetActive(false);
    MoveToNextTutorialStep();
}

void PurchaseTutorial::MoveToNextTutorialStep()
{
    // Sent first, so that it names the tutorial just finished. With two tutorials, finishing
    // number 1 gives index 2, which is past the end, and the object switches off.
    SendEvent("Tutorial Complete");
    SetCurrentTutorial(currentTutorial + 1);
    SetCurrentStep(0);
    if (currentTutorial >= int(Tutorials.size()))
        GetObject().SetActive(false);
}

// A purchase ends the tour from within a step: its set-up may still be pending, and its copy may stand in for the
// widget. Both go with the tour, so the widget shows again and no set-up runs on a step that is no longer current.
void PurchaseTutorial::FinishWithoutSteps()
{
    CancelInvokeQW(this, kSetupCall);
    // Covers the delayed call that WaitASecondBeforeShow makes, which goes under another name than
    // the usual set-up.
    CancelInvokeQW(this, "SetupTutorialUI");
    if (clone) {
        EnableOriginal();
        Destroy(clone);
        clone = {};
        original = {};
    }
    // GetCurrentStep does not check its indices, so they are tested first, and this must happen
    // before the move to the next tutorial.
    if (HasCurrentStep())
        if (const Ref<SceneObject>& shown = GetCurrentStep().panelToDisplay)
            shown->SetActive(false);
    if (blackoutOverlay)
        blackoutOverlay->SetActive(false);
    if (tapInstruction)
        tapInstruction->GetObject().SetActive(false);
    MoveToNextTutorialStep();
}

// The steps' own callbacks
// ----------------------------------------------------------------------------------------------

void PurchaseTutorial::WaitASecondBeforeShow()
{
    InvokeQW(this, "SetupTutorialUI", 0.7f);
}

void PurchaseTutorial::EmptyStepTapped()
{
    Log::Info("[PurchaseTutorial] EmptyStepTapped");
    TutorialStep& step = GetCurrentStep();
    // Moves on only when the step's widget cannot be found. While it exists, the tap has no
    // effect.
    if (!step.highlightedObjectRef.ResolveObject(step.panel ? step.panel->GetTransform() : Ref<Transform>()))
        NextStep();
}

void PurchaseTutorial::ScrollToItem()
{
    // Before the copy is made, the original is still empty, and the step's reference is used as it
    // stands. It is not searched by name here, so an unresolved one scrolls nothing.
    const Ref<SceneObject> target = original ? original : GetCurrentStep().highlightedObjectRef.highlightedObject;
    const Ref<ScrollView> view = target ? target->GetComponentInParents<ScrollView>() : Ref<ScrollView>();
    if (!view)
        return;
    if (const Ref<SpringMover> spring = view->GetComponent<SpringMover>())
        spring->SetEnabled(true);
    if (const Ref<CenterOnChild> centre = FirstChildCentring(*view)) {
        centre->SetEnabled(true);
        centre->CenterOn(target->GetTransform());
    }
}

void PurchaseTutorial::checkUpgradeTutorialCanContinue()
{
    // Any level other than 0 means that the upgrade was bought already, so there is nothing left
    // to teach.
    if (User::Instance()->Get(keys::kUpgradeLevel("Rocket")) != 0)
        FinishWithoutSteps();
}

void PurchaseTutorial::checkClothingTutorialCanContinue()
{
    const Ref<StoreManager> store = StoreManager::Instance();
    const StoreItemPtr board = StoreManager::GetStoreItem("Skateboard_Upgrade_1", store->GetStoreFront("Skateboard"));
    const StoreItemPtr hat = StoreManager::GetStoreItem("Headgear_Normal", store->GetStoreFront("Headgear"));
    User& user = *User::Instance();
    // One of the two purchases is enough to end the tutorial. An item that the store does not
    // return is passed over.
    if ((board && user.CheckPurchase(board->ItemId)) || (hat && user.CheckPurchase(hat->ItemId)))
        FinishWithoutSteps();
}

Vec2 PurchaseTutorial::GetTapBounds() const
{
    Vec2 bounds{0};
    if (!tapInstruction)
        return bounds;
    for (const Ref<Widget>& widget : tapInstruction->GetComponentsInChildren<Widget>(Inactive::Include))
        bounds = glm::max(bounds, widget->Size());
    return bounds;
}

}  // namespace grumm

#pragma once

#include "ui/framework/UISingletonScreen.h"

#include <array>

namespace grumm {

// A widget that a tutorial step names: by object, or by name under a parent.
struct TutorialUIRef {
    RECORD(TutorialUIRef);

    TutorialUIRef() = default;
    explicit TutorialUIRef(Ref<SceneObject> object) : highlightedObject(std::move(object)) {}
    TutorialUIRef(std::string name, Ref<Transform> parent)
        : highlightedObjectName(std::move(name)), highlightedObjectParent(std::move(parent))
    {
    }

    // Searches the first descendant of that name, under its own parent or else the given one, and keeps it. A miss is
    // logged.
    Ref<SceneObject> ResolveObject(const Ref<Transform>& parent);
    void SetFallbackParent(const Ref<Transform>& parent);
    std::string ToString() const;

    Ref<SceneObject> highlightedObject;
    std::string highlightedObjectName;
    Ref<Transform> highlightedObjectParent;
};

// One step: when its panel is shown, the screen dims, a copy of one widget is lifted above the dimming with a pointing
// hand, and tapping the copy's button moves on.
struct TutorialStep {
    RECORD(TutorialStep);
    ENUM(ETapLocation, Above = 0, Below = 1, Right = 2, Left = 3, Center = 4);

    Ref<Panel> panel;
    TutorialUIRef highlightedObjectRef;
    TutorialUIRef buttonRef;
    TutorialUIRef priceLabelRef;
    BoundCall stepStartCallback;
    BoundCall tutorialStepManualOverrideCallback;
    BoundCall stepCompleteCallback;
    bool purchasesAreFree = false;
    bool instantSkip = false;
    std::string buttonText;
    bool stepActivated = false;
    bool ignorePause = false;
    ETapLocation tapLocation = ETapLocation::Above;
    Ref<SceneObject> panelToDisplay;
};

struct Tutorial {
    RECORD(Tutorial);

    BoundCall tutorialIsValid;  // runs once, at the first panel check that matches
    std::vector<TutorialStep> Steps;
};

// Guides the player through the shop and the wardrobe, step by step, on whatever tutorials the scene holds. Progress is
// saved after every change. Two queries give fixed answers, so the rest of the game treats the tutorial as done.
class PurchaseTutorial : public UISingletonScreen<PurchaseTutorial> {
    TYPE(PurchaseTutorial, UISingletonScreen<PurchaseTutorial>);

public:
    // The shop's guided tour has no steps: the scene authors no tutorials, so the rest of the game is told that the
    // tour is over and that none runs, and the shop hides nothing for it.
    static bool IsTutorialComplete() { return true; }
    static bool IsTutorialActive() { return false; }

    // Never shown as a screen nor put on the stack: a step rises by itself when its panel is enabled.
    void ShowMenu() override {}
    void HideMenu() override { GetObject().SetActive(false); }

    bool HasCurrentStep() const
    {
        return currentTutorial >= 0 && currentTutorial < int(Tutorials.size()) && currentStep >= 0 &&
               currentStep < int(Tutorials[size_t(currentTutorial)].Steps.size());
    }
    TutorialStep& GetCurrentStep() { return Tutorials[size_t(currentTutorial)].Steps[size_t(currentStep)]; }
    void NextStep();
    void SetupTutorialUI();
    bool IsPurchaseFree() const;
    void ResetTutorial();

    // For the steps' own callbacks.
    void WaitASecondBeforeShow();
    void EmptyStepTapped();
    void ScrollToItem();
    void scrollToItemDone() {}
    void checkUpgradeTutorialCanContinue();
    void checkClothingTutorialCanContinue();
    Vec2 GetTapBounds() const;

    int CurrentTutorial() const { return currentTutorial; }
    int CurrentStep() const { return currentStep; }
    void SetCurrentTutorial(int index);
    void SetCurrentStep(int index);
    const Ref<SceneObject>& Clone() const { return clone; }
    const Ref<SceneObject>& BlackoutOverlay() const { return blackoutOverlay; }

    void CheckActivePage(const Ref<Panel>& panel);

    Ref<SceneObject> blackoutOverlay;
    Ref<Panel> tapInstruction;
    std::vector<Tutorial> Tutorials;

private:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnFrame() override;

    void OnPanelDisabled(const Ref<Panel>&) {}
    void OnGamePaused(bool) {}
    void SendEvent(std::string_view name) const;
    bool Matches(const Ref<Panel>& panel, const TutorialStep& step) const;
    void SetupPageTutorial();
    void WireButton(const Ref<Button>& copyButton, const Ref<Button>& original);
    void PositionTapInstruction();
    void EnableClone();
    void EnableOriginal();
    void MoveToNextTutorialStep();
    void FinishWithoutSteps();

    int currentTutorial = 3;
    int currentStep = 0;
    Ref<SceneObject> original;
    Ref<SceneObject> clone;
    Ref<Button> button;
    std::array<std::string, 9> characterMenus{"CharacterHeader",       "CharacterScreenLeft",   "CharacterScreenRight",
                                              "CharacterScreenTop",    "CharacterScreenBottom", "Outfit InfoWindow",
                                              "Skateboard InfoWindow", "Accessory InfoWindow",  "MenuButtons"};
    std::array<std::string, 3> shopMenus{"Shop Window", "Shop", "Shop Menu"};
};

// Switches the back key off while it is enabled.
class PurchaseTutorialBackBlocker : public Component {
    TYPE(PurchaseTutorialBackBlocker, Component);

private:
    void OnActivated() override;
    void OnDeactivated() override;
};

// Marks an object for the tutorial's data.
class PurchaseTutorialIdentifier : public Component {
    TYPE(PurchaseTutorialIdentifier, Component);

public:
    std::string IdentifierName;
};

}  // namespace grumm

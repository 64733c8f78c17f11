#pragma once

#include "crafting/library/Craftable.h"
#include "presentation/audio/AudioPoolClip.h"
#include "store/StoreManagerBase.h"
#include "ui/framework/UISingletonScreen.h"

#include <deque>

namespace grumm {

// Opens a bought pack of ingredients on the stage, one stack a tap: the model turns over the mystery box, with its
// name and count. The first comes by itself after a short wait; OK shows with the last.
class MineralRevealPopup : public UISingletonScreen<MineralRevealPopup> {
    TYPE(MineralRevealPopup, UISingletonScreen<MineralRevealPopup>);

public:
    using Stacks = std::vector<Quillwort::Crafting::CraftableInstance>;

    std::string_view ScreenName() const override { return GetObject().Name(); }
    void Initialise(const StoreItem& item, const Stacks& stacks);
    void Initialise(const Stacks& stacks, std::string_view packageSprite, std::string_view packageName);
    // Has no stacks to show.
    bool IsEmpty() const { return m_QueuedCraftables.empty(); }
    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;
    void OnTapPressed();
    void OnOkayPressed() { HideMenu(); }

private:
    void RevealNext();
    void RestartAnimation(const Ref<SceneObject>& object);
    Ref<SceneObject> MysteryBoxRoot() const;
    void DestroyModel();

    float m_ModelScale = 2;
    Vec3 m_ModelInitialRotation{0, 180, 0};
    Vec3 m_ModelRotationSpeed{0};
    Vec2 m_CutsceneCameraFocalPosition{0, 80};
    float m_InitialRevealDelay = 1;
    Ref<Label> m_MineralTitle;
    Ref<Label> m_MineralQuantity;
    Ref<Sprite> m_PackageSprite;
    Ref<SceneObject> m_TapButton;
    Ref<SceneObject> m_OkayButton;
    AudioPoolClip m_DefaultOpenAudio;
    Ref<SceneObject> m_ActiveIngredientRoot;
    std::optional<float> m_DepthBeforeShow;
    Ref<SceneObject> m_HiddenBench;  // put away while the reveal stands where it would be seen  // of the cutscene
                                     // camera, given back when the reveal hides
    std::deque<Quillwort::Crafting::CraftableInstance> m_QueuedCraftables;
};

}  // namespace grumm

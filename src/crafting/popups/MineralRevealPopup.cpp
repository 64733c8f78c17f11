/*
 * Reveals a queue of craftable stacks one at a time as spinning 3D models before the cutscene
 * camera. Initialise fills the queue and must come before ShowMenu, which borrows the camera,
 * hides the bench and schedules the first reveal. After that each tap takes the next stack off the
 * queue, and the last one swaps the tap button for the okay button. HideMenu gives back the camera
 * depth and the bench.
 */
#include "crafting/popups/MineralRevealPopup.h"

#include "base/DelayedCalls.h"
#include "base/behaviours/Movers.h"
#include "base/scene/Generic.h"
#include "crafting/GrummCraftingManager.h"
#include "crafting/GrummCraftingTable.h"
#include "crafting/screens/CraftingPage.h"
#include "engine/render/Camera.h"
#include "game/hero/GrummController.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "store/StoreItemExtensions.h"
#include "ui/screens/UI.h"

namespace grumm {
namespace {

// The delayed reveal is started and cancelled under this name. It has to match the method
// described below, so renaming one means renaming the other.
constexpr std::string_view kRevealCall = "OnTapPressed";
constexpr int kCutsceneCameraDepth = 15;

}  // namespace

DESCRIBE(MineralRevealPopup)
{
    FIELD(m_ModelScale);
    FIELD(m_ModelInitialRotation);
    FIELD(m_ModelRotationSpeed);
    FIELD(m_CutsceneCameraFocalPosition);
    FIELD(m_InitialRevealDelay);
    FIELD(m_MineralTitle);
    FIELD(m_MineralQuantity);
    FIELD(m_PackageSprite);
    FIELD(m_TapButton);
    FIELD(m_OkayButton);
    FIELD(m_DefaultOpenAudio);
    METHOD(OnTapPressed);
    METHOD(OnOkayPressed);
}

void MineralRevealPopup::Initialise(const StoreItem& item, const Stacks& stacks)
{
    Initialise(stacks, StoreItemExtensions::GetSpriteName(item), item.Name);
}

void MineralRevealPopup::Initialise(const Stacks& stacks, std::string_view packageSprite, std::string_view)
{
    if (m_PackageSprite)
        UI::Instance()->SetSprite(m_PackageSprite, packageSprite);
    // The new stacks replace whatever an earlier showing left in the queue.
    m_QueuedCraftables.assign(stacks.begin(), stacks.end());
}

Ref<SceneObject> MineralRevealPopup::MysteryBoxRoot() const
{
    const Ref<GrummController> hero = GrummController::Instance();
    return hero ? hero->m_CutsceneMysteryBox : nullptr;
}

void MineralRevealPopup::ShowMenu()
{
    Super::ShowMenu();
    UI::Instance()->SetMainCameraGO(false);
    CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.StopCutscene();
    cutscenes.SetCutsceneCameraSceneObject(true);
    // Saved only once, so a second ShowMenu before a hide does not record the pop-up's own depth
    // as the one to restore.
    if (!m_DepthBeforeShow)
        m_DepthBeforeShow = cutscenes.CutsceneCamera()->Depth();
    cutscenes.CutsceneCamera()->SetDepth(kCutsceneCameraDepth);
    // The bench hangs in front of the same camera, and would hide the mineral and the pop-up's words.
    const Ref<CraftingPage> page = CraftingPage::Instance();
    if (const Ref<GrummCraftingTable> bench = page ? page->CraftingDisplay() : nullptr;
        bench && bench->GetObject().IsActiveSelf()) {
        // Only a bench that was showing is remembered, so HideMenu does not turn on one that was
        // already off.
        m_HiddenBench = &bench->GetObject();
        m_HiddenBench->SetActive(false);
    }
    cutscenes.SetCameraCenterFlocalPosition(m_CutsceneCameraFocalPosition);
    for (const Ref<SceneObject>& hidden : {m_OkayButton, m_TapButton})
        if (hidden)
            hidden->SetActive(false);
    if (m_MineralQuantity)
        m_MineralQuantity->GetObject().SetActive(false);
    if (m_MineralTitle)
        m_MineralTitle->GetObject().SetActive(false);
    if (m_PackageSprite)
        m_PackageSprite->GetObject().SetActive(true);
    // With nothing to reveal there is nothing to tap for.
    if (m_QueuedCraftables.empty()) {
        if (m_OkayButton)
            m_OkayButton->SetActive(true);
        return;
    }
    InvokeQW(*this, kRevealCall, m_InitialRevealDelay);
}

void MineralRevealPopup::HideMenu()
{
    // Closed during the delay, the pop-up would otherwise still reveal a stack after it was gone.
    CancelInvokeQW(*this, kRevealCall);
    UI::Instance()->SetMainCameraGO(true);
    // The page beneath, the bench's above all, draws its 3D under its pop-ups again.
    if (m_DepthBeforeShow)
        CutsceneManager::Instance()->CutsceneCamera()->SetDepth(*std::exchange(m_DepthBeforeShow, std::nullopt));
    if (const Ref<SceneObject> box = MysteryBoxRoot())
        box->SetActive(false);
    DestroyModel();
    if (const Ref<SceneObject> bench = std::exchange(m_HiddenBench, nullptr)) {
        bench->SetActive(true);
        const Ref<GrummCraftingManager> manager = GrummCraftingManager::Instance();
        // A craft still pending is handed to the bench again once the bench is active.
        if (const auto pending = manager ? manager->NextPending() : nullptr)
            bench->GetComponent<GrummCraftingTable>()->SetCraftInProgress(pending);
    }
    Super::HideMenu();
}

void MineralRevealPopup::BackButton()
{
    if (m_TapButton && m_TapButton->IsActiveSelf())
        OnTapPressed();
    // During the opening delay both buttons are off, so the back key does nothing unless there is
    // no okay button at all.
    if (!m_OkayButton || m_OkayButton->IsActiveSelf())
        HideMenu();
}

void MineralRevealPopup::RestartAnimation(const Ref<SceneObject>& object)
{
    if (!object)
        return;
    // Switching it off and on replays what starts on activation, and leaves it showing even if it
    // was hidden before.
    object->SetActive(false);
    object->SetActive(true);
}

void MineralRevealPopup::OnTapPressed()
{
    // The delayed call and a tap both lead here, so a waiting call is cancelled to keep it from
    // taking a second stack.
    CancelInvokeQW(*this, kRevealCall);
    if (m_QueuedCraftables.empty())
        return;
    if (m_TapButton)
        m_TapButton->SetActive(true);
    RestartAnimation(MysteryBoxRoot());
    if (m_MineralQuantity)
        RestartAnimation(m_MineralQuantity->GetObject());
    if (m_MineralTitle)
        RestartAnimation(m_MineralTitle->GetObject());
    if (m_PackageSprite)
        RestartAnimation(m_PackageSprite->GetObject());
    RevealNext();
    if (m_DefaultOpenAudio.m_Clip)
        m_DefaultOpenAudio.PlayClip();
    // With 3 stacks, the delayed call shows the first and two taps show the others; the buttons
    // swap on the third. A single stack swaps them at once.
    if (!m_QueuedCraftables.empty())
        return;
    if (m_TapButton)
        m_TapButton->SetActive(false);
    if (m_OkayButton)
        m_OkayButton->SetActive(true);
    if (m_PackageSprite)
        m_PackageSprite->GetObject().SetActive(false);
}

void MineralRevealPopup::RevealNext()
{
    // Copied, since pop_front destroys the queue's own. The caller has to make sure that the queue
    // is not empty.
    const Quillwort::Crafting::CraftableInstance stack = m_QueuedCraftables.front();
    m_QueuedCraftables.pop_front();
    DestroyModel();
    const Ref<SceneObject> box = MysteryBoxRoot();
    if (box && stack.Type) {
        const Transform& stage = box->GetTransform();
        // The scale and spin go on a parent beside the stage, because the model's own local
        // transform is reset below.
        m_ActiveIngredientRoot = SceneObject::Create("MineralRevealScaleParent", stage.Parent());
        Transform& root = m_ActiveIngredientRoot->GetTransform();
        root.SetPosition(stage.Position());
        root.SetRotation(stage.Rotation() * FromEuler(m_ModelInitialRotation));
        root.SetLocalScale(Vec3(m_ModelScale));
        m_ActiveIngredientRoot->AddComponent<Rotate>()->rotateSpeed = m_ModelRotationSpeed;
        if (const Ref<SceneObject> model = GrummCraftingManager::LoadIngredientModel(*stack.Type)) {
            const Ref<SceneObject> copy = Instantiate(model, m_ActiveIngredientRoot->GetTransform());
            Generic::ObjectLocalReset(copy);
            copy->SetActive(true);
        }
        // Done after the copy is attached, so that the model is there to take the box's layer too.
        Generic::ForceLayer(m_ActiveIngredientRoot, box->Layer());
    }
    if (m_MineralQuantity)
        m_MineralQuantity->SetText("x" + std::to_string(stack.Quantity));
    if (m_MineralTitle && stack.Type)
        m_MineralTitle->SetText(GrummCraftingManager::GetCraftableNameLocalised(*stack.Type));
}

void MineralRevealPopup::DestroyModel()
{
    if (m_ActiveIngredientRoot)
        Destroy(m_ActiveIngredientRoot);
    // Cleared so that the next reveal or hide does not destroy the same object again.
    m_ActiveIngredientRoot = nullptr;
}

}  // namespace grumm

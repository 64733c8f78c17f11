/*
 * Shows the selected outfit or trolley as a turning model behind a curtain. Item_Invoke opens the
 * preview and ChangeItem_Invoke swaps what it shows. Both start a load whose callback either asks
 * again a frame later or hands a completion to the curtain, which runs it once it is at rest.
 * OnLateFrame drives the spin and the curtain tween, and the end of that tween releases a waiting
 * completion. Whether a preview is open is read from m_Character and m_Trolley, so these have to
 * be emptied when it closes.
 */
#include "base/DelayedCalls.h"
#include "base/scene/Generic.h"
#include "engine/render/Camera.h"
#include "engine/scene/World.h"
#include "kits/widgets/display/Picture.h"
#include "kits/widgets/scroll/CenterOnChild.h"
#include "presentation/animation/AnimationManager.h"
#include "presentation/characters/CharacterHandlerGrumm.h"
#include "presentation/characters/CharacterManager.h"
#include "presentation/characters/ModelBundles.h"
#include "presentation/characters/TrolleyBase.h"
#include "presentation/characters/TrolleyManager.h"
#include "presentation/cutscenes/CutsceneManager.h"
#include "ui/screens/wardrobe/Character.h"

namespace grumm {
namespace {

using enum Character::eCustomisationPanels;
using Curtain = Character::eTransition;

constexpr std::string_view kStuckPanel = "DownloadDifficulty";
constexpr int kCutsceneLayer = 19;
constexpr int kModelQueue = 1;
// Under the interface, so that the curtain and the pop-ups cover the preview.
constexpr float kCameraDepth = 5;
constexpr float kStuckAfter = 1;
constexpr float kCurtainTravel = 0.5f;  // of its texture

constexpr float kDegreesPerDrag = 0.5f;
// Seconds that a drag and its after-spin last before the idle movement takes over.
constexpr float kDragHoldTime = 2;
constexpr float kSpinKept = 0.8f;  // each frame
constexpr float kYawKept = 0.9f;
constexpr float kCartTurnSpeed = 45;
constexpr float kDegreesPerClick = 10;

// Attaches before posing, because height and yaw are local to the plinth. The model then follows
// when only the plinth is turned.
void StandOn(const Ref<ScenePart>& model, const Ref<Transform>& plinth, float height, float yaw)
{
    Generic::ForceLayer(model, kCutsceneLayer);
    Generic::ObjectAttach(model, plinth);
    Transform& pose = model->GetObject().GetTransform();
    pose.SetLocalPosition(kUp * height);
    pose.SetLocalEulerAngles(kUp * yaw);
}

// Takes the whole object down, not just the part, and accepts null, so callers can pass a
// reference they have just emptied.
void DestroyObjectOf(const Ref<ScenePart>& part)
{
    if (part)
        Destroy(Ref(part->GetObject()));
}

}  // namespace

// Only the model that belongs to the current panel counts. A leftover of the other kind does not
// make a preview.
bool Character::HasPreview() const
{
    return (IsOn(Outfit) && m_Character) || (IsOn(Trolley) && m_Trolley);
}

void Character::Item_Invoke()
{
    // Cleared before OpenPreview, which applies m_Rotation to the plinth at once.
    m_DragTime = m_Rotation = 0;
    if (IsOn(Boost))
        return;
    // Without an item there is nothing to load yet, so the menu call is tried again a frame later.
    if (!m_CurrentItem) {
        InvokeFrameQW(this, "ShowMenu_InvokeNextFrame", 1);
        return;
    }
    OpenPreview();
    // The wheel may have been turned already.
    Item_OnCenterCallback(m_ItemGrid->GetComponent<CenterOnChild>()->CenteredObject());
}

void Character::OpenPreview()
{
    // Remembered so that ChangeItem_Invoke can tell a repeat request for this item from a new
    // choice.
    m_PreviewedItem = m_CurrentItem;
    const std::string name = m_CurrentItem->Name;
    if (IsOn(Outfit))
        m_Character = CharacterManager::Instance()->InitUICharacter(name, {this, &Character::CharacterInitCallback});
    else
        m_Trolley = TrolleyManager::Instance()->InitUITrolley(name, {this, &Character::TrolleyInitCallback});
    (IsOn(Outfit) ? m_OutfitPlinth : m_TrolleyPlinth)->SetActive(true);
    TurnPlinth();
    AimCamera();
}

// The plinths stand apart, so that they are not in the picture when a pop-up borrows the camera.
void Character::AimCamera()
{
    // The model of the current panel must exist, as its transform is read here. OpenPreview has
    // just assigned it, and ViewChange tests HasPreview first.
    CharacterManager& characters = *CharacterManager::Instance();
    if (IsOn(Outfit))
        characters.SetupDisplayWindow(m_OutfitFocalPosition, m_Character->GetTransform());
    else
        characters.SetupDisplayWindow(m_TrolleyFocalPosition, m_Trolley->GetTransform());
    const CutsceneManager& cutscenes = *CutsceneManager::Instance();
    cutscenes.CutsceneCamera()->SetDepth(kCameraDepth);
    cutscenes.CameraPivot()->SetPosition(m_Viewpoint->Position());
}

void Character::ViewChange(bool isInView)
{
    // A pop-up may have pointed the shared camera elsewhere, so it is aimed again on return.
    if (isInView && HasPreview())
        AimCamera();
}

void Character::ClosePreview()
{
    // Read before the models are destroyed below. Closing when nothing is open then leaves the
    // load queue and the display window alone.
    const bool isOpen = HasPreview();
    // With no item, a retry that is still pending returns at the top of ChangeItem_Invoke. With no
    // callback, a curtain in motion has no completion to run at its end.
    m_CurrentItem = nullptr;
    m_CurtainCallback = nullptr;
    if (isOpen) {
        AssetBundleManager::Instance()->CancelAllInQueue(kModelQueue);
        CharacterManager::Instance()->StopDisplayWindow();
    }
    DestroyOldCharacter();
    DestroyCharacter();
    DestroyTrolley();
    m_OutfitPlinth->SetActive(false);
    m_TrolleyPlinth->SetActive(false);
    DisplayPanel(kStuckPanel, false);
    DisplayPower(nullptr);
}

void Character::ChangeItem_Invoke()
{
    // Also reached from a delayed retry, by which time the preview may have been closed.
    if (!m_CurrentItem || !HasPreview())
        return;
    // A preview does not ask twice for the same item, so that one's load has to go on.
    if (std::exchange(m_PreviewedItem, m_CurrentItem) != m_CurrentItem) {
        m_CurtainCallback = nullptr;
        AssetBundleManager::Instance()->CancelAllInQueue(kModelQueue);
    }
    DisplayPanel(kStuckPanel, false);
    CancelInvoke("DownloadTestInvoke");
    CancelInvoke("ChangeItem_Invoke");

    const std::string name = m_CurrentItem->Name;
    // The curtain closes only for a model that must be fetched. One that is on the device is
    // swapped without closing it.
    if (!ModelBundles::IsOnDevice(name))
        CurtainOpen(false);
    if (IsOn(Trolley))
        m_Trolley->ChangeTrolley(name, {this, &Character::TrolleyChangeCallback});
    else
        ChangeOutfit(name);
    Invoke("DownloadTestInvoke", kStuckAfter);
    Item_InfoWindowContent();
}

void Character::ChangeOutfit(const std::string& name)
{
    // An item for the same wearer is put on the present model. Another wearer needs a new model,
    // and the present one is kept as m_OldCharacter until its successor is complete.
    if (WearerIndex(name) == m_Character->CharacterIndex()) {
        m_Character->ChangeItem(name, {this, &Character::CharacterChangeCallback});
        return;
    }
    // Two quick changes of wearer can leave one still waiting here. If A is shown and B then C are
    // requested, A goes now and B becomes the old one.
    DestroyOldCharacter();
    // m_Character is emptied before the load begins, so that a callback arriving during the call
    // adopts the new handler instead of taking the old one for it.
    m_OldCharacter = std::exchange(m_Character, nullptr)->GetObject();
    m_Character = CharacterManager::Instance()->InitUICharacter(name, {this, &Character::CharacterInitCallback});
    SetupCharacter();
}

void Character::DownloadTestInvoke()
{
    // Only a load that has made no progress at all counts as stuck. A slow one that has started
    // does not bring up the panel.
    if ((m_Character && m_Character->Progress() == 0) || (m_Trolley && m_Trolley->Progress() == 0))
        DisplayPanel(kStuckPanel, true);
}

void Character::SetupCharacter()
{
    m_Character->CharacterAnimationManager()->PlayAnimationInstant(m_DefaultIdle);
    m_Character->Begin_Twitch(m_TwitchInfo);
    // This yaw is the model's own facing on the plinth. The player's spin is added by turning the
    // plinth beneath it.
    StandOn(m_Character, m_OutfitPlinthTransform, m_OutfitHeight, m_OutfitFocalRotation);
}

void Character::CharacterInitCallback(const Ref<CharacterHandler>& handler, bool success)
{
    // If the reference is still null, the setup is left to CharacterChangeCallback, which adopts
    // the handler first.
    if (success && m_Character)
        SetupCharacter();
    CharacterChangeCallback(handler, success);
}

// A load can end before the call that began it has returned the preview.
void Character::CharacterChangeCallback(const Ref<CharacterHandler>& handler, bool success)
{
    if (!success)
        return RetryChange();
    if (!m_Character) {
        m_Character = handler;
        SetupCharacter();
    }
    CharacterCallbackFinish();
}

void Character::TrolleyInitCallback(const Ref<TrolleyBase>& trolley, bool success)
{
    if (!success)
        return RetryChange();
    if (!m_Trolley)
        m_Trolley = trolley;
    StandOn(m_Trolley, m_TrolleyPlinthTransform, m_TrolleyHeight, 0);
    TrolleyCallbackFinish();
}

void Character::TrolleyChangeCallback(const Ref<TrolleyBase>& trolley, bool success)
{
    // Unlike the first load, a change does not place the trolley again, because it keeps its spot
    // on the plinth.
    if (!success)
        return RetryChange();
    if (!m_Trolley)
        m_Trolley = trolley;
    TrolleyCallbackFinish();
}

void Character::RetryChange()
{
    // Waiting a frame keeps a load that fails at once from calling back into itself without end.
    InvokeFrameQW(this, "ChangeItem_Invoke", 1);
}

void Character::CharacterCallbackFinish()
{
    CompleteWhenCurtainRests({this, &Character::CharacterCompleteCallback});
}

void Character::TrolleyCallbackFinish()
{
    CompleteWhenCurtainRests({this, &Character::TrolleyCompleteCallback});
}

// A completion that comes while the curtain moves waits for the end of its tween, opening or closing.
void Character::CompleteWhenCurtainRests(CurtainCallback completion)
{
    // There is a single slot for a waiting completion, so a later one replaces an earlier one
    // during the same tween.
    if (m_Transition == Curtain::Open || m_Transition == Curtain::Close)
        completion();
    else
        m_CurtainCallback = std::move(completion);
    DisplayPanel(kStuckPanel, false);
}

void Character::CharacterCompleteCallback()
{
    if (!m_Character)
        return;
    // The previous wearer is removed only here, when the new one is ready to be built.
    DestroyOldCharacter();
    m_Character->CreateCharacter(true);
    Item_InfoWindowContent();
    CurtainOpen(true);
}

void Character::TrolleyCompleteCallback()
{
    if (!m_Trolley)
        return;
    m_Trolley->CreateTrolley();
    Item_InfoWindowContent();
    CurtainOpen(true);
}

void Character::DestroyOldCharacter()
{
    Destroy(std::exchange(m_OldCharacter, nullptr));
}

void Character::DestroyCharacter()
{
    DestroyObjectOf(std::exchange(m_Character, nullptr));
}

void Character::DestroyTrolley()
{
    DestroyObjectOf(std::exchange(m_Trolley, nullptr));
}

void Character::ClearUpAssets()
{
    // Several requests before the next frame share one release.
    if (!CheckInvokeQW(this, "ClearUpInvoke"))
        InvokeFrameQW(this, "ClearUpInvoke", 1);
}

void Character::ClearUpInvoke()
{
    World::ReleaseUnusedAssets();
}

void Character::ResetCurtains(bool closed)
{
    m_Transition = closed ? Curtain::Close : Curtain::Open;
    m_CurtainTweenTime = 0;
    DrawCurtain(closed ? 0 : 1);
}

void Character::CurtainOpen(bool lOpen)
{
    const Curtain moving = lOpen ? Curtain::Opening : Curtain::Closeing;
    const Curtain arrived = lOpen ? Curtain::Open : Curtain::Close;
    // A failing download asks again every frame, which must not hold the curtain at its start.
    if (m_Transition != moving)
        m_CurtainTweenTime = m_CurtainTime;
    // A curtain already at its goal neither moves nor sounds again, but the drag below is still
    // ended.
    if (m_Transition != moving && m_Transition != arrived) {
        m_Transition = moving;
        m_CurtainAudio.PlayClip();
    }
    m_DragTime = 0;
    m_Drag = false;
}

void Character::TweenCurtain()
{
    const bool isOpening = m_Transition == Curtain::Opening;
    if (!isOpening && m_Transition != Curtain::Closeing)
        return;
    m_CurtainTweenTime -= Time::Delta();
    if (m_CurtainTweenTime > 0) {
        // With a curtain time of 2 and 0.5 remaining, left is 0.25. Opening samples the curve at
        // 0.75, closing at 0.25, so both follow the same curve in opposite directions.
        const float left = m_CurtainTweenTime / m_CurtainTime;
        DrawCurtain(m_CurtainTween.Evaluate(isOpening ? 1 - left : left));
        return;
    }
    // The state settles before the completion runs, since the completion may start the curtain
    // moving again and a later reset would undo that. The slot is emptied first for the same
    // reason.
    ResetCurtains(!isOpening);
    std::exchange(m_CurtainCallback, nullptr)();
}

void Character::DrawCurtain(float openness)
{
    // Openness 0 puts the window at offset 0, and openness 1 shifts it by half the texture.
    for (const Ref<Picture>& half : m_Curtain)
        half->SetUvRect({-kCurtainTravel * openness, 0, kCurtainTravel, 1});
}

void Character::OnDrag(Vec2 delta)
{
    // Kept from before the move, so that Coast can measure this drag's step. A delta of 40 turns
    // the model by -20 degrees.
    m_OldRotation = m_Rotation;
    if (m_Transition != Curtain::Wait && m_Transition != Curtain::Open)
        return;
    m_DragTime = kDragHoldTime;
    m_Rotation -= kDegreesPerDrag * delta.x;
    m_Drag = true;
}

void Character::OnLateFrame()
{
    if (IsScreenActive() && HasPreview() && CharacterManager::Instance()->IsCameraWindowActive()) {
        // Coast can use up the time in this very frame, in which case the idle movement follows at
        // once.
        if (m_DragTime >= 0)
            Coast();
        // An outfit eases back to the front, from 90 to 81 to 72.9 degrees. A trolley keeps
        // turning, once around in 8 seconds.
        if (m_DragTime <= 0)
            m_Rotation = IsOn(Outfit) ? m_Rotation * kYawKept : m_Rotation + kCartTurnSpeed * Time::Delta();
        TurnPlinth();
        TweenCurtain();
    }
    // The flag covers one frame. If no drag arrives before the next, Coast treats the model as
    // released.
    m_Drag = false;
}

void Character::Coast()
{
    m_DragTime -= Time::Delta();
    // After release each step is 0.8 of the last, so a step of 10 degrees is followed by 8, then
    // 6.4.
    if (!m_Drag) {
        m_OldRotation = m_Rotation;
        m_Rotation += m_Magnitude * kSpinKept;
    }
    RotationCLicker(m_Rotation, m_OldRotation);
    // Whole turns are dropped before the idle movement, so an outfit at 800 degrees eases back
    // from 80 instead of unwinding twice.
    if (m_DragTime <= 0)
        m_Rotation = std::fmod(m_Rotation, 360.0f);
}

void Character::TurnPlinth()
{
    (IsOn(Outfit) ? m_OutfitPlinthTransform : m_TrolleyPlinthTransform)->SetLocalEulerAngles(kUp * m_Rotation);
}

// A fast spin drops clicks rather than owe them.
void Character::RotationCLicker(float lNew, float lOld)
{
    // Stored even when no click sounds, because Coast derives the next step from it.
    m_Magnitude = lNew - lOld;
    m_Clicker += std::abs(m_Magnitude);
    if (m_Clicker <= kDegreesPerClick)
        return;
    // A total of 12 clicks and carries 2 over. A total of 22 clicks once and carries nothing.
    m_Clicker = m_Clicker > 2 * kDegreesPerClick ? 0 : m_Clicker - kDegreesPerClick;
    m_SpinAudio.PlayClip();
}

}  // namespace grumm

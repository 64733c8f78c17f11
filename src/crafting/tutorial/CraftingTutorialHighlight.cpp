// The crafting tutorial's highlight: copies of what it points at over the fade, kept in place, and the sliding finger.

#include "crafting/tutorial/CraftingTutorial.h"

#include "base/scene/Generic.h"
#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/core/Element.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/widgets/FancyLabel.h"
#include "ui/widgets/tweens/PositionDrivers.h"

namespace grumm {
namespace {

constexpr float kHighlightPulse = 1;
constexpr Vec2 kTapAnywhere{2000, 2000};

}  // namespace

// Returns an active copy of the original under the highlight anchor, on that anchor's layer, with
// the original's position and scale. Scale is copied once; position is renewed by FollowAnchor.
// The original itself is left as it was.
Ref<SceneObject> CraftingTutorial::CopyOver(const Ref<SceneObject>& original)
{
    const Ref<Transform> source = original->GetTransform();
    const Ref<SceneObject> copy = Instantiate(original, m_HighlightAnchor);
    const Ref<Transform> placed = copy->GetTransform();
    placed->SetPosition(source->Position());
    placed->SetLocalScale(source->LocalScale());
    Generic::ForceLayer(copy, m_HighlightAnchor->GetObject().Layer());
    copy->SetActive(true);
    // The list and the routine share ownership of the helper, so KillAnchorHelpers can empty the
    // list while a routine is still suspended.
    const auto helper = std::make_shared<AnchorHelper>(AnchorHelper{.TargetObject = placed, .TargetAnchor = source});
    m_AnchorHelpers.push_back(helper);
    StartRoutine(FollowAnchor(helper));
    return copy;
}

Routine CraftingTutorial::FollowAnchor(AnchorHelperPtr helper)
{
    while (!helper->Complete) {
        // Either end may be destroyed between two frames, so both are tested again after each
        // wait.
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
    // The flags must be set before the list is cleared: a routine that wakes later sees Complete
    // through its own pointer and ends.
    for (const AnchorHelperPtr& helper : m_AnchorHelpers)
        helper->Complete = true;
    m_AnchorHelpers.clear();
}

// Returns the copy, not the target, so that the caller can point the finger at it; null without a
// target or an anchor.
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
    // The label's original is switched off so that the text doesn't show twice. ShowPrompt
    // switches it on again for the next stage that has a text.
    if (withPrompt && m_PromptLabel) {
        CopyOver(m_PromptLabel->GetObject());
        m_PromptLabel->GetObject().SetActive(false);
    }
    // Set in both cases, so a label left on by an earlier highlight goes off when this one takes
    // no tap.
    if (m_TapLabel)
        m_TapLabel->SetActive(tapToContinue);
    if (tapToContinue || startsRun) {
        if (const Ref<Button> button = copy->GetComponentInChildren<Button>())
            button->OnClicked().Set(this, &CraftingTutorial::_ButtonHighlightContinue);
        // A tap anywhere counts only for a plain continue. A button that starts a run keeps its
        // own box, so the player has to hit it.
        if (!startsRun)
            if (const Ref<BoxCollider2D> box = copy->GetComponentInChildren<BoxCollider2D>()) {
                if (const Ref<Element> element = box->GetObject().GetComponent<Element>())
                    element->SetFitsTouchBox(false);
                box->SetSize(kTapAnywhere);
            }
    }
    // Above everything else on the fade, even a tap anywhere, the way home.
    if (m_HomeButton && m_HomeButton != target)
        if (const Ref<Button> home = CopyOver(m_HomeButton)->GetComponentInChildren<Button>())
            home->OnClicked().Set(this, &CraftingTutorial::GoHome);
    if (m_HighlightRoot)
        m_HighlightRoot->SetActive(true);
    return copy;
}

// May be called with nothing shown: a drag start or the craft button hides the highlight, and
// CompleteStage does so again later.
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
    // The slide gets its starting point before the tweens replay, so the first frame already
    // begins at the new origin.
    if (m_SlidingFingerHelper)
        m_SlidingFingerHelper->SetTarget(origin->GetTransform());
    for (const Ref<Tween>& tween : m_SlidingFinger->GetComponentsInChildren<Tween>())
        tween->Replay();
}

void CraftingTutorial::HideFinger()
{
    if (m_SlidingFinger)
        m_SlidingFinger->GetObject().SetActive(false);
}

}  // namespace grumm

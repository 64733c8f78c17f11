/*
 * Keeps one badge copy on a widget in step with the shared reference that attached it. AttachBadge
 * creates the copy and remembers the reference; from then on OnFrame polls that reference,
 * refreshing position and count, or removing the badge once the count falls to zero. Clicks are
 * passed to OnClear, and the scale tween is switched on or off by whether a copy exists.
 */
#include "metagame/badges/BadgeComponent.h"

#include "base/DelayedCalls.h"
#include "engine/scene/Instantiate.h"
#include "kits/widgets/core/Widget.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/tween/Tween.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/UIUtil.h"

namespace grumm {

DESCRIBE(BadgeComponent)
{
    FIELD(m_badgeLocation);
    FIELD(BadgeIdentifier);
    FIELD(xOffset);
    FIELD(yOffset);
    FIELD(m_scaleComponent);
    METHOD(OnClick);
    // UpdateTweenState passes this method's name as a string, so a rename has to change both.
    METHOD(UpdateTweenState_NextFrame);
}

int BadgeComponent::BadgeCount() const
{
    return _badgeRef ? _badgeRef->RefCount() : 0;
}

void BadgeComponent::AttachBadge(const Ref<Widget>& parent, BadgeManager::EBadgeType /*type*/,
                                 const std::shared_ptr<Reference>& reference, bool active)
{
    const Ref<BadgeManager> manager = BadgeManager::Instance();
    if (HasBadge() || m_badgeLocation == EBadgeLocation::None || !manager || !manager->basicBadge)
        return;
    _badgeRef = reference;
    _isActive = active;
    m_badgeInstance = Instantiate(manager->basicBadge, parent->GetTransform());
    m_badgeInstance->SetName(manager->basicBadge->Name());
    UIUtil::SetLayerRecursive(m_badgeInstance, parent->GetObject().Layer());
    m_badgeInstance->GetTransform().SetLocalPose(Vec3(0), Quat(1, 0, 0, 0), Vec3(1));
    m_badgeWidget = m_badgeInstance->GetComponent<Widget>();
    // BadgeManager::OnCreated deactivates the authored badge, so the search in its copy has to
    // include inactive objects.
    m_countLabel = m_badgeInstance->GetComponentInChildren<Label>(Inactive::Include);
    UpdateBadgeAttachmentPosition();
    UpdateCountLabel();
    m_badgeInstance->SetActive(active);
    UpdateTweenState();
}

void BadgeComponent::RemoveBadge()
{
    if (!m_badgeInstance)
        return;
    UIBase::DestroyItemUI(m_badgeInstance);
    // Clearing the instance turns HasBadge false, which lets AttachBadge add a new badge and makes
    // the tween update below switch the tween off.
    m_badgeInstance = {};
    m_badgeWidget = {};
    m_countLabel = {};
    UpdateTweenState();
}

void BadgeComponent::MakeActive(bool active)
{
    if (m_badgeInstance)
        m_badgeInstance->SetActive(active);
    _isActive = active;
    UpdateTweenState();
}

void BadgeComponent::OnClick()
{
    if (!OnClear || !_isActive || (_badgeRef && !_badgeRef->IsActive()))
        return;
    // The callback is moved out before it runs, so a second click finds OnClear empty, and a
    // handler assigned during the call is neither lost nor destroys the one running.
    const Callback<const Ref<BadgeComponent>&> clear = std::exchange(OnClear, {});
    clear(Ref<BadgeComponent>(this));
}

void BadgeComponent::OnCreated()
{
    if (BadgeIdentifier.empty())
        BadgeIdentifier = GetObject().Name();
}

void BadgeComponent::OnFrame()
{
    // The count is 0 when no path is left, and also when the only one left is hidden (1 - 1).
    if (m_badgeInstance && (!_badgeRef || _badgeRef->RefCount() == 0)) {
        RemoveBadge();
        return;
    }
    UpdateBadgeAttachmentPosition();
    UpdateCountLabel();
    UpdateTweenState_NextFrame();
}

// A square of the badge's own width, centred on the chosen corner of the parent and shifted by the offsets.
void BadgeComponent::UpdateBadgeAttachmentPosition()
{
    if (!m_badgeWidget || m_badgeLocation == EBadgeLocation::None)
        return;
    const Ref<Widget> parent = NearestAbove<Widget>(*m_badgeWidget);
    if (!parent)
        return;
    // With a width of 40, h is 20. At TopRight with xOffset 5 and yOffset 3, the left and right
    // edges lie at -15 and 25 from the parent's right edge, and the top and bottom at 17 and -23
    // from its top edge, so the centre is 5 to the right and 3 down.
    const int h = m_badgeWidget->Width() / 2;
    const bool right = m_badgeLocation == EBadgeLocation::TopRight || m_badgeLocation == EBadgeLocation::BottomRight;
    const bool top = m_badgeLocation == EBadgeLocation::TopLeft || m_badgeLocation == EBadgeLocation::TopRight;
    const float x = right ? 1.0f : 0.0f;
    const float y = top ? 1.0f : 0.0f;
    Anchors anchors;
    anchors.target = parent->GetTransform();
    anchors.left = Anchor{x, float(xOffset - h)};
    anchors.right = Anchor{x, float(xOffset + h)};
    anchors.top = Anchor{y, float(h - yOffset)};
    anchors.bottom = Anchor{y, float(-h - yOffset)};
    UIUtil::SetDepthFromParent(m_badgeWidget, 20);
    m_badgeWidget->SetAnchors(std::move(anchors));
}

void BadgeComponent::UpdateCountLabel()
{
    if (m_countLabel)
        m_countLabel->SetText(std::to_string(BadgeCount()));
}

void BadgeComponent::UpdateTweenState()
{
    if (!m_scaleComponent)
        return;
    // HasBadge is read when the delayed call runs, so several changes before then end in the
    // latest state.
    if (GetObject().IsActiveInHierarchy())
        InvokeFrameQW(Ref<Component>(this), "UpdateTweenState_NextFrame", 1);
    else
        UpdateTweenState_NextFrame();
}

void BadgeComponent::UpdateTweenState_NextFrame()
{
    if (m_scaleComponent)
        m_scaleComponent->SetEnabled(HasBadge());
}

}  // namespace grumm

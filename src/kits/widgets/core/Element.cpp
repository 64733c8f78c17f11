/*
 * Places elements by their anchors, fits touch boxes and works out inherited alpha. Active
 * elements are kept in one list, which a layout task goes through each frame. Each round has a
 * pass number; an element first has those it depends on placed in the same pass, then turns its
 * anchors into spans in its parent's space and hands them to Place, one axis at a time.
 */
#include "kits/widgets/core/Element.h"

#include "engine/core/FrameTask.h"
#include "engine/physics/BoxCollider2D.h"
#include "kits/widgets/core/WidgetRoot.h"

namespace kits {
namespace {

Static<std::vector<Element*>> s_Active;
Static<uint32_t> s_AnchorPass;

const FrameTask kFollowAnchors("Anchors", FrameTask::Phase::Layout, &Element::UpdateAllAnchors);

}  // namespace

DESCRIBE(Element)
{
    FIELD(m_Depth);
    FIELD(m_Anchors);
    FIELD(m_FitsTouchBox);
    FIELD(m_TouchPadding);
    METHOD(UpdateAnchors);
    METHOD(SetAlpha);
    ORDER(-200);
}

float Element::FinalAlpha() const
{
    return InheritedAlpha(GetTransform());
}

void Element::UpdateAnchors()
{
    // A new number makes every element count as not yet placed, so those that this one depends on
    // are brought up to date as well.
    FollowAnchors(++*s_AnchorPass);
}

void Element::UpdateAllAnchors()
{
    const uint32_t pass = ++*s_AnchorPass;
    for (Element* element : *s_Active) {
        if (!element->m_Anchors.IsEmpty())
            element->FollowAnchors(pass);
    }
}

void Element::FitTouchBox()
{
    const Ref<BoxCollider2D> box = GetComponent<BoxCollider2D>();
    if (!box || !m_FitsTouchBox)
        return;
    const Rect rect = LocalRect();
    box->SetOffset(rect.Center());
    // The padding is for each side, hence twice: a width of 100 with a padding of 10 gives 120
    // around the same centre.
    box->SetSize(rect.Size() + m_TouchPadding * 2.0f);
}

void Element::MoveTo(int axis, const Span& span, const Rect& rect)
{
    Vec3 position = GetTransform().LocalPosition();
    // The lower side wins over the upper one, and both over the origin. To bring a rect that
    // starts at -50 to a minimum of 20, the object moves to 70.
    if (span.min)
        position[axis] = *span.min - rect.Min()[axis];
    else if (span.max)
        position[axis] = *span.max - rect.Max()[axis];
    else if (span.origin)
        position[axis] = *span.origin;
    if (!Approximately(position, GetTransform().LocalPosition()))
        GetTransform().SetLocalPosition(position);
}

void Element::OnActivated()
{
    s_Active->push_back(this);
    if (!m_Anchors.IsEmpty())
        UpdateAnchors();
    // Fitted last, because following the anchors may have changed the rectangle.
    FitTouchBox();
}

void Element::OnDeactivated()
{
    std::erase(*s_Active, this);
}

// What it depends on is placed first. A pass places each element once, which also ends a circle of anchors.
void Element::FollowAnchors(uint32_t pass)
{
    if (std::exchange(m_AnchorPass, pass) == pass)
        return;
    // This comes before the check for own anchors, so that an element without any still passes the
    // call on to those above it.
    if (Element* above = NearestAbove<Element>(*this))
        above->FollowAnchors(pass);
    if (m_Anchors.IsEmpty())
        return;
    Place(0, {Locate(m_Anchors.left, 0, pass), Locate(m_Anchors.right, 0, pass), Locate(m_Anchors.x, 0, pass)});
    Place(1, {Locate(m_Anchors.bottom, 1, pass), Locate(m_Anchors.top, 1, pass), Locate(m_Anchors.y, 1, pass)});
}

std::optional<float> Element::Locate(const std::optional<Anchor>& anchor, int axis, uint32_t pass) const
{
    const std::optional<Rect> target = anchor ? TargetRect(*anchor, pass) : std::nullopt;
    if (!target)
        return std::nullopt;
    // On a target from 100 to 300, fraction 1 and offset -20 give 280.
    return target->Min()[axis] + target->Size()[axis] * anchor->fraction + anchor->offset;
}

std::optional<Rect> Element::TargetRect(const Anchor& anchor, uint32_t pass) const
{
    const Transform* parent = GetTransform().Parent().Get();
    // A target of the side's own goes before the screen.
    if (m_Anchors.isToScreen && !anchor.target)
        return parent ? std::optional(WidgetRoot::ScreenIn(*parent)) : std::nullopt;

    const Ref<Transform>& named = anchor.target ? anchor.target : m_Anchors.target;
    Element* element = named ? named->GetComponent<Element>().Get() : NearestAbove<Element>(*this);
    // A named object without an element becomes a rect of no size at its origin. With no name and
    // nothing above, the side stays untied.
    if (!element)
        return named ? std::optional(MapRect({}, RelativeMatrix(named.Get(), parent))) : std::nullopt;
    element->FollowAnchors(pass);
    return MapRect(element->AnchorRect(), RelativeMatrix(&element->GetTransform(), parent));
}

float InheritedAlpha(const Transform& transform)
{
    float alpha = transform.Parent() ? InheritedAlpha(*transform.Parent()) : 1;
    // A panel and a widget on the same object both count.
    for (const std::unique_ptr<Component>& component : transform.GetObject().Components()) {
        if (const Element* element = Cast<Element>(component.get()))
            alpha *= element->Alpha();
    }
    return alpha;
}

}  // namespace kits

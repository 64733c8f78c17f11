/*
 * Keeps the list of active panels and works out a panel's window, depth and layer. The window is
 * stored as a size, a centre and an offset: scrolling changes the offset, anchoring the other two,
 * and LocalRect() puts them together for the tests and fits. Depth, layer and visibility are
 * settled by climbing from panel to panel.
 */
#include "kits/widgets/core/Panel.h"

#include "engine/render/Graphics.h"
#include "kits/widgets/core/WidgetRoot.h"

namespace kits {
namespace {

Static<std::vector<Panel*>> s_Active;

}  // namespace

DESCRIBE(Panel)
{
    FIELD(m_Alpha);
    FIELD(m_Clipping);
    FIELD(m_ClipSize);
    FIELD(m_ClipCenter);
    FIELD(m_ClipOffset);
    FIELD(m_ClipSoftness);
}

std::span<Panel* const> Panel::All()
{
    // A view into the live list, in order of activation and not of depth. It holds only until a
    // panel is next activated or deactivated.
    return *s_Active;
}

void Panel::SetClipOffset(Vec2 offset)
{
    if (std::exchange(m_ClipOffset, offset) != offset)
        ClipMoved.Raise();
}

Rect Panel::LocalRect() const
{
    if (!HasWindow())
        return WidgetRoot::ScreenIn(GetTransform());
    return {BaseClipRegion().Min() + m_ClipOffset, m_ClipSize};
}

Rect Panel::ClearRect() const
{
    const Rect window = LocalRect();
    const Vec2 edge = Clips() ? m_ClipSoftness : Vec2(0);
    return Rect::FromMinMax(window.Min() + edge, window.Max() - edge);
}

Vec2 Panel::ConstrainOffset(const Bounds& box) const
{
    const Rect window = ClearRect();
    const Vec2 toMin = window.Min() - Vec2(box.Min());
    const Vec2 toMax = window.Max() - Vec2(box.Max());
    // Zero is clamped between the two moves that align the edges. With a window from 0 to 100, a
    // box from 20 to 220 gives -20 and -120, so it moves by -20; a box from 10 to 50 gives -10 and
    // 50, and stays.
    return glm::clamp(Vec2(0), glm::min(toMin, toMax), glm::max(toMin, toMax));
}

bool Panel::Shows(Vec3 worldPoint) const
{
    if (Clips() && !LocalRect().Contains(Vec2(GetTransform().InverseTransformPoint(worldPoint))))
        return false;
    const Panel* above = NearestAbove<Panel>(*this);
    // Each panel above tests the same world point in its own space.
    return !above || above->Shows(worldPoint);
}

int Panel::Depth() const
{
    const Panel* above = OwnDepth() ? nullptr : NearestAbove<Panel>(*this);
    return above ? above->Depth() : OwnDepth().value_or(0);
}

int Panel::DrawLayer() const
{
    const Panel* above = GetObject().Layer() == 0 ? NearestAbove<Panel>(*this) : nullptr;
    return above ? above->DrawLayer() : GetObject().Layer();
}

Rect Panel::AnchorRect() const
{
    return HasWindow() ? LocalRect() : Rect(WidgetRoot::Size() * -0.5f, WidgetRoot::Size());
}

// It is the window that follows the anchors: the content stays where it has been scrolled to.
void Panel::Place(int axis, const Span& span)
{
    if (!HasWindow())
        return MoveTo(axis, span, AnchorRect());
    if (span.min && span.max)
        m_ClipSize[axis] = std::max(*span.max - *span.min, 0.0f);

    const float half = m_ClipSize[axis] / 2;
    const std::optional<float> middle = span.min ? *span.min + half : span.max ? *span.max - half : span.origin;
    // LocalRect() adds the offset again, so it is taken out here: for a middle of 10, a position
    // of 0 and an offset of -50 the centre becomes 60.
    if (middle)
        m_ClipCenter[axis] = *middle - GetTransform().LocalPosition()[axis] - m_ClipOffset[axis];
}

void Panel::SetClipping(Clipping clipping)
{
    m_Clipping = clipping;
    ExpectSoftEdges();
}

void Panel::SetClipSoftness(Vec2 softness)
{
    m_ClipSoftness = softness;
    ExpectSoftEdges();
}

void Panel::OnCreated()
{
    Element::OnCreated();
    ExpectSoftEdges();
}

void Panel::ExpectSoftEdges() const
{
    if (Clips() && m_ClipSoftness != Vec2(0))
        Graphics::ExpectSoftClips();
}

void Panel::OnActivated()
{
    s_Active->push_back(this);
    Element::OnActivated();
}

void Panel::OnDeactivated()
{
    std::erase(*s_Active, this);
    Element::OnDeactivated();
}

}  // namespace kits

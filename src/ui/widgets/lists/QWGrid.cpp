/*
 * Runs the list once per late frame: table layout, a check for new items, the curves, then the
 * tick sound. An empty m_CollectedCount equals no child count, so clearing it makes the next pass
 * call Init.
 */
#include "ui/widgets/lists/QWGrid.h"

#include "kits/widgets/layout/Table.h"
#include "kits/widgets/scroll/ScrollCore.h"
#include "kits/widgets/scroll/SpringMover.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

constexpr float kSlideStrength = 10;

}  // namespace

DESCRIBE(QWGrid)
{
    FIELD(m_Curve);
    FIELD(m_AlphaCurve);
    FIELD(m_PositionCurve);
    FIELD(m_PositionScale);
    FIELD(m_UpdateTable);
    FIELD(m_SlideInOnInit);
    METHOD(NewList);
    METHOD(ResetPosition);
}

void QWGrid::Init()
{
    m_CollectedCount = GetTransform().ChildCount();
    if (m_SlideInOnInit)
        SlideIn();
    // Marked after the slide has shifted the view, so that the shift makes no tick.
    MarkPosition();
}

void QWGrid::ResetPosition()
{
    if (const Ref<ScrollCore> view = ScrollView())
        view->ResetPosition();
}

void QWGrid::OnLateFrame()
{
    if (m_UpdateTable)
        m_UpdateTable->Reposition();
    if (!ScrollView())
        return;
    if (m_CollectedCount != GetTransform().ChildCount())
        Init();
    ApplyCurves({m_Curve, m_AlphaCurve, m_PositionCurve, m_PositionScale});
    if (Ticks(TakeTravel()) && UIBase::Instance())
        UIBase::Instance()->m_RadialMenuAudio_MoveLight.PlayClip();
}

// A list that is still on its way keeps its goal, or it would come to rest halfway.
void QWGrid::SlideIn()
{
    ScrollCore& view = *ScrollView();
    const Vec3 position = view.GetTransform().LocalPosition();
    const Vec3 rest = SpringTarget().value_or(position);
    if (!SpringTarget())
        SpringMover::Begin(view.GetObject(), rest, kSlideStrength);
    view.InvalidateBounds();
    // With rest and position at 0 and content 400 high, the list starts at -400 and springs back
    // to 0. Caught at -100 on its way to 0, it moves by -300 and starts from -400 again.
    view.MoveRelative({0, rest.y - view.ContentBounds().Size().y - position.y, 0});
}

}  // namespace grumm

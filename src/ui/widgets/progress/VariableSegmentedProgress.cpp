/*
 * Keeps a column of copied segments in line with a value and a count. The setters redraw only on a
 * change; RefreshDisplay rebuilds the column if the number of children is off, then switches the
 * parts of each segment. Segments are found again by the name AddSegment gives them, so both sides
 * must go through SegmentName.
 */
#include "ui/widgets/progress/VariableSegmentedProgress.h"

#include "base/scene/Generic.h"
#include "debugconsole/Starwick.h"
#include "kits/widgets/core/Widget.h"
#include "ui/widgets/tweens/Resetters.h"

namespace grumm {
namespace {

constexpr std::string_view kInner = "Segment Inner";
constexpr std::string_view kMarker = "Segment Change";

std::string SegmentName(int index)
{
    return Format("Segment_{0}", index);
}

}  // namespace

DESCRIBE(VariableSegmentedProgress)
{
    FIELD(m_SegmentTemplate);
    FIELD(m_SegmentGroup);
    FIELD(m_SegmentPadding);
    FIELD(m_ScaleY);
    FIELD(m_Widget);
    FIELD(m_Value);
    FIELD(m_SegmentCount);
    METHOD(FadeNextSegment);
}

void VariableSegmentedProgress::SetValue(int value)
{
    // The limit is the count at this moment: with 5 segments, 8 becomes 5. When both are to grow,
    // set the count first.
    value = std::clamp(value, 0, m_SegmentCount);
    if (std::exchange(m_Value, value) != value)
        RefreshDisplay();
}

void VariableSegmentedProgress::SetSegmentCount(int count)
{
    // At least one segment, because AddSegment divides by the count.
    count = std::max(count, 1);
    if (std::exchange(m_SegmentCount, count) != count)
        RefreshDisplay();
}

void VariableSegmentedProgress::RefreshDisplay()
{
    if (!m_SegmentGroup)
        return;
    // Only the number is compared, so a new padding, scale or widget height does not rebuild a
    // column by itself.
    if (m_SegmentGroup->ChildCount() != m_SegmentCount)
        BuildSegments();
    // The reset goes before the loop, which then has the last word on which parts show.
    if (const Ref<ResetPanel> reset = GetComponent<ResetPanel>())
        reset->DoReset();
    for (int i = 0; i < m_SegmentCount; ++i) {
        ShowPart(i, kInner, i < m_Value);
        ShowPart(i, kMarker, false);
    }
}

void VariableSegmentedProgress::FadeNextSegment()
{
    // Filled segments have the indices below the value, so at 3 of 5 this marks Segment_3, the
    // fourth. In a full column there is no such segment and nothing happens. The next
    // RefreshDisplay hides the marker again.
    if (m_SegmentGroup)
        ShowPart(m_Value, kMarker, true);
}

Vec3 VariableSegmentedProgress::GetNextSegmentWorldLocation() const
{
    for (const Transform& segment : m_SegmentGroup->Children()) {
        if (!segment.GetObject().IsActiveInHierarchy())
            return segment.Position();
    }
    return kZero;
}

void VariableSegmentedProgress::BuildSegments()
{
    Starwick::Log(Format("Segment count does not match current state Count({0}) Children({1}) Updating..",
                         m_SegmentCount, m_SegmentGroup->ChildCount()));
    Generic::DestroyChildren(m_SegmentGroup);
    m_SegmentTemplate->SetActive(true);
    for (int i = 0; i < m_SegmentCount; ++i)
        AddSegment(i);
    m_SegmentTemplate->SetActive(false);
}

void VariableSegmentedProgress::AddSegment(int index)
{
    const float height = m_Widget->Size().y;
    const auto pitch = static_cast<float>(m_Widget->Height() / m_SegmentCount);
    const Ref<SceneObject> segment = AddChild(m_SegmentGroup->GetObject(), m_SegmentTemplate);
    segment->SetName(SegmentName(index));
    // Positions are centres, measured from the middle of the column. A height of 100 with 5
    // segments has a pitch of 20, so they sit at -40, -20, 0, 20 and 40. With a padding of 4 and a
    // scale of 1 each is 20 - 2 = 18 high; a scale of 2 makes that 9.
    segment->GetTransform().SetLocalPosition({0, pitch * (static_cast<float>(index) + 0.5f) - height / 2, 0});
    segment->GetComponent<Widget>()->SetHeight(
        FloorToInt((pitch - static_cast<float>(m_SegmentPadding) / 2) / m_ScaleY));
}

void VariableSegmentedProgress::ShowPart(int index, std::string_view name, bool show)
{
    const Ref<Transform> segment = m_SegmentGroup->Find(SegmentName(index));
    // A segment or part that is not found is passed over, which is what makes the marker optional.
    if (const Ref<Transform> part = segment ? segment->Find(name) : nullptr)
        part->GetObject().SetActive(show);
}

}  // namespace grumm

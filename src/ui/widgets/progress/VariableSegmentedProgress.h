#pragma once

#include "Prelude.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Shows a count as a column of segments that fills from the bottom. The template has a widget, the child
// "Segment Inner" that shows when it is filled, and maybe the marker "Segment Change".
class VariableSegmentedProgress : public Component {
    TYPE(VariableSegmentedProgress, Component);

public:
    int GetValue() const { return m_Value; }
    void SetValue(int value);
    int SegmentCount() const { return m_SegmentCount; }
    void SetSegmentCount(int count);

    // Builds the segments when their number is wrong, and fills them.
    void RefreshDisplay();
    // Shows the marker of the first unfilled segment.
    void FadeNextSegment();
    // That of the first segment that is not active, or else zero.
    Vec3 GetNextSegmentWorldLocation() const;

private:
    void BuildSegments();
    void AddSegment(int index);
    void ShowPart(int index, std::string_view name, bool show);

    Ref<SceneObject> m_SegmentTemplate;
    Ref<Transform> m_SegmentGroup;
    int m_SegmentPadding = 0;
    float m_ScaleY = 1;
    Ref<Widget> m_Widget;  // as high as the column
    int m_Value = 0;
    int m_SegmentCount = 1;
};

}  // namespace grumm

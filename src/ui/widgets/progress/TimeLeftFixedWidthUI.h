#pragma once

#include "Prelude.h"
#include "engine/core/DateTime.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Shows the time that is left. Within the last day the digits have a label of their own, so that the words stay put.
class TimeLeftFixedWidthUI : public Component {
    TYPE(TimeLeftFixedWidthUI, Component);

public:
    void UpdateTimeLeft(TimeSpan span);
    // Shows a sample, to judge the layout by.
    void Test();

private:
    Ref<Label> m_FullLabel;
    Ref<Label> m_splitCounter;
    Ref<Label> m_SplitText;
};

}  // namespace grumm

/*
 * Registers the trigger's nine lists as fields, and runs a given list with the trigger as sender
 * unless it is disabled.
 */
#include "kits/widgets/controls/EventTrigger.h"

namespace kits {
DESCRIBE(EventTrigger)
{
    FIELD(m_OnHoverOver);
    FIELD(m_OnHoverOut);
    FIELD(m_OnPress);
    FIELD(m_OnRelease);
    FIELD(m_OnClick);
    FIELD(m_OnDoubleClick);
    FIELD(m_OnDragStart);
    FIELD(m_OnDrag);
    FIELD(m_OnDragEnd);
}

void EventTrigger::Run(Handlers& handlers)
{
    if (IsEnabled())
        handlers.RunAs(*this);
}

}  // namespace kits

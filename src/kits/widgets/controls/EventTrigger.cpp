#include "kits/widgets/controls/EventTrigger.h"

namespace kits {
namespace {

Static<Ref<EventTrigger>> s_Current;

}  // namespace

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

const Ref<EventTrigger>& EventTrigger::Current()
{
    return *s_Current;
}

void EventTrigger::Run(Handlers& handlers)
{
    if (IsEnabled())
        handlers.RunAs(*this, *s_Current);
}

}  // namespace kits

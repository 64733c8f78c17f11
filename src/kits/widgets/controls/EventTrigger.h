/*
 * Sorts pointer callbacks into nine handler lists. Each override picks a list, by the flag where
 * one callback reports both a start and an end, and hands it to Run, which drops the event while
 * the component is disabled. Other code reaches the same lists through the public accessors, which
 * return references to the members, so changes apply directly.
 */
#pragma once

#include "kits/widgets/core/Handlers.h"
#include "kits/widgets/input/PointerListener.h"

namespace kits {

// Calls a list for each of the pointer's events while it is enabled, and has no look of its own.
class EventTrigger : public Touchable<> {
    TYPE(EventTrigger, Component);

public:
    // The trigger whose list is running.
    static const Ref<EventTrigger>& Current() { return Handlers::CurrentSender<EventTrigger>(); }

    Handlers& OnHoveredOver() { return m_OnHoverOver; }
    Handlers& OnHoveredOut() { return m_OnHoverOut; }
    Handlers& OnPressed() { return m_OnPress; }
    Handlers& OnReleased() { return m_OnRelease; }
    Handlers& OnClicked() { return m_OnClick; }
    Handlers& OnDoubleClicked() { return m_OnDoubleClick; }
    Handlers& OnDragStarted() { return m_OnDragStart; }
    Handlers& OnDragged() { return m_OnDrag; }
    Handlers& OnDragEnded() { return m_OnDragEnd; }

private:
    void OnHover(bool isOver) override { Run(isOver ? m_OnHoverOver : m_OnHoverOut); }
    void OnPress(bool isDown) override { Run(isDown ? m_OnPress : m_OnRelease); }
    void OnClick() override { Run(m_OnClick); }
    void OnDoubleClick() override { Run(m_OnDoubleClick); }
    void OnDragStart() override { Run(m_OnDragStart); }
    // The vector that comes with a drag is not passed on to the list.
    void OnDrag(Vec2) override { Run(m_OnDrag); }
    void OnDragEnd() override { Run(m_OnDragEnd); }
    // Every override goes through here, so the enabled check sits in one place.
    void Run(Handlers& handlers);

    Handlers m_OnHoverOver;
    Handlers m_OnHoverOut;
    Handlers m_OnPress;
    Handlers m_OnRelease;
    Handlers m_OnClick;
    Handlers m_OnDoubleClick;
    Handlers m_OnDragStart;
    Handlers m_OnDrag;
    Handlers m_OnDragEnd;
};

}  // namespace kits

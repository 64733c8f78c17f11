/*
 * Queues what the host reports and plays it into the state of one frame at a time. BeginFrame
 * first ages the old state, then applies waiting events in order until one refuses; that one and
 * all behind it stay for the next frame. The Apply overloads refuse whatever would overwrite
 * something the game has not yet seen, such as a release in the frame of its press. A touch may
 * also work the mouse, in which case both must accept the event.
 */
#include "engine/input/InputFeed.h"

#include <algorithm>

namespace engine {
namespace {

bool IsLifted(const Touch& touch)
{
    return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
}

}  // namespace

void InputFeed::MoveFinger(int fingerId, TouchPhase phase, Vec2 position)
{
    m_Waiting.push_back(Touch{.fingerId = fingerId, .position = position, .phase = phase});
}

void InputFeed::ReleaseAll()
{
    m_Waiting.push_back(LiftFingers{});
    for (size_t button = 0; button < size_t(MouseButton::Count); ++button)
        Release(MouseButton(button));
    for (size_t key = 0; key < size_t(Key::Count); ++key)
        Release(Key(key));
    // Sticks bypass the queue, so they are zero at once, while the releases wait for BeginFrame.
    std::ranges::fill(m_State.sticks, 0.0f);
}

void InputFeed::BeginFrame()
{
    // Without this step the changes of the last frame would still count as fresh, and TrySet would
    // go on refusing their reversal.
    m_State.mouseButtons.BeginFrame();
    m_State.keys.BeginFrame();
    m_State.mouseWheel = 0;
    m_State.typedText.clear();
    AgeTouches();

    auto next = m_Waiting.begin();
    while (next != m_Waiting.end() && std::visit([this](const auto& event) { return Apply(event); }, *next))
        ++next;
    m_Waiting.erase(m_Waiting.begin(), next);
}

void InputFeed::AgeTouches()
{
    // A lifted finger has been listed for its one frame by now.
    std::erase_if(m_State.touches, IsLifted);
    for (Touch& touch : m_State.touches) {
        touch.phase = TouchPhase::Stationary;
        touch.delta = {0, 0};
    }
}

bool InputFeed::Apply(const MouseMove& move)
{
    // Keeps the pointer where the button changed: after a press at (10, 10), a move to (50, 10)
    // waits a frame.
    if (m_State.mouseButtons.AnyHasChanged() && move.position != m_State.mousePosition)
        return false;
    m_State.mousePosition = move.position;
    return true;
}

bool InputFeed::Apply(const MouseChange& change)
{
    return m_State.mouseButtons.TrySet(change.button, change.held);
}

bool InputFeed::Apply(const WheelTurn& turn)
{
    m_State.mouseWheel += turn.notches;
    return true;
}

bool InputFeed::Apply(const KeyChange& change)
{
    return m_State.keys.TrySet(change.key, change.held);
}

bool InputFeed::Apply(const Typing& typing)
{
    m_State.typedText += typing.text;
    return true;
}

bool InputFeed::Apply(const Touch& event)
{
    const auto touch = std::ranges::find(m_State.touches, event.fingerId, &Touch::fingerId);
    // Events of a finger that is not down are used up without effect, unless they put it down.
    if (touch == m_State.touches.end())
        return event.phase != TouchPhase::Began || PutDown(event);
    if (touch->phase == TouchPhase::Began || IsLifted(*touch) || !WorkMouse(event))
        return false;

    touch->delta += event.position - touch->position;
    touch->position = event.position;
    touch->phase = IsLifted(event) ? event.phase : TouchPhase::Moved;
    return true;
}

bool InputFeed::Apply(LiftFingers)
{
    // A finger that was already cancelled is skipped when this is tried again. Each one is found
    // in the list, so the walk never adds to it.
    return std::ranges::all_of(m_State.touches, [this](const Touch& touch) {
        return IsLifted(touch) ||
               Apply(Touch{.fingerId = touch.fingerId, .position = touch.position, .phase = TouchPhase::Canceled});
    });
}

bool InputFeed::PutDown(const Touch& finger)
{
    // Only a finger that lands while no other is down gets the mouse. If it lifts first, the
    // remaining fingers do not inherit it.
    if (std::ranges::all_of(m_State.touches, IsLifted))
        m_MouseFinger = finger.fingerId;
    if (!WorkMouse(finger))
        return false;
    m_State.touches.push_back(finger);
    return true;
}

bool InputFeed::WorkMouse(const Touch& event)
{
    if (event.fingerId != m_MouseFinger)
        return true;
    // A refusal leaves nothing half done: the position changes only while no button has changed,
    // and then TrySet cannot refuse.
    if (!Apply(MouseMove{event.position}) || !Apply(MouseChange{MouseButton::Left, !IsLifted(event)}))
        return false;
    if (IsLifted(event))
        m_MouseFinger.reset();
    return true;
}

}  // namespace engine

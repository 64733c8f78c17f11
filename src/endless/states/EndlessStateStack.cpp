/*
 * Holds the states in order and tells them of each change. A push takes focus from the covered
 * state before the new one gets OnPush and OnGainFocus; a pop undoes this in reverse. The list is
 * changed before these calls, so Peek inside them already sees the new top.
 */
#include "endless/states/EndlessStateStack.h"

#include "endless/states/EndlessStateBase.h"

namespace grumm {

void EndlessStateStack::PushState(const Ref<EndlessStateBase>& state)
{
    if (Contains(state)) {
        Log::Error("State has already been pushed! State:" + state->Name(), state.Get());
        return;
    }
    const Ref<EndlessStateBase> covered = Peek();
    m_States.push_back(state);
    if (covered)
        covered->OnLoseFocus();
    state->OnPush();
    state->OnGainFocus();
}

void EndlessStateStack::PopState()
{
    if (m_States.empty())
        return;
    // Taken before pop_back, as the state still gets two calls after it has left the list.
    const Ref<EndlessStateBase> popped = Peek();
    m_States.pop_back();
    popped->OnLoseFocus();
    popped->OnPop();
    if (const Ref<EndlessStateBase> uncovered = Peek())
        uncovered->OnGainFocus();
}

void EndlessStateStack::ClearStates()
{
    while (!m_States.empty())
        PopState();
}

Ref<EndlessStateBase> EndlessStateStack::Peek() const
{
    return m_States.empty() ? nullptr : m_States.back();
}

bool EndlessStateStack::Contains(const Ref<EndlessStateBase>& state) const
{
    return std::ranges::find(m_States, state) != m_States.end();
}

void EndlessStateStack::UpdateStates()
{
    if (m_States.empty())
        return;
    Peek()->UpdateStateForeground();
    // The size is read after the top's update. If the top of three pops itself, the index starts
    // at 0, and the state just uncovered gets no background update this time.
    for (auto i = std::ssize(m_States) - 2; i >= 0; --i) {
        if (i < std::ssize(m_States))
            m_States[i]->UpdateStateBackground();
    }
}

}  // namespace grumm

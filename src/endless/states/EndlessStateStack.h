#pragma once

#include "Prelude.h"

namespace grumm {

class EndlessStateBase;

// The states that generate the endless track. The top one decides what is laid. A state may push and pop while it is
// being updated.
class EndlessStateStack : public Tracked {
public:
    // One that is on the stack already is refused, with an error.
    void PushState(const Ref<EndlessStateBase>& state);
    void PopState();
    void ClearStates();
    Ref<EndlessStateBase> Peek() const;
    bool Contains(const Ref<EndlessStateBase>& state) const;
    void UpdateStates();

private:
    std::vector<Ref<EndlessStateBase>> m_States;  // the bottom first
};

}  // namespace grumm

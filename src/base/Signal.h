#pragma once

#include "Prelude.h"

namespace grumm {

// Lets a routine wait for a callback. Once the signal is gone, its callback does nothing.
class Signal : public Tracked {
public:
    Callback<> Raiser() { return {this, &Signal::Raise}; }
    bool WasRaised() const { return m_WasRaised; }

private:
    void Raise() { m_WasRaised = true; }

    bool m_WasRaised = false;
};

}  // namespace grumm

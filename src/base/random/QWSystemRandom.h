#pragma once

#include "Prelude.h"
#include "base/random/IQWRandom.h"
#include "engine/math/Random.h"

namespace grumm {

// Gives values from 0 up to but without the largest int. By default it takes the host's next seed.
class QWSystemRandom : public IQWRandom {
public:
    QWSystemRandom() = default;
    explicit QWSystemRandom(const RandomSource& random) : m_Random(random) {}

    int NextInt() override { return m_Random.Next(); }

private:
    RandomSource m_Random;
};

}  // namespace grumm

/*
 * Registers both ends of the range as fields and draws numbers between them.
 */
#include "base/random/MinMaxRangeInt.h"

#include "engine/math/Random.h"

namespace grumm {

DESCRIBE(MinMaxRangeInt)
{
    FIELD(rangeStart);
    FIELD(rangeEnd);
}

int MinMaxRangeInt::GetRandomValue() const
{
    return Random::Range(rangeStart, rangeEnd);
}

}  // namespace grumm

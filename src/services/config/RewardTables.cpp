#include "services/config/RewardTables.h"

#include "engine/math/Random.h"

namespace grumm {

DESCRIBE(ScoreProgressLevel)
{
    FIELD(targetPoints);
    FIELD(mysteryBoxType);
}

int PrizeData::RandomQuantity() const
{
    return Random::Range(quantityMin, quantityMax);
}

void BoxData::Normalise()
{
    float total = 0;
    for (const PrizeData& prize : prizes)
        total += prize.probabilityWeight;
    if (total <= 0)
        return;
    for (PrizeData& prize : prizes)
        prize.probabilityWeight /= total;
}

}  // namespace grumm

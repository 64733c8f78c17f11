/*
 * Gives score levels their range and draws weighted prizes from a box. RandomPrize rolls between 0
 * and TotalWeight and lets PrizeAt find the prize, so the draw works with weights as given as well
 * as after Normalise.
 */
#include "services/config/RewardTables.h"

#include "engine/math/Random.h"

namespace grumm {

DESCRIBE(ScoreProgressLevel)
{
    // A level reached without a point would give its box after every run.
    FIELD(targetPoints).Within(1, 1'000'000'000);
    FIELD(mysteryBoxType);
}

int PrizeData::RandomQuantity() const
{
    return Random::Range(quantityMin, quantityMax);
}

float BoxData::TotalWeight() const
{
    float total = 0;
    for (const PrizeData& prize : prizes)
        total += prize.probabilityWeight;
    return total;
}

const PrizeData* BoxData::RandomPrize() const
{
    return PrizeAt(Random::Range(0.0f, TotalWeight()));
}

const PrizeData* BoxData::PrizeAt(float roll) const
{
    const PrizeData* last = nullptr;
    float sum = 0;
    for (const PrizeData& prize : prizes) {
        // Prizes without weight are passed over, so last never points to one. With weights 1, 0
        // and 3 a roll of 0.5 gives the first and 1 gives the third, as does a roll of 4, the
        // total.
        if (prize.probabilityWeight <= 0)
            continue;
        last = &prize;
        sum += prize.probabilityWeight;
        if (roll < sum)
            break;
    }
    return last;
}

void BoxData::Normalise()
{
    const float total = TotalWeight();
    if (total <= 0)
        return;
    for (PrizeData& prize : prizes)
        prize.probabilityWeight /= total;
}

}  // namespace grumm

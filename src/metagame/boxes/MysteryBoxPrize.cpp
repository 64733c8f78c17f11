/*
 * Fills in the prize records: what of them is serialised, how outfit names and prize ids turn into
 * each other, and the minute clock.
 */
#include "metagame/boxes/MysteryBoxPrize.h"

#include "engine/core/DateTime.h"
#include "metagame/boxes/MysteryBoxManager.h"

#include <cmath>

namespace grumm {

namespace {

constexpr std::string_view kPrizePrefix = "MysteryBox_";

}  // namespace

DESCRIBE(PrizeUIData)
{
    FIELD(localisedName);
    FIELD(atlasSprite);
    FIELD(rewardModelTemplate);
}

DESCRIBE(BoxUIData)
{
    FIELD(spriteName);
    FIELD(localisedNameSingular);
    FIELD(localisedNamePlural);
    FIELD(box3dModel);
}

DESCRIBE(MysteryBoxRequest)
{
    FIELD(m_Type);
    FIELD(m_Style);
}

std::string_view PrizeInstance::OutfitName() const
{
    // "MysteryBox_Cowboy" gives "Cowboy"; an id without the prefix comes back whole. The view
    // points into this prize's id and must not outlive it.
    return std::string_view(Id()).substr(Id().starts_with(kPrizePrefix) ? kPrizePrefix.size() : 0);
}

PrizePtr MysteryBoxRequest::AddRandomPrize() const
{
    return MysteryBoxManager::Instance()->RandomPrize(m_Type, m_Style);
}

std::string TokenPrizeId(std::string_view outfitName)
{
    return Format("{0}{1}", kPrizePrefix, outfitName);
}

int RewardMinutesNow()
{
    // Rounded down, also before the start date: half a minute earlier gives -1, not 0.
    return static_cast<int>(std::floor((DateTime::UtcNow() - DateTime(2019, 9, 1)).TotalMinutes()));
}

}  // namespace grumm

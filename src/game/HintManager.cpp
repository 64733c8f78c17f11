/*
 * Picks a random text id and returns its localised text.
 */
#include "game/HintManager.h"

#include "engine/math/Random.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

DESCRIBE(HintManager)
{
    FIELD(hintIdentifiers);
}

std::string HintManager::GetHint() const
{
    // With three ids the index must be 0, 1 or 2; at() throws on others.
    return Localise(hintIdentifiers.at(size_t(Random::Range(0, int(hintIdentifiers.size())))));
}

}  // namespace grumm

/*
 * Loads the table on first use, or makes an empty one, and keeps it for later calls. Add puts the
 * smaller layer first and drops repeats, since a pair listed twice would have its contacts found
 * and told twice.
 */
#include "engine/physics/LayerPairs.h"

#include "engine/assets/Resources.h"
#include "engine/core/Describe.h"
#include "engine/core/Static.h"

namespace engine {
namespace {

Static<Ref<LayerPairs>> s_Current;

}  // namespace

DESCRIBE(LayerPairs)
{
    FIELD(m_Pairs);
}

LayerPairs& LayerPairs::Current()
{
    Ref<LayerPairs>& table = *s_Current;
    if (!table)
        table = Resources::Load<LayerPairs>("LayerPairs");
    if (!table)
        table = CreateAsset<LayerPairs>();
    return *table;
}

void LayerPairs::Add(int layer, int otherLayer)
{
    const Pair pair{std::min(layer, otherLayer), std::max(layer, otherLayer)};
    if (pair[0] < 0 || pair[1] >= kLayerCount)
        throw ContentError("a layer is a number from 0 to 31");
    if (std::ranges::find(m_Pairs, pair) == m_Pairs.end())
        m_Pairs.push_back(pair);
}

void LayerPairs::OnLoaded()
{
    // Loaded pairs have not been through Add yet: [[20, 14], [14, 20]] becomes the one pair of 14
    // and 20.
    for (const Pair& pair : std::exchange(m_Pairs, {}))
        Add(pair[0], pair[1]);
}

}  // namespace engine

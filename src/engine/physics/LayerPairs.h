#pragma once

#include "engine/core/Asset.h"
#include "engine/scene/Layer.h"

#include <array>

namespace engine {

// The resource "LayerPairs": the layers whose colliders tell each other when they meet, as `m_Pairs: [[20, 14]]`, or
// by the layers' names.
// Those not listed never do. Casts pay it no heed.
class LayerPairs : public Asset {
    TYPE(LayerPairs, Asset);

public:
    static constexpr int kLayerCount = Layer::kCount;
    using Pair = std::array<Layer, 2>;

    // The table in force: an empty one when there is no such resource.
    static LayerPairs& Current();

    // The order of the two does not matter. Throws for a layer that there is not.
    void Add(int layer, int otherLayer);
    // Each pair once.
    const std::vector<Pair>& Pairs() const { return m_Pairs; }

private:
    void OnLoaded() override;

    std::vector<Pair> m_Pairs;
};

}  // namespace engine

#pragma once

#include "engine/scene/Layer.h"

namespace engine {

// A set of the 32 layers. It converts to and from its bits.
struct LayerMask {
    uint32_t bits = 0;

    constexpr LayerMask(uint32_t layerBits = 0) : bits(layerBits) {}
    static constexpr LayerMask All() { return ~0u; }
    // Empty for a number that is no layer.
    static constexpr LayerMask Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0; }

    constexpr bool Contains(int layer) const { return (bits & Of(layer).bits) != 0; }
    constexpr operator uint32_t() const { return bits; }
};

// Authored as a list of layers, as {except: [layers]}, or as its bits in one number. Its shape is
// {"layers": {name: number}}, with the names of Layer.
template <>
struct FieldTraits<LayerMask> {
    static void Load(LayerMask& mask, const Json& source, Loader& loader);
    static Json Inspect(LayerMask mask) { return mask.bits; }
    static Json Shape();
};

}  // namespace engine

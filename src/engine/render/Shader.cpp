/*
 * Looks up the fixed traits of each shader: how it blends, when it is drawn, and whether it is
 * lit, two-sided or flat.
 */
#include "engine/render/Shader.h"

namespace engine {
namespace {

using enum ShaderTraits::Blend;

constexpr ShaderTraits kLitSolid{.isLit = true};

// Indexed by the enum's value, so the rows must keep the order of Shader. What a row leaves out
// stays at its default: Unlit is solid, unlit and one-sided, in the solid queue.
constexpr std::array<ShaderTraits, 12> kTraits{{
    /* Diffuse     */ kLitSolid,
    /* Foliage     */ kLitSolid,
    /* Reflective  */ kLitSolid,
    /* Outline     */ kLitSolid,
    /* Unlit       */ {},
    /* Glass       */ {.blend = Over, .queue = kSeeThroughQueue, .isLit = true},
    /* Transparent */ {.blend = Over, .queue = kSeeThroughQueue, .isTwoSided = true},
    /* Additive    */ {.blend = Add, .queue = kSeeThroughQueue, .isTwoSided = true},
    /* Sky         */ {.queue = kSkyQueue, .isTwoSided = true},
    /* UI          */ {.blend = Over, .queue = kSeeThroughQueue, .isTwoSided = true, .isFlat = true},
    /* UIGrey      */ {.blend = Over, .queue = kSeeThroughQueue, .isTwoSided = true, .isFlat = true},
    /* UIAdditive  */ {.blend = Add, .queue = kSeeThroughQueue, .isTwoSided = true, .isFlat = true},
}};

}  // namespace

const ShaderTraits& TraitsOf(Shader shader)
{
    // Throws for a value outside the table.
    return kTraits.at(size_t(shader));
}

}  // namespace engine

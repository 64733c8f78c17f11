/*
 * Reads a set of layers from content: a number is taken as the bits themselves, and a list gives
 * one bit for each layer in it.
 */
#include "engine/scene/LayerMask.h"

namespace engine {
namespace {

uint32_t BitsOfList(const Json& layers, Loader& loader)
{
    uint32_t bits = 0;
    for (const Json& layer : layers.AsArray())
        bits |= LayerMask::Of(LoadValue<Layer>(layer, loader));
    return bits;
}

}  // namespace

void FieldTraits<LayerMask>::Load(LayerMask& mask, const Json& source, Loader& loader)
{
    // For {except: [0, 2]} the list gives 5, binary 101, and ~5 holds all layers but 0 and 2.
    if (source.IsInteger())
        mask = static_cast<uint32_t>(source.AsInteger());
    else
        mask = source.IsObject() ? ~BitsOfList(source["except"], loader) : BitsOfList(source, loader);
}

Json FieldTraits<LayerMask>::Shape()
{
    return Json::Object({{"layers", FieldTraits<Layer>::Shape()["layer"]}});
}

}  // namespace engine

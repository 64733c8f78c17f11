#include "engine/scene/LayerMask.h"

namespace engine {
namespace {

uint32_t BitsOfList(const Json& layers)
{
    uint32_t bits = 0;
    for (const Json& layer : layers.AsArray()) {
        if (layer.AsInteger() < 0 || layer.AsInteger() > 31)
            throw ContentError("expected layers from 0 to 31");
        bits |= LayerMask::Of(static_cast<int>(layer.AsInteger()));
    }
    return bits;
}

}  // namespace

void FieldTraits<LayerMask>::Load(LayerMask& mask, const Json& source, Loader&)
{
    if (source.IsInteger())
        mask = static_cast<uint32_t>(source.AsInteger());
    else
        mask = source.IsObject() ? ~BitsOfList(source["except"]) : BitsOfList(source);
}

}  // namespace engine

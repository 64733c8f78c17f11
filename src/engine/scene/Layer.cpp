/*
 * Holds the layer names that the game declares, and reads a layer from content by number or by
 * name. Names must be set before content that uses them is loaded: until then Load rejects a
 * string and Shape lists no names.
 */
#include "engine/scene/Layer.h"

#include "engine/core/Format.h"

namespace engine {
namespace {

// Set once, before the game starts, and never changed.
const EnumNames*& NamesInUse()
{
    static const EnumNames* names = nullptr;
    return names;
}

}  // namespace

const EnumNames* Layer::Names()
{
    return NamesInUse();
}

bool Layer::SetNames(const EnumNames& names)
{
    // All entries are checked before the names are taken into use, so a -1 or a 32 among them
    // leaves the earlier state.
    for (const EnumNames::Entry& entry : names.Entries()) {
        if (entry.value < 0 || entry.value >= kCount)
            throw std::logic_error(Format("The layer {0} is numbered {1}, outside 0 to 31", entry.name, entry.value));
    }
    // Only the address is kept, so `names` must outlive all use of it.
    NamesInUse() = &names;
    return true;
}

void FieldTraits<Layer>::Load(Layer& layer, const Json& source, Loader&)
{
    std::optional<int32_t> number;
    if (source.IsInteger())
        number = static_cast<int32_t>(source.AsInteger());
    else if (source.IsString() && Layer::Names())
        number = Layer::Names()->Parse(source.AsString());
    if (!number || *number < 0 || *number >= Layer::kCount)
        throw ContentError("expected a layer: a number from 0 to 31, or the name of one");
    layer = *number;
}

Json FieldTraits<Layer>::Shape()
{
    Json names = Json::Object();
    if (const EnumNames* named = Layer::Names()) {
        for (const EnumNames::Entry& entry : named->Entries())
            names.Set(std::string(entry.name), entry.value);
    }
    return Json::Object({{"layer", std::move(names)}});
}

}  // namespace engine

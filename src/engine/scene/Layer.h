#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Fields.h"

namespace engine {

// The number of one of the 32 layers, as a field. Content writes it as a number, or by a name that the game declares
// once, as an ENUM whose values are the numbers, and hands over before the game starts:
//     ENUM(GameLayers, Default = 0, Water = 4);
//     [[maybe_unused]] static const bool kNamed = Layer::Name<GameLayers>();
// The packer writes each name as its number (its shape carries both), so packed data holds numbers only.
struct Layer {
    static constexpr int kCount = 32;

    int number = 0;

    constexpr Layer(int layerNumber = 0) : number(layerNumber) {}
    constexpr operator int() const { return number; }

    template <NamedEnum E>
    static bool Name()
    {
        return SetNames(NamesOf<E>());
    }
    // Null until the game has named them.
    static const EnumNames* Names();

private:
    static bool SetNames(const EnumNames& names);
};

// A number from 0 to 31, or a name. Its shape is {"layer": {name: number}}.
template <>
struct FieldTraits<Layer> {
    static void Load(Layer& layer, const Json& source, Loader& loader);
    static Json Inspect(Layer layer) { return layer.number; }
    static Json Shape();
};

}  // namespace engine

#pragma once

#include "pack/track/Pieces.h"

namespace pack {

// Where a chart or a list puts an object.
struct Spot {
    float m_X = 0;
    float m_Distance = 0;
    int m_Configs = 0;  // a bit for each configuration that has it
    Place m_Place;      // of the chart's line or the entry of `objects` that places it
};

struct LayerObject {
    std::string m_Kind;
    Node m_Object;
};

// Whether a run of the object's character is one long object, in place of one for each character.
bool IsRow(const Node& description);

// Turns an object's short description into a child of the layer, with its kind's data component.
LayerObject BuildLayerObject(const Node& description, const Spot& spot, const Reference& reference);

}  // namespace pack

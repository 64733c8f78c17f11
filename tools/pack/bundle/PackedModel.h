#pragma once

#include <nlohmann/json.hpp>

namespace pack {

using JsonValue = nlohmann::ordered_json;

// A .glb file, taken apart. Its functions throw when it is none.
class PackedModel {
public:
    struct MeshSlot {
        std::string m_Object;  // the path from the top node: "Wheels/Axle#2"
        std::string m_Mesh;
        bool m_IsSkinned = false;
    };

    explicit PackedModel(std::string_view bytes);

    const JsonValue& Description() const { return m_Description; }
    // Whether it has one top node, and names by which each mesh and object can be found again.
    bool CanBeSplit() const;
    std::vector<MeshSlot> MeshSlots() const;
    // The same model, with a triangle without area in place of each mesh.
    std::string WithoutGeometry() const;

private:
    const JsonValue& TopNodes() const;
    void CollectSlots(const JsonValue& node, const std::string& path, std::vector<MeshSlot>& slots) const;

    JsonValue m_Description;
    std::string m_Buffer;
};

// The path of a child below an object; that of the top object is empty.
std::string ChildPath(const std::string& parent, const std::string& child);

}  // namespace pack

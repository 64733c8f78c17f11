#include "pack/bundle/PackedModel.h"

#include <cstring>
#include <set>

namespace pack {
namespace {

constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
// Enough zeros for three vertices of any attribute.
constexpr size_t kBlankSize = 3 * 4 * sizeof(float);

std::string Word(size_t value)
{
    const auto word = static_cast<uint32_t>(value);
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

std::string_view TakeChunk(std::string_view& bytes)
{
    if (bytes.size() < kChunkHeaderSize)
        return {};
    uint32_t length = 0;
    std::memcpy(&length, bytes.data(), sizeof length);
    const std::string_view chunk = bytes.substr(kChunkHeaderSize, length);
    bytes.remove_prefix(kChunkHeaderSize + chunk.size());
    return chunk;
}

std::string Padded(std::string bytes, char padding)
{
    return bytes.append(-bytes.size() % 4, padding);
}

std::string Encode(const JsonValue& description, const std::string& buffer)
{
    const std::string text = Padded(description.dump(), ' ');
    const std::string chunks = Word(text.size()) + "JSON" + text + Word(buffer.size()) + "BIN" + '\0' + buffer;
    return "glTF" + Word(2) + Word(kFileHeaderSize + chunks.size()) + chunks;
}

std::set<size_t> GeometryAccessors(const JsonValue& description)
{
    std::set<size_t> accessors;
    for (const JsonValue& mesh : description.at("meshes")) {
        for (const JsonValue& primitive : mesh.at("primitives")) {
            for (const JsonValue& accessor : primitive.at("attributes"))
                accessors.insert(accessor.get<size_t>());
            if (primitive.contains("indices"))
                accessors.insert(primitive["indices"].get<size_t>());
        }
    }
    return accessors;
}

// Gives a model a new buffer, which begins with a view of zeros and holds only the old views that are asked for.
struct NewBuffer {
    size_t Keep(const JsonValue& oldView, std::string_view oldBytes)
    {
        JsonValue view = oldView;
        view["byteOffset"] = m_Bytes.size();
        m_Bytes += Padded(std::string(oldBytes.substr(oldView.value("byteOffset", 0), oldView.at("byteLength"))), '\0');
        m_Views.push_back(view);
        return m_Views.size() - 1;
    }

    std::string m_Bytes = std::string(kBlankSize, '\0');
    JsonValue m_Views = JsonValue::array({{{"buffer", 0}, {"byteLength", kBlankSize}}});
};

void Blank(JsonValue& accessor)
{
    accessor.update({{"bufferView", 0}, {"byteOffset", 0}, {"count", 3}});
    accessor.erase("sparse");
    for (const char* bound : {"min", "max"}) {
        if (accessor.contains(bound))
            accessor[bound] = std::vector<int>(accessor[bound].size(), 0);
    }
}

}  // namespace

PackedModel::PackedModel(std::string_view bytes)
{
    bytes = bytes.substr(kFileHeaderSize);
    m_Description = JsonValue::parse(TakeChunk(bytes));
    m_Buffer = TakeChunk(bytes);
}

bool PackedModel::CanBeSplit() const
{
    if (!m_Description.contains("meshes") || TopNodes().size() != 1)
        return false;
    const auto isWellNamed = [](const JsonValue& part) {
        const std::string name = part.value("name", "");
        return !name.empty() && name.find_first_of("/#") == name.npos;
    };
    std::set<std::string> meshNames;
    const auto isWellNamedAndNew = [&](const JsonValue& mesh) {
        return isWellNamed(mesh) && meshNames.insert(mesh["name"].get<std::string>()).second;
    };
    return std::ranges::all_of(m_Description["nodes"], isWellNamed) &&
           std::ranges::all_of(m_Description["meshes"], isWellNamedAndNew);
}

std::vector<PackedModel::MeshSlot> PackedModel::MeshSlots() const
{
    std::vector<MeshSlot> slots;
    CollectSlots(m_Description.at("nodes").at(TopNodes().at(0).get<size_t>()), "", slots);
    return slots;
}

std::string PackedModel::WithoutGeometry() const
{
    JsonValue light = m_Description;
    NewBuffer buffer;
    const auto keepViewOf = [&](JsonValue& user) {
        if (user.contains("bufferView"))
            user["bufferView"] =
                buffer.Keep(m_Description["bufferViews"].at(user["bufferView"].get<size_t>()), m_Buffer);
    };
    const std::set<size_t> geometry = GeometryAccessors(light);
    for (size_t i = 0; i < light["accessors"].size(); ++i)
        geometry.contains(i) ? Blank(light["accessors"][i]) : keepViewOf(light["accessors"][i]);
    if (light.contains("images"))
        std::ranges::for_each(light["images"], keepViewOf);

    light["bufferViews"] = buffer.m_Views;
    light["buffers"] = JsonValue::array({{{"byteLength", buffer.m_Bytes.size()}}});
    return Encode(light, buffer.m_Bytes);
}

const JsonValue& PackedModel::TopNodes() const
{
    return m_Description.at("scenes").at(m_Description.value("scene", 0)).at("nodes");
}

void PackedModel::CollectSlots(const JsonValue& node, const std::string& path, std::vector<MeshSlot>& slots) const
{
    if (node.contains("mesh"))
        slots.push_back({path, m_Description["meshes"].at(node["mesh"].get<size_t>())["name"], node.contains("skin")});
    std::map<std::string, int> seen;
    for (const size_t index : node.value("children", std::vector<size_t>())) {
        const JsonValue& child = m_Description["nodes"].at(index);
        const std::string name = child["name"];
        const int number = ++seen[name];
        CollectSlots(child, ChildPath(path, number == 1 ? name : name + "#" + std::to_string(number)), slots);
    }
}

std::string ChildPath(const std::string& parent, const std::string& child)
{
    return parent.empty() || child.empty() ? parent + child : parent + "/" + child;
}

}  // namespace pack

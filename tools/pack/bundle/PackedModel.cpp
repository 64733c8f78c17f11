#include "pack/bundle/PackedModel.h"

#include <cstring>
#include <map>
#include <set>

namespace pack {
namespace {

// The size of what Encode writes before the chunks: "glTF", a 2 and the total length, four bytes
// each.
constexpr size_t kFileHeaderSize = 12;
constexpr size_t kChunkHeaderSize = 8;
// A stand-in mesh has this many vertices, all at the origin: one triangle without area.
constexpr size_t kBlankCount = 3;

std::string Word(size_t value)
{
    const auto word = static_cast<uint32_t>(value);
    return {reinterpret_cast<const char*>(&word), sizeof word};
}

// Cuts the chunk from the front of `bytes`, so that the next call finds the one after it. The type
// after the length is skipped unread. A length beyond the end is cut to what is left: 100 with 40
// bytes remaining gives 40. Fewer bytes than a chunk header give an empty chunk.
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
    // The size is unsigned, so negating it wraps round and the remainder is the distance to the
    // next multiple of 4: 5 bytes get 3 more, 8 get none.
    return bytes.append(-bytes.size() % 4, padding);
}

std::string Encode(const JsonValue& description, const std::string& buffer)
{
    const std::string text = Padded(description.dump(), ' ');
    // The zero is added as a character because a literal "BIN\0" would end at its zero when joined
    // to a string. The buffer needs no padding here, since NewBuffer pads whatever it adds.
    const std::string chunks = Word(text.size()) + "JSON" + text + Word(buffer.size()) + "BIN" + '\0' + buffer;
    return "glTF" + Word(2) + Word(kFileHeaderSize + chunks.size()) + chunks;
}

// The accessors of the meshes' geometry, each with the attribute it holds; indices have none.
std::map<size_t, std::string> GeometryAccessors(const JsonValue& description)
{
    std::map<size_t, std::string> accessors;
    for (const JsonValue& mesh : description.at("meshes")) {
        for (const JsonValue& primitive : mesh.at("primitives")) {
            // emplace keeps the first attribute found for an accessor that several primitives
            // share.
            for (const auto& [attribute, accessor] : primitive.at("attributes").items())
                accessors.emplace(accessor.get<size_t>(), attribute);
            if (primitive.contains("indices"))
                accessors.emplace(primitive["indices"].get<size_t>(), "");
        }
    }
    return accessors;
}

// Gives a model a new buffer that holds only the old views that are asked for, and views of its own.
struct NewBuffer {
    // Returns the index of the new view. Its length leaves out the padding, while the next view
    // starts after it: a view of 6 bytes at offset 0 is followed by one at offset 8.
    size_t Add(std::string bytes)
    {
        m_Views.push_back({{"buffer", 0}, {"byteOffset", m_Bytes.size()}, {"byteLength", bytes.size()}});
        m_Bytes += Padded(std::move(bytes), '\0');
        return m_Views.size() - 1;
    }

    // Copies the old view's other properties, such as its stride, and changes only the offset.
    // Accessor offsets count from the start of their view, so they stay right. A view with two
    // users is copied once for each.
    size_t Keep(const JsonValue& oldView, std::string_view oldBytes)
    {
        const size_t view = Add(std::string(oldBytes.substr(oldView.value("byteOffset", 0), oldView.at("byteLength"))));
        JsonValue kept = oldView;
        kept["byteOffset"] = m_Views[view]["byteOffset"];
        m_Views[view] = kept;
        return view;
    }

    std::string m_Bytes;
    JsonValue m_Views = JsonValue::array();
};

// The value of every vertex of a stand-in, by the attribute it stands for, so that a checker finds it well formed:
// normals and tangents of unit length, weights that sum to one. Other attributes and indices are zeros.
std::vector<double> BlankElement(const std::string& attribute, size_t components, double one)
{
    // The at() calls throw when an attribute has too few components, such as a TANGENT that is not
    // a VEC4.
    std::vector<double> element(components, 0.0);
    if (attribute == "NORMAL")
        element.at(1) = one;
    else if (attribute == "TANGENT")
        element.at(0) = element.at(3) = one;
    else if (attribute.starts_with("WEIGHTS_"))
        element.at(0) = one;
    return element;
}

size_t ComponentCount(const std::string& type)
{
    static const std::map<std::string, size_t> counts = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4},
                                                         {"MAT2", 4},   {"MAT3", 9}, {"MAT4", 16}};
    return counts.at(type);
}

template <class Number>
void Append(std::string& bytes, double value)
{
    const auto number = static_cast<Number>(value);
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// Each glTF component type: the value that stands for one when it is normalised, and how one is written.
struct ComponentType {
    double m_One;
    void (*m_Append)(std::string&, double);
};

// Throws for a code that is not in the table, as ComponentCount does for an unknown type.
const ComponentType& ComponentTypeOf(int code)
{
    static const std::map<int, ComponentType> types = {
        {5120, {127, Append<int8_t>}},     {5121, {255, Append<uint8_t>}}, {5122, {32767, Append<int16_t>}},
        {5123, {65535, Append<uint16_t>}}, {5125, {1, Append<uint32_t>}},  {5126, {1, Append<float>}}};
    return types.at(code);
}

std::string Encoded(const std::vector<double>& element, const ComponentType& type, size_t count)
{
    std::string bytes;
    for (size_t i = 0; i < count; ++i)
        std::ranges::for_each(element, [&](double value) { type.m_Append(bytes, value); });
    return bytes;
}

// Points an accessor of a mesh's geometry at a view of its own, which holds its stand-in vertices.
void Blank(JsonValue& accessor, const std::string& attribute, NewBuffer& buffer)
{
    const ComponentType& type = ComponentTypeOf(accessor.at("componentType"));
    // A normalised integer stands for 1 with its largest value. Weights of type VEC4 in normalised
    // unsigned bytes become 255, 0, 0, 0 for each of the three vertices, 12 bytes in all; as
    // floats they are 1, 0, 0, 0.
    const double one = accessor.value("normalized", false) ? type.m_One : 1.0;
    const std::vector<double> element = BlankElement(attribute, ComponentCount(accessor.at("type")), one);
    accessor.update(
        {{"bufferView", buffer.Add(Encoded(element, type, kBlankCount))}, {"byteOffset", 0}, {"count", kBlankCount}});
    accessor.erase("sparse");
    for (const char* bound : {"min", "max"}) {
        if (accessor.contains(bound))
            accessor[bound] = element;
    }
}

}  // namespace

PackedModel::PackedModel(std::string_view bytes)
{
    // Throws for fewer bytes than the header. An empty first chunk makes the parser throw, while a
    // missing second one just leaves the buffer empty.
    bytes = bytes.substr(kFileHeaderSize);
    m_Description = JsonValue::parse(TakeChunk(bytes));
    m_Buffer = TakeChunk(bytes);
}

bool PackedModel::CanBeSplit() const
{
    if (!m_Description.contains("meshes") || TopNodes().size() != 1)
        return false;
    // Object paths use '/' between names and '#' before a repeat number, so a name that holds
    // either could not be told from a path. Repeated node names are allowed, as CollectSlots
    // numbers them, but slots give a mesh by its bare name, so mesh names must be unique.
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
    // An accessor or image without a view is left alone. For the others, the number has to be
    // replaced because the new buffer counts its views from 0 in the order they are added.
    const auto keepViewOf = [&](JsonValue& user) {
        if (user.contains("bufferView"))
            user["bufferView"] =
                buffer.Keep(m_Description["bufferViews"].at(user["bufferView"].get<size_t>()), m_Buffer);
    };
    const std::map<size_t, std::string> geometry = GeometryAccessors(light);
    for (size_t i = 0; i < light["accessors"].size(); ++i) {
        JsonValue& accessor = light["accessors"][i];
        geometry.contains(i) ? Blank(accessor, geometry.at(i), buffer) : keepViewOf(accessor);
    }
    if (light.contains("images"))
        std::ranges::for_each(light["images"], keepViewOf);

    // Replaces the old table only after every accessor and image has been visited; old views that
    // none of them kept are dropped with it.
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
    // Counts the children of one node by name, including those without a mesh. Children Axle, Axle
    // and Door become "Axle", "Axle#2" and "Door" below their parent's path.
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
    // No slash is put next to an empty part, so children of the top object have paths that start
    // with their own name.
    return parent.empty() || child.empty() ? parent + child : parent + "/" + child;
}

}  // namespace pack

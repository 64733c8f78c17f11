#include "engine/render/import/GltfFile.h"

#include "engine/core/Fault.h"

namespace engine {
namespace {

template <class T>
double NumberAt(const unsigned char* bytes, bool isNormalised)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return isNormalised && std::is_integral_v<T> ? double(value) / std::numeric_limits<T>::max() : value;
}

auto ReaderOf(int componentType)
{
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return &NumberAt<int8_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return &NumberAt<uint8_t>;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return &NumberAt<int16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return &NumberAt<uint16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return &NumberAt<uint32_t>;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return &NumberAt<float>;
    default: throw ContentError("an accessor has an unknown type");
    }
}

std::span<const unsigned char> Slice(std::span<const unsigned char> bytes, size_t offset, size_t size)
{
    if (offset > bytes.size() || size > bytes.size() - offset)
        throw ContentError("an accessor reaches beyond its buffer");
    return bytes.subspan(offset, size);
}

// Pictures stay as their files until they are drawn.
bool KeepEncoded(tinygltf::Image* image, int, std::string*, std::string*, int, int, const unsigned char* bytes,
                 int size, void*)
{
    if (image->bufferView < 0)
        image->image.assign(bytes, bytes + size);
    return true;
}

}  // namespace

GltfFile::GltfFile(std::string_view bytes)
{
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(&KeepEncoded, nullptr);
    parser.SetFsCallbacks({});
    std::string error;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&m_Model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     unsigned(bytes.size())))
        throw ContentError("it is no model: " + error);
    for (tinygltf::Image& image : m_Model.images) {
        if (image.bufferView < 0)
            continue;
        const tinygltf::BufferView& view = m_Model.bufferViews.at(image.bufferView);
        const auto encoded = Slice(m_Model.buffers.at(view.buffer).data, view.byteOffset, view.byteLength);
        image.image.assign(encoded.begin(), encoded.end());
    }
}

std::vector<double> GltfFile::Numbers(int accessorIndex) const
{
    const tinygltf::Accessor& accessor = m_Model.accessors.at(accessorIndex);
    const tinygltf::BufferView& view = m_Model.bufferViews.at(accessor.bufferView);
    const auto bytes = Slice(m_Model.buffers.at(view.buffer).data, view.byteOffset, view.byteLength);
    const auto read = ReaderOf(accessor.componentType);
    const size_t width = tinygltf::GetNumComponentsInType(accessor.type);
    const size_t numberSize = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    const size_t stride = view.byteStride ? view.byteStride : width * numberSize;

    std::vector<double> numbers;
    for (size_t i = 0; i < accessor.count; ++i) {
        const auto element = Slice(bytes, accessor.byteOffset + i * stride, width * numberSize);
        for (size_t n = 0; n < width; ++n)
            numbers.push_back(read(&element[n * numberSize], accessor.normalized));
    }
    return numbers;
}

std::vector<Vec4> GltfFile::Vectors(int accessor, Vec4 fill) const
{
    if (accessor < 0)
        return {};
    const std::vector<double> numbers = Numbers(accessor);
    const size_t width = std::min(tinygltf::GetNumComponentsInType(m_Model.accessors[accessor].type), 4);
    std::vector<Vec4> vectors(numbers.size() / width, fill);
    for (size_t i = 0; i < vectors.size() * width; ++i)
        vectors[i / width][int(i % width)] = float(numbers[i]);
    return vectors;
}

Mat4 GltfFile::Mirrored(const Mat4& matrix)
{
    const Mat4 mirror = ComposeMatrix(kZero, kNoRotation, {-1, 1, 1});
    return mirror * matrix * mirror;
}

}  // namespace engine

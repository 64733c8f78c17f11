/*
 * Parses a .glb held in memory and hands out its accessors as doubles or as vectors of four
 * floats. The constructor fills the model and leaves pictures encoded. Numbers and Vectors both go
 * through ElementsOf, which checks an accessor against its buffer once, and then EachNumber, which
 * picks the C++ type and reads without further checks. Values come out in the file's own space;
 * callers turn them with Mirrored.
 */
#include "engine/render/import/GltfFile.h"

#include "engine/core/Fault.h"

namespace engine {
namespace {

// The bytes are copied out because an element need not be aligned for T. A normalised integer is
// divided by the largest value of its type, so the byte 255 becomes 1 and 51 becomes 0.2; for
// floats the flag has no effect.
template <class T>
double NumberAt(const unsigned char* bytes, bool isNormalised)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return isNormalised && std::is_integral_v<T> ? double(value) / std::numeric_limits<T>::max() : value;
}

// The size is compared with what is left after the offset, since offset + size could wrap round.
// Of 100 bytes, offset 90 leaves 10, so a size of 20 throws; offset 100 with size 0 passes.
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
    // Pictures that lie in a buffer view are left to the constructor, which copies them once the
    // model has loaded.
    if (image->bufferView < 0)
        image->image.assign(bytes, bytes + size);
    return true;
}

// Where an accessor's elements lie, all of them within their buffer.
struct Elements {
    const unsigned char* first = nullptr;
    size_t count = 0;
    size_t width = 0;
    size_t numberSize = 0;
    size_t stride = 0;
    int type = 0;
    bool isNormalised = false;
};

// Each element is checked to lie in the buffer once, by its last: the elements are evenly spaced.
Elements ElementsOf(const tinygltf::Model& model, int accessorIndex)
{
    const tinygltf::Accessor& accessor = model.accessors.at(accessorIndex);
    if (tinygltf::GetComponentSizeInBytes(accessor.componentType) <= 0)
        throw ContentError("an accessor has an unknown type");
    // An accessor without a view has the index -1, which turns into a huge size_t, so at() throws.
    const tinygltf::BufferView& view = model.bufferViews.at(accessor.bufferView);
    const auto bytes = Slice(model.buffers.at(view.buffer).data, view.byteOffset, view.byteLength);
    Elements elements{.count = accessor.count,
                      .width = size_t(tinygltf::GetNumComponentsInType(accessor.type)),
                      .numberSize = size_t(tinygltf::GetComponentSizeInBytes(accessor.componentType)),
                      .type = accessor.componentType,
                      .isNormalised = accessor.normalized};
    // A stride of 0 in the file means tightly packed: three floats then lie 12 bytes apart.
    elements.stride = view.byteStride ? view.byteStride : elements.width * elements.numberSize;
    if (elements.count > 0) {
        // Slicing nothing at the offset proves that the offset lies within the view before a
        // pointer is made from it. With no elements `first` stays null, and the loops never touch
        // it.
        elements.first = Slice(bytes, accessor.byteOffset, 0).data();
        const size_t last = elements.count - 1;
        // Dividing keeps last * stride from overflowing below. With 1000 bytes and 101 elements,
        // 1000 / 100 allows a stride of 10, so 12 throws.
        if (last > 0 && elements.stride > bytes.size() / last)
            throw ContentError("an accessor reaches beyond its buffer");
        // Called for its check alone. Three packed elements of 12 bytes end at 2 * 12 + 12 = 36
        // bytes past the accessor's offset.
        Slice(bytes, accessor.byteOffset + last * elements.stride, elements.width * elements.numberSize);
    }
    return elements;
}

// T must be as wide as the `numberSize` that ElementsOf checked with, for the step here is
// sizeof(T).
template <class T, class Take>
void EachNumberAs(const Elements& elements, Take& take)
{
    for (size_t i = 0; i < elements.count; ++i) {
        const unsigned char* element = elements.first + i * elements.stride;
        for (size_t n = 0; n < elements.width; ++n)
            take(NumberAt<T>(element + n * sizeof(T), elements.isNormalised));
    }
}

// Gives `take` each number of the elements in turn. Normalised ones come as fractions.
template <class Take>
void EachNumber(const Elements& elements, Take take)
{
    switch (elements.type) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return EachNumberAs<int8_t>(elements, take);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return EachNumberAs<uint8_t>(elements, take);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return EachNumberAs<int16_t>(elements, take);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return EachNumberAs<uint16_t>(elements, take);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return EachNumberAs<uint32_t>(elements, take);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return EachNumberAs<float>(elements, take);
    default: throw ContentError("an accessor has an unknown type");
    }
}

}  // namespace

GltfFile::GltfFile(std::string_view bytes)
{
    tinygltf::TinyGLTF parser;
    parser.SetImageLoader(&KeepEncoded, nullptr);
    // With no file callbacks the parser has no means to open files that the model names. This must
    // come before the load.
    parser.SetFsCallbacks({});
    std::string error;
    std::string warning;
    if (!parser.LoadBinaryFromMemory(&m_Model, &error, &warning, reinterpret_cast<const unsigned char*>(bytes.data()),
                                     unsigned(bytes.size())))
        throw ContentError("it is no model: " + error);
    // From here on `image` holds the encoded file of these pictures too, as it does for those that
    // KeepEncoded took.
    for (tinygltf::Image& image : m_Model.images) {
        if (image.bufferView < 0)
            continue;
        const tinygltf::BufferView& view = m_Model.bufferViews.at(image.bufferView);
        const auto encoded = Slice(m_Model.buffers.at(view.buffer).data, view.byteOffset, view.byteLength);
        image.image.assign(encoded.begin(), encoded.end());
    }
}

std::vector<double> GltfFile::Numbers(int accessor) const
{
    std::vector<double> numbers;
    const Elements elements = ElementsOf(m_Model, accessor);
    // ElementsOf has already thrown if the buffer cannot hold the count, so a false count reserves
    // nothing here.
    numbers.reserve(elements.count * elements.width);
    EachNumber(elements, [&](double number) { numbers.push_back(number); });
    return numbers;
}

// The numbers go into the vectors in turn, so that each column of a matrix is a vector.
std::vector<Vec4> GltfFile::Vectors(int accessor, Vec4 fill) const
{
    if (accessor < 0)
        return {};
    const Elements elements = ElementsOf(m_Model, accessor);
    // Elements of up to four numbers give one vector each, and what they lack keeps `fill`: a
    // position of three numbers keeps fill.w. A 4x4 matrix has 16 numbers, so two of them give 2 *
    // 16 / 4 = 8 vectors.
    const size_t width = std::min<size_t>(elements.width, 4);
    std::vector<Vec4> vectors(elements.count * elements.width / width, fill);
    const size_t used = vectors.size() * width;
    size_t next = 0;
    EachNumber(elements, [&](double number) {
        // The division above rounds down, so numbers past the last whole vector are skipped rather
        // than written beyond the end.
        if (next < used)
            vectors[next / width][int(next % width)] = float(number);
        ++next;
    });
    return vectors;
}

// The mirror is its own inverse, so mirroring on both sides restates the matrix in the other
// space: a translation of (5, 2, 3) becomes (-5, 2, 3), and the determinant keeps its sign.
// Products of mirrored matrices equal the mirrored product, so parents, children and bind poses
// still fit together.
Mat4 GltfFile::Mirrored(const Mat4& matrix)
{
    const Mat4 mirror = ComposeMatrix(kZero, kNoRotation, {-1, 1, 1});
    return mirror * matrix * mirror;
}

}  // namespace engine

/*
 * Turns one material of a parsed model into an engine material. ReadMaterial either loads the
 * asset that the extras name, or makes a new material, gives it the glTF values and then lays the
 * remaining extras over them, so that an extra wins. Extras pass through ToJson first, because the
 * loaders read Json.
 */
#include "engine/render/import/GltfMaterial.h"

#include "engine/assets/DocumentLoader.h"
#include "engine/assets/Importer.h"
#include "engine/math/MathFields.h"
#include "engine/render/import/GltfFile.h"

namespace engine {
namespace {

// Lists are converted item by item; objects, nulls and whatever else has no case here become an
// empty Json.
Json ToJson(const tinygltf::Value& value)
{
    if (value.IsArray()) {
        Json list = Json::Array();
        for (size_t i = 0; i < value.ArrayLen(); ++i)
            list.Append(ToJson(value.Get(int(i))));
        return list;
    }
    if (value.IsBool())
        return value.Get<bool>();
    // Whole numbers must be asked for first, since IsNumber holds for them as well and would turn
    // them into doubles.
    if (value.IsInt())
        return value.Get<int>();
    if (value.IsNumber())
        return value.GetNumberAsDouble();
    return value.IsString() ? Json(value.Get<std::string>()) : Json();
}

// The fixed names are tested before the kind of value: otherwise `queue: 2001` would end as a
// float property called "queue".
void SetExtra(Material& material, const std::string& name, const Json& value, Loader& loader)
{
    if (name == "shader")
        material.SetShader(LoadValue<Shader>(value, loader));
    else if (name == "queue")
        material.SetQueue(LoadValue<int>(value, loader));
    else if (name == "twoSided")
        material.SetTwoSided(value.AsBool());
    else if (value.IsNumber())
        material.SetFloat(name, float(value.AsNumber()));
    else if (value.IsArray() || value.AsString().starts_with('#'))
        material.SetColor(name, LoadValue<Color>(value, loader));
    else
        material.SetTexture(name, LoadValue<Ref<Texture>>(value, loader));
}

void SetStandardValues(Material& material, const GltfFile& file, const tinygltf::Material& source)
{
    const std::vector<double>& base = source.pbrMetallicRoughness.baseColorFactor;
    // at() makes a factor with fewer than four numbers throw instead of reading past its end.
    material.SetMainColor(Color(Vec4(base.at(0), base.at(1), base.at(2), base.at(3))));
    // Both other modes of glTF, MASK and BLEND, get Glass.
    material.SetShader(source.alphaMode == "OPAQUE" ? Shader::Diffuse : Shader::Glass);
    material.SetTwoSided(source.doubleSided);
    // The index is -1 without a picture. The texture names an image, whose bytes are still encoded
    // as GltfFile kept them.
    if (const int texture = source.pbrMetallicRoughness.baseColorTexture.index; texture >= 0) {
        const std::vector<unsigned char>& bytes = file->images.at(file->textures.at(texture).source).image;
        material.SetMainTexture(Texture::DecodeLater({bytes.begin(), bytes.end()}));
    }
}

}  // namespace

Ref<Material> ReadMaterial(const GltfFile& file, int index, Import& import)
{
    const tinygltf::Material& source = file->materials.at(index);
    DocumentLoader loader(import.Path(), import.Store());
    // A named asset replaces the material altogether: the base colour, the picture and the other
    // extras go unread, and nothing is kept under the import.
    if (source.extras.Has("asset"))
        return LoadValue<Ref<Material>>(ToJson(source.extras.Get("asset")), loader);

    const Ref<Material> material = CreateAsset<Material>();
    SetStandardValues(*material, file, source);
    for (const std::string& name : source.extras.Keys())
        Within(source.name + ": " + name, [&] { SetExtra(*material, name, ToJson(source.extras.Get(name)), loader); });
    // A material without a name goes by its index: the third is kept as "2.material".
    return import.Keep((source.name.empty() ? std::to_string(index) : source.name) + ".material", material);
}

}  // namespace engine

#include "engine/Engine.h"
#include "engine/core/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace engine;

namespace {

Json Describe(const Type& type)
{
    Json fields = Json::Object();
    for (const Type::Field& field : type.Fields())
        fields.Set(field.name, AboutField(field));
    Json methods = Json::Array();
    for (const Type::Method& method : type.Methods())
        methods.Append(std::string(method.name));
    return Json::Object({{"name", type.Name()},
                         {"qualified", type.QualifiedName()},
                         {"base", type.Base() ? Json(type.Base()->Name()) : Json()},
                         {"component", type.IsA(Component::StaticType())},
                         {"asset", type.IsA(Asset::StaticType())},
                         {"fields", std::move(fields)},
                         {"methods", std::move(methods)}});
}

std::string Read(const std::string& file)
{
    std::ifstream stream(file, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

}  // namespace

// The file is written only when the descriptions changed, so that the packer redoes nothing after other edits.
int main(int argc, char** argv)
{
    if (argc != 2) {
        fmt::print(stderr, "Usage: grumm-classes FILE\n");
        return 2;
    }
    std::vector<const Type*> types(Type::All().begin(), Type::All().end());
    std::ranges::sort(types, {}, &Type::QualifiedName);
    Json classes = Json::Array();
    for (const Type* type : types)
        classes.Append(Describe(*type));
    // An object's layer is no field, but is written as one of type Layer.
    const Json about = Json::Object({{"classes", std::move(classes)}, {"layer", ShapeOf<Layer>()}});
    const std::string text = about.Dump(1) + "\n";
    if (Read(argv[1]) == text)
        return 0;
    std::ofstream(argv[1], std::ios::binary) << text;
    return 0;
}

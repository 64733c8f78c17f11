#include "TessNet/model/TessNetObjectCreator.h"
#include "TessNet/wire/Store/Core.h"
#include "engine/Engine.h"
#include "engine/core/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "store/StoreIcons.h"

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

// What a value of the back end's must be, where its default tells: "bool", "integer", "number" or "text".
std::string_view WireType(const TessNetClient::WireValue& value)
{
    using namespace TessNetClient;
    return std::visit(Overloaded{[](bool) { return "bool"; }, [](int32_t) { return "integer"; },
                                 [](int64_t) { return "integer"; }, [](float) { return "number"; },
                                 [](double) { return "number"; }, [](const std::string&) { return "text"; },
                                 [](const auto&) { return ""; }},
                      static_cast<const WireValue::variant&>(value));
}

// The records that the back end sends, and the catalogues in content/ that stand in for it, by their class tags: the
// keys of each, their types where their defaults tell, and whether it is a price or a reward of a store item.
Json DescribeWire()
{
    using namespace TessNetClient;
    Json records = Json::Object();
    for (const std::string& tag : TessNetObjectCreator::Tags()) {
        const Shared<TessNetObject> record = TessNetObjectCreator::CreateObject(tag);
        WireMap members;
        record->SerialiseMembers(members);
        Json fields = Json::Array();
        Json types = Json::Object();
        for (const auto& [key, value] : members) {
            if (key == kClassTagKey)
                continue;
            fields.Append(key);
            if (const std::string_view type = WireType(value); !type.empty())
                types.Set(key, type);
        }
        const char* kind = As<Store::Core::StoreCostPackage>(record)     ? "price"
                           : As<Store::Core::StoreRewardPackage>(record) ? "reward"
                                                                         : "";
        records.Set(tag, Json::Object({{"fields", std::move(fields)}, {"types", std::move(types)}, {"kind", kind}}));
    }
    return records;
}

// The icons of store items that are drawn from a sprite of another name than their own.
Json DescribeStoreIcons()
{
    Json icons = Json::Object();
    for (const grumm::StoreIcon& icon : grumm::RenamedStoreIcons())
        icons.Set(icon.generated, icon.sprite);
    return icons;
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
    const Json about = Json::Object({{"classes", std::move(classes)},
                                     {"layer", ShapeOf<Layer>()},
                                     {"wire", DescribeWire()},
                                     {"storeIcons", DescribeStoreIcons()}});
    const std::string text = about.Dump(1) + "\n";
    if (Read(argv[1]) == text)
        return 0;
    std::ofstream(argv[1], std::ios::binary) << text;
    return 0;
}

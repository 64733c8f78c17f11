#include "TessNet/model/TessNetObjectCreator.h"
#include "TessNet/wire/Store/Core.h"
#include "engine/Engine.h"
#include "engine/core/Asset.h"
#include "engine/scene/Component.h"
#include "engine/scene/Layer.h"
#include "store/StoreIcons.h"
#include "store/shop/TileTexts.h"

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

// The tag of the record that a member of `tag` reads a map without a tag as, or nothing when it holds no record: found
// by reading such a map into the member, alone or in a list, and looking at what it became. "$classname" when the
// member holds records but reads such a map as none.
std::string HeldRecord(const std::string& tag, const std::string& key)
{
    using namespace TessNetClient;
    for (const char* form : {R"({{"{}": [{{}}]}})", R"({{"{}": {{}}}})"}) {
        const std::optional<Json> probe = Json::Parse(fmt::format(fmt::runtime(form), key));
        const Shared<TessNetObject> record = TessNetObjectCreator::CreateObject(tag);
        try {
            record->Deserialise(*probe);
        } catch (const std::exception&) {
            continue;
        }
        WireMap members;
        record->SerialiseMembers(members);
        const WireValue* value = members.Find(key);
        const auto* list = value ? value->As<std::vector<WireValue>>() : nullptr;
        const WireValue* held = list && !list->empty() ? &list->front() : value;
        const auto* inner = held ? held->As<Shared<TessNetSerialisable>>() : nullptr;
        if (inner && !*inner)
            return std::string(kClassTagKey);
        if (!inner)
            continue;
        WireMap innerMembers;
        (*inner)->SerialiseMembers(innerMembers);
        if (const WireValue* innerTag = innerMembers.Find(std::string(kClassTagKey)))
            return *innerTag->As<std::string>();
    }
    return {};
}

// Whether a member of `tag` that is absent by default is a text: found by reading one into it.
bool HoldsText(const std::string& tag, const std::string& key)
{
    using namespace TessNetClient;
    const Shared<TessNetObject> record = TessNetObjectCreator::CreateObject(tag);
    try {
        record->Deserialise(Json::Object({{key, "text"}}));
    } catch (const std::exception&) {
        return false;
    }
    WireMap members;
    record->SerialiseMembers(members);
    const WireValue* value = members.Find(key);
    const auto* text = value ? value->As<std::string>() : nullptr;
    return text && *text == "text";
}

// The records that the back end sends, and the catalogues in content/ that stand in for it, by their class tags: the
// keys of each, their types where their defaults tell, the record that a map in a member is read as when it gives no
// tag, and whether it is a price or a reward of a store item.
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
        Json held = Json::Object();
        for (const auto& [key, value] : members) {
            if (key == kClassTagKey)
                continue;
            fields.Append(key);
            if (const std::string_view type = WireType(value); !type.empty())
                types.Set(key, type);
            else if (const std::string record = HeldRecord(tag, key); !record.empty())
                held.Set(key, record);
            else if (HoldsText(tag, key))
                types.Set(key, "text");
        }
        const char* kind = As<Store::Core::StoreCostPackage>(record)     ? "price"
                           : As<Store::Core::StoreRewardPackage>(record) ? "reward"
                                                                         : "";
        records.Set(tag, Json::Object({{"fields", std::move(fields)},
                                       {"types", std::move(types)},
                                       {"records", std::move(held)},
                                       {"kind", kind}}));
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

// The texts of store items' tiles that are shown by another id than the one made from their names.
Json DescribeStoreTexts()
{
    Json texts = Json::Object();
    for (const grumm::TileTexts::Alias& alias : grumm::TileTexts::RenamedTexts())
        texts.Set(alias.generated, alias.id);
    return texts;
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
                                     {"storeIcons", DescribeStoreIcons()},
                                     {"storeTexts", DescribeStoreTexts()}});
    const std::string text = about.Dump(1) + "\n";
    if (Read(argv[1]) == text)
        return 0;
    std::ofstream(argv[1], std::ios::binary) << text;
    return 0;
}

#include "base/json/SavedRecord.h"

#include <algorithm>

namespace grumm {

namespace {

// A save holds values only, so a field that would refer to an object is refused.
class NoReferences final : public Loader {
public:
    Object& Resolve(const Json&, const Wanted&) override { throw ContentError("a save holds no references"); }
    Object& ResolveReceiver(const Json*, std::string_view) override
    {
        throw ContentError("a save holds no references");
    }
};

bool IsSaved(SavedFields fields, std::string_view name)
{
    return fields.empty() || std::ranges::find(fields, name) != fields.end();
}

// Whether `value` has the form that `shape` (engine/core/Fields.h, ShapeOf) asks for. Only the kinds are compared: what
// else a value must be, such as one of an enumeration's names, its field's loading decides.
bool Suits(const Json& value, const Json& shape)
{
    if (shape.IsString()) {
        const std::string& kind = shape.AsString();
        return kind == "bool"      ? value.IsBool()
               : kind == "integer" ? value.IsInteger()
               : kind == "number"  ? value.IsNumber()
               : kind == "text"    ? value.IsString()
                                   : true;
    }
    if (const Json* element = shape.Find("list"))
        return value.IsArray() &&
               std::ranges::all_of(value.AsArray(), [&](const Json& e) { return Suits(e, *element); });
    if (const Json* entry = shape.Find("map"))
        return value.IsObject() &&
               std::ranges::all_of(value.AsObject(), [&](const Json::Member& m) { return Suits(m.second, *entry); });
    if (const Json* inner = shape.Find("optional"))
        return value.IsNull() || Suits(value, *inner);
    if (const Json* fields = shape.Find("fields")) {
        return value.IsObject() && std::ranges::all_of(value.AsObject(), [&](const Json::Member& m) {
                   const Json* field = fields->Find(m.first);
                   return !field || Suits(m.second, (*field)["shape"]);
               });
    }
    return true;
}

// The shape of an element of a list field, or null when the field holds no list.
const Json* ElementShape(const Json& shape)
{
    const Json* inner = shape.IsObject() ? shape.Find("optional") : nullptr;
    const Json& list = inner ? *inner : shape;
    return list.IsObject() ? list.Find("list") : nullptr;
}

// A record in a saved list is whole: it names each of its fields, as every save writes them.
bool IsWhole(const Json& value, const Json& shape)
{
    const Json* fields = shape.Find("fields");
    return !fields ||
           std::ranges::all_of(fields->AsObject(), [&](const Json::Member& m) { return value.Contains(m.first); });
}

// The saved list without the elements that do not suit it.
Json Sifted(const Type& type, std::string_view name, const Json& list, const Json& element)
{
    Json kept = Json::Array();
    for (size_t index = 0; index < list.Size(); ++index) {
        if (Suits(list[index], element) && IsWhole(list[index], element))
            kept.Append(list[index]);
        else
            Log::Warning(
                Format("Of a saved {0}, {1} {2} is left out: {3}", type.Name(), name, index, list[index].Dump()));
    }
    return kept;
}

}  // namespace

Json SaveFields(const Type& type, const void* record, SavedFields fields)
{
    const Json all = type.InspectFields(record);
    if (fields.empty())
        return all;
    Json saved = Json::Object();
    for (const std::string_view name : fields)
        saved.Set(name, all[name]);
    return saved;
}

void LoadFields(const Type& type, void* record, const Json& saved, SavedFields fields, DamagedElements damaged)
{
    if (!saved.IsObject())
        throw ContentError(Format("expected a map, but found {0}", saved.KindName()));
    Json read = Json::Object();
    for (const auto& [name, value] : saved.AsObject()) {
        const Type::Field* field = type.FindField(name);
        if (name == "type" || !IsSaved(fields, name) || !field)
            throw ContentError(Format("\"{0}\" is not saved", name));
        const Json shape = field->codec->shape();
        const Json* element = ElementShape(shape);
        read.Set(name, damaged == DamagedElements::LeaveOut && element && value.IsArray()
                           ? Sifted(type, name, value, *element)
                           : value);
        if (!Suits(read[name], shape))
            throw ContentError(Format("\"{0}\" does not suit its field: {1}", name, value.Dump()));
    }
    NoReferences loader;
    type.LoadFields(record, read, loader);
}

}  // namespace grumm

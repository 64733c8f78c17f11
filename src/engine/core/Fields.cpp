/*
 * Moves field values between authored Json, live records and the inspector. A record is loaded by
 * choosing its class, creating it, filling its fields and then calling OnLoaded; copying follows
 * the same path with a live record as the source. Object references inside values and bound calls
 * go through the RefMapper when they are copied or visited, and content that does not fit is
 * reported as a ContentError.
 */
#include "engine/core/Fields.h"

#include <fmt/format.h>

namespace engine {

namespace {

std::string ListNames(const EnumNames& names)
{
    constexpr size_t kMostListed = 20;
    std::string text;
    // The count is capped first because taking more entries than a span holds is undefined.
    for (const EnumNames::Entry& entry : names.Entries().first(std::min(names.Entries().size(), kMostListed)))
        text.append(text.empty() ? "" : ", ").append(entry.name);
    return names.Entries().size() > kMostListed ? text + ", ..." : text;
}

}  // namespace

int32_t detail::LoadEnum(const EnumNames& names, const Json& source)
{
    if (source.IsInteger())
        return static_cast<int32_t>(source.AsInteger());
    if (source.IsArray()) {
        int32_t flags = 0;
        // Elements go through LoadEnum again, so a list may mix names and numbers: [1, 4] gives 5,
        // and an empty list gives 0.
        for (const Json& flag : source.AsArray())
            flags |= LoadEnum(names, flag);
        return flags;
    }
    if (const std::optional<int32_t> value = names.Parse(source.AsString()))
        return *value;
    throw ContentError(fmt::format("\"{}\" is none of {}", source.AsString(), ListNames(names)));
}

const Type& detail::AuthoredType(const Json& source, const Type& base)
{
    const Json* name = source.Find("type");
    // Where the base has a field called "type" of its own, the key is that field's data and cannot
    // choose a class.
    if (!name || base.FindField("type"))
        return base;
    const Type* type = Type::Find(name->AsString());
    if (!type)
        throw ContentError(fmt::format("there is no class \"{}\"", name->AsString()));
    if (!type->IsA(base))
        throw ContentError(fmt::format("{} is no {}", type->Name(), base.Name()));
    return *type;
}

std::unique_ptr<Record> detail::LoadRecord(const Type& base, const Json& source, Loader& loader)
{
    std::unique_ptr<Record> record = AuthoredType(source, base).Create();
    // Asks the record for its type instead of using the base, so that the fields of a subclass are
    // loaded too. OnLoaded must wait until they are filled in. If loading throws, the unique_ptr
    // frees the unfinished record.
    record->GetType().LoadFields(record.get(), source, loader);
    record->OnLoaded();
    return record;
}

std::unique_ptr<Record> detail::CopyRecord(const Record& source, RefMapper& mapper)
{
    std::unique_ptr<Record> copy = source.GetType().Create();
    // The copy was created from the source's actual type, so both sides have the layout that
    // CopyFields expects.
    source.GetType().CopyFields(copy.get(), &source, mapper);
    copy->OnLoaded();
    return copy;
}

std::string detail::IndexedPlace(std::string_view what, size_t i)
{
    return fmt::format("{}[{}]", what, i);
}

Json AboutField(const Type::Field& field)
{
    Json about = Json::Object({{"shape", field.codec->shape()}});
    // Both keys are left out when the field has nothing to put there. A field declared Within(0,
    // 360) gets the range [0, 360].
    if (!field.names.empty())
        about.Set("names", field.names);
    if (field.range)
        about.Set("range", Json::Array({field.range->min, field.range->max}));
    return about;
}

void FieldTraits<std::string>::Load(std::string& value, const Json& source, Loader&)
{
    // YAML reads a bare 100 as a number, even where a label's text is meant.
    value = source.IsNumber() ? source.Dump() : source.AsString();
}

void FieldTraits<Value>::Load(Value& value, const Json& source, Loader& loader)
{
    if (source.IsNull())
        value = nullptr;
    else if (source.IsBool())
        value = source.AsBool();
    else if (source.IsInteger())
        value = source.AsInteger();
    else if (source.IsNumber())
        value = source.AsNumber();
    else if (const Json* object = source.Find("object"))
        value = LoadValue<Ref<Object>>(*object, loader);
    else
        value = source.AsString();
}

void FieldTraits<Value>::Copy(Value& value, const Value& source, RefMapper& mapper)
{
    const Ref<Object> object = source.Holds<Ref<Object>>() ? source.As<Ref<Object>>() : nullptr;
    // Only a reference that leads to an object is mapped, since an empty one cannot be followed.
    // Everything else is copied as it is.
    value = object ? Value(&mapper.Map(*object)) : source;
}

void FieldTraits<Value>::Visit(const Value& value, RefMapper& mapper)
{
    if (value.Holds<Ref<Object>>())
        VisitField(value.As<Ref<Object>>(), mapper);
}

void FieldTraits<BoundCall>::Load(BoundCall& call, const Json& source, Loader& loader)
{
    // Clears what the call held before, so that a null source leaves it empty and absent "args"
    // leave no old arguments behind.
    call = {};
    if (source.IsNull())
        return;
    call.method = (source.IsString() ? source : source["call"]).AsString();
    call.target = loader.ResolveReceiver(source.Find("on"), call.method);
    if (const Json* arguments = source.Find("args"))
        LoadField(call.arguments, *arguments, loader);

    // Relies on ResolveReceiver to return a target that has the method. Checking the count here
    // reports a mismatch while the content loads, not when the call is made: one argument for a
    // method with two parameters is refused.
    const size_t expected = call.target->GetType().FindMethod(call.method)->parameterCount;
    if (call.arguments.size() != expected)
        throw ContentError(fmt::format("{} takes {} arguments, not {}", call.method, expected, call.arguments.size()));
}

void FieldTraits<BoundCall>::Copy(BoundCall& call, const BoundCall& source, RefMapper& mapper)
{
    CopyField(call.target, source.target, mapper);
    call.method = source.method;
    // Arguments can hold object references as well, so they need the mapper just as the target
    // does.
    CopyField(call.arguments, source.arguments, mapper);
}

void FieldTraits<BoundCall>::Visit(const BoundCall& call, RefMapper& mapper)
{
    VisitField(call.target, mapper);
    VisitField(call.arguments, mapper);
}

Json FieldTraits<BoundCall>::Inspect(const BoundCall& call)
{
    // Uses the keys that Load reads, always in the long form, even for a call authored as a bare
    // method name.
    return Json::Object(
        {{"call", call.method}, {"on", InspectField(call.target)}, {"args", InspectField(call.arguments)}});
}

}  // namespace engine

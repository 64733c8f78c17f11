#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Fault.h"
#include "engine/core/Json.h"
#include "engine/core/Value.h"

#include <array>
#include <optional>

namespace engine {

// Gives the references in authored data their meaning. The one in engine/assets knows documents and paths.
class Loader {
public:
    // What a reference must lead to.
    struct Wanted {
        ObjectFilter filter;
        const std::type_info& type;
        const Type* assetType;  // null unless an asset is wanted
    };

    virtual ~Loader() = default;
    // Both throw when there is no such object.
    virtual Object& Resolve(const Json& reference, const Wanted& wanted) = 0;
    // The object that has `method`: at `place`, or the nearest when that is null.
    virtual Object& ResolveReceiver(const Json* place, std::string_view method) = 0;
};

// Says what a reference becomes in a copy. As it stands it keeps each one.
class RefMapper {
public:
    virtual ~RefMapper() = default;
    virtual Object& Map(Object& original) { return original; }
};

// How a field of type T is read from JSON (`Load`, which throws on a mistake) and shown (`Inspect`). A type that holds
// references or owns records also has `Copy` and `Visit`. Specialise it for a value type with a short form of its own.
template <class T>
struct FieldTraits;

template <class T>
void LoadField(T& value, const Json& source, Loader& loader)
{
    FieldTraits<T>::Load(value, source, loader);
}

template <class T>
void CopyField(T& value, const T& source, RefMapper& mapper)
{
    if constexpr (requires { FieldTraits<T>::Copy(value, source, mapper); })
        FieldTraits<T>::Copy(value, source, mapper);
    else
        value = source;
}

template <class T>
void VisitField(const T& value, RefMapper& mapper)
{
    if constexpr (requires { FieldTraits<T>::Visit(value, mapper); })
        FieldTraits<T>::Visit(value, mapper);
}

template <class T>
Json InspectField(const T& value)
{
    return FieldTraits<T>::Inspect(value);
}

// What an authored value of type T must look like, for the packer to check it without the game: "bool", "integer",
// "number", "text", "object" (a reference within the document), "call" (a BoundCall), "calls" (one or a list), "color"
// (hex digits in a text, or a list of 3 or 4 numbers), "curve" (3 numbers or one, or keys [time, x, y, z] or [time,
// value] in rising time, alone or under smooth, linear or step), or a map: {"enum": [names], "flags": true}, {"asset":
// class}, {"record": class}, {"records": base class}, {"optional": shape}, {"list": shape, "size": n}, {"map": shape},
// {"vector": n} (n numbers, or one for all). A type that reads forms of its own, and has no Shape, is "any".
template <class T>
Json ShapeOf()
{
    if constexpr (requires { FieldTraits<T>::Shape(); })
        return FieldTraits<T>::Shape();
    else
        return "any";
}

// The first number in `value` that lies outside `range` (its field's), or outside the ranges of the fields of a record
// that it holds: said as Type::Range::Problem says it, from `what`. Empty when there is none.
template <class T>
std::string RangeProblemOf(const T& value, const Type::Range* range, std::string_view what)
{
    if constexpr (requires { FieldTraits<T>::RangeProblem(value, range, what); })
        return FieldTraits<T>::RangeProblem(value, range, what);
    else
        return {};
}

// What the packer is told of a field: {"shape", "names" when it names something, "range": [min, max] when it has one}.
Json AboutField(const Type::Field& field);

// Reads a value that stands alone.
template <class T>
T LoadValue(const Json& source, Loader& loader)
{
    T value{};
    LoadField(value, source, loader);
    return value;
}

namespace detail {

int32_t LoadEnum(const EnumNames& names, const Json& source);
// The class that the key "type" of `source` names, or `base` without that key.
const Type& AuthoredType(const Json& source, const Type& base);
std::unique_ptr<Record> LoadRecord(const Type& base, const Json& source, Loader& loader);
std::unique_ptr<Record> CopyRecord(const Record& source, RefMapper& mapper);
// "what[i]".
std::string IndexedPlace(std::string_view what, size_t i);

// Whether a field of type T may be given a range: it holds numbers, alone or in lists, arrays, optionals or maps.
template <class T>
struct HoldsNumbers : std::bool_constant<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> {
};
template <class T>
struct HoldsNumbers<std::vector<T>> : HoldsNumbers<T> {
};
template <class T, size_t N>
struct HoldsNumbers<std::array<T, N>> : HoldsNumbers<T> {
};
template <class T>
struct HoldsNumbers<std::optional<T>> : HoldsNumbers<T> {
};
template <class T>
requires requires
{
    typename T::mapped_type;
}
struct HoldsNumbers<T> : HoldsNumbers<typename T::mapped_type> {};
template <class T>
inline constexpr bool kHoldsNumbers = HoldsNumbers<T>::value;

template <class T>
concept DescribedValue = std::is_same_v<typename T::Self, T>;

template <class T>
concept RecordPointer = std::is_base_of_v<Record, typename T::element_type>;

template <class T>
concept MapLike = requires
{
    typename T::mapped_type;
};

}  // namespace detail

template <class T>
requires std::is_arithmetic_v<T>
struct FieldTraits<T> {
    static void Load(T& value, const Json& source, Loader&)
    {
        if constexpr (std::is_same_v<T, bool>)
            value = source.AsBool();
        else if constexpr (std::is_integral_v<T>)
            value = static_cast<T>(source.AsInteger());
        else
            value = static_cast<T>(source.AsNumber());
    }
    static Json Inspect(T value) { return value; }
    static Json Shape() { return std::is_same_v<T, bool> ? "bool" : std::is_integral_v<T> ? "integer" : "number"; }
    // A float is held to the range as a float, so that 0.1f lies within [0, 0.1].
    static std::string RangeProblem(T value, const Type::Range* range, std::string_view what)
    {
        const bool holds = !range || (std::is_floating_point_v<T> ? value >= T(range->min) && value <= T(range->max)
                                                                  : range->Holds(double(value)));
        if (holds)
            return {};
        return std::is_same_v<T, float> ? range->Problem(what, float(value)) : range->Problem(what, double(value));
    }
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& value, const Json& source, Loader&);
    static Json Inspect(const std::string& value) { return value; }
    static Json Shape() { return "text"; }
};

// Authored data that its class reads for itself.
template <>
struct FieldTraits<Json> {
    static void Load(Json& value, const Json& source, Loader&) { value = source; }
    static Json Inspect(const Json& value) { return value; }
};

// A name or a number; flags also as a list.
template <NamedEnum E>
struct FieldTraits<E> {
    static void Load(E& value, const Json& source, Loader&) { value = E(detail::LoadEnum(NamesOf<E>(), source)); }
    static Json Inspect(E value) { return EnumName(value); }
    static Json Shape()
    {
        Json names = Json::Array();
        for (const EnumNames::Entry& entry : NamesOf<E>().Entries())
            names.Append(entry.name);
        return Json::Object({{"enum", names}, {"flags", FlagsEnum<E>}});
    }
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& value, const Json& source, Loader& loader)
    {
        const Type* assetType = nullptr;
        if constexpr (std::is_base_of_v<Asset, T>)
            assetType = &T::StaticType();
        value = source.IsNull() ? nullptr : Cast<T>(&loader.Resolve(source, {&Is<T>, typeid(T), assetType}));
    }
    static void Copy(Ref<T>& value, const Ref<T>& source, RefMapper& mapper)
    {
        Object* original = Target(source);
        value = original ? Ref<T>(Cast<T>(&mapper.Map(*original))) : source;
    }
    static void Visit(const Ref<T>& value, RefMapper& mapper)
    {
        if (Object* object = Target(value))
            mapper.Map(*object);
    }
    static Json Inspect(const Ref<T>& value) { return Target(value) ? Json(Target(value)->DebugName()) : Json(); }
    static Json Shape()
    {
        if constexpr (std::is_base_of_v<Asset, T>)
            return Json::Object({{"asset", T::StaticType().Name()}});
        else
            return "object";
    }

private:
    static Object* Target(const Ref<T>& value) { return dynamic_cast<Object*>(value.Get()); }
};

template <>
struct FieldTraits<Value> {
    static void Load(Value& value, const Json& source, Loader& loader);
    static void Copy(Value& value, const Value& source, RefMapper& mapper);
    static void Visit(const Value& value, RefMapper& mapper);
    static Json Inspect(const Value& value) { return value.Inspect(); }
};

template <>
struct FieldTraits<BoundCall> {
    static void Load(BoundCall& call, const Json& source, Loader& loader);
    static void Copy(BoundCall& call, const BoundCall& source, RefMapper& mapper);
    static void Visit(const BoundCall& call, RefMapper& mapper);
    static Json Inspect(const BoundCall& call);
    static Json Shape() { return "call"; }
};

// A described struct or class held by value: a map of its fields. Those that the map leaves out keep their values.
template <detail::DescribedValue T>
struct FieldTraits<T> {
    static void Load(T& value, const Json& source, Loader& loader)
    {
        T::StaticType().LoadFields(Instance(value), source, loader);
        Finish(value);
    }
    static void Copy(T& value, const T& source, RefMapper& mapper)
    {
        T::StaticType().CopyFields(Instance(value), Instance(source), mapper);
        Finish(value);
    }
    static void Visit(const T& value, RefMapper& mapper) { T::StaticType().VisitFields(Instance(value), mapper); }
    static Json Inspect(const T& value) { return T::StaticType().InspectFields(Instance(value)); }
    static std::string RangeProblem(const T& value, const Type::Range*, std::string_view what)
    {
        return T::StaticType().RangeProblem(Instance(value), what);
    }
    // Its fields are given too, since a plain struct's description is found by no name. A struct that holds itself is
    // given by its name alone inside.
    static Json Shape()
    {
        thread_local bool s_IsInside = false;
        Json shape = Json::Object({{"record", T::StaticType().Name()}});
        if (s_IsInside)
            return shape;
        s_IsInside = true;
        Json fields = Json::Object();
        for (const Type::Field& field : T::StaticType().Fields())
            fields.Set(field.name, AboutField(field));
        s_IsInside = false;
        shape.Set("fields", std::move(fields));
        return shape;
    }

private:
    using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
    static Root* Instance(T& value) { return &value; }
    static const Root* Instance(const T& value) { return &value; }
    static void Finish(T& value)
    {
        if constexpr (requires { Instance(value)->OnLoaded(); })
            Instance(value)->OnLoaded();
    }
};

// A unique_ptr or shared_ptr to a Record of any subclass. A copy gets a record of its own.
template <detail::RecordPointer Pointer>
struct FieldTraits<Pointer> {
    static void Load(Pointer& value, const Json& source, Loader& loader)
    {
        Take(value, source.IsNull() ? nullptr : detail::LoadRecord(T::StaticType(), source, loader));
    }
    static void Copy(Pointer& value, const Pointer& source, RefMapper& mapper)
    {
        Take(value, source ? detail::CopyRecord(*source, mapper) : nullptr);
    }
    static void Visit(const Pointer& value, RefMapper& mapper)
    {
        if (const Record* record = value.get())
            record->GetType().VisitFields(record, mapper);
    }
    static Json Inspect(const Pointer& value)
    {
        const Record* record = value.get();
        return record ? record->GetType().InspectFields(record) : Json();
    }
    static std::string RangeProblem(const Pointer& value, const Type::Range*, std::string_view what)
    {
        const Record* record = value.get();
        return record ? record->GetType().RangeProblem(record, what) : std::string();
    }
    static Json Shape() { return Json::Object({{"records", T::StaticType().Name()}}); }

private:
    using T = typename Pointer::element_type;
    static void Take(Pointer& value, std::unique_ptr<Record> record)
    {
        value = std::unique_ptr<T>(static_cast<T*>(record.release()));
    }
};

template <class T>
struct FieldTraits<std::optional<T>> {
    static void Load(std::optional<T>& value, const Json& source, Loader& loader)
    {
        value.reset();
        if (!source.IsNull())
            LoadField(value.emplace(), source, loader);
    }
    static void Copy(std::optional<T>& value, const std::optional<T>& source, RefMapper& mapper)
    {
        value.reset();
        if (source)
            CopyField(value.emplace(), *source, mapper);
    }
    static void Visit(const std::optional<T>& value, RefMapper& mapper)
    {
        if (value)
            VisitField(*value, mapper);
    }
    static Json Inspect(const std::optional<T>& value) { return value ? InspectField(*value) : Json(); }
    static std::string RangeProblem(const std::optional<T>& value, const Type::Range* range, std::string_view what)
    {
        return value ? RangeProblemOf(*value, range, what) : std::string();
    }
    static Json Shape() { return Json::Object({{"optional", ShapeOf<T>()}}); }
};

namespace detail {

// What vectors and arrays have in common.
template <class List, class T = typename List::value_type>
struct ListTraits {
    static void Load(List& list, const Json& source, Loader& loader)
    {
        const std::vector<Json>& elements = source.AsArray();
        Resize(list, elements.size());
        for (size_t i = 0; i < elements.size(); ++i)
            Within(std::to_string(i), [&] { list[i] = LoadValue<T>(elements[i], loader); });
    }
    static void Copy(List& list, const List& source, RefMapper& mapper)
    {
        if constexpr (std::is_arithmetic_v<T>) {
            list = source;
        } else {
            Resize(list, source.size());
            for (size_t i = 0; i < source.size(); ++i)
                CopyField(list[i], source[i], mapper);
        }
    }
    static void Visit(const List& list, RefMapper& mapper)
    {
        for (const auto& element : list)
            VisitField<T>(element, mapper);
    }
    static Json Inspect(const List& list)
    {
        Json elements = Json::Array();
        for (const auto& element : list)
            elements.Append(InspectField<T>(element));
        return elements;
    }
    static std::string RangeProblem(const List& list, const Type::Range* range, std::string_view what)
    {
        for (size_t i = 0; i < list.size(); ++i) {
            if (std::string problem = RangeProblemOf<T>(list[i], range, IndexedPlace(what, i)); !problem.empty())
                return problem;
        }
        return {};
    }
    static Json Shape()
    {
        Json shape = Json::Object({{"list", ShapeOf<T>()}});
        if constexpr (!requires(List list) { list.resize(0); })
            shape.Set("size", static_cast<int64_t>(List().size()));
        return shape;
    }

private:
    static void Resize(List& list, size_t size)
    {
        if constexpr (requires { list.resize(size); })
            list.resize(size);
        else if (size != list.size())
            throw ContentError("expected a list of " + std::to_string(list.size()));
    }
};

}  // namespace detail

template <class T>
struct FieldTraits<std::vector<T>> : detail::ListTraits<std::vector<T>> {
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> : detail::ListTraits<std::array<T, N>> {
};

// A std::map or OrderedMap whose keys are texts or enumerations.
template <detail::MapLike Map>
struct FieldTraits<Map> {
    static void Load(Map& map, const Json& source, Loader& loader)
    {
        map.clear();
        for (const auto& entry : source.AsObject())
            Within(entry.first, [&] { LoadField(map[LoadValue<Key>(entry.first, loader)], entry.second, loader); });
    }
    static void Copy(Map& map, const Map& source, RefMapper& mapper)
    {
        map.clear();
        for (const auto& [key, value] : source)
            CopyField(map[key], value, mapper);
    }
    static void Visit(const Map& map, RefMapper& mapper)
    {
        for (const auto& entry : map)
            VisitField(entry.second, mapper);
    }
    static Json Inspect(const Map& map)
    {
        Json entries = Json::Object();
        for (const auto& [key, value] : map)
            entries.Set(InspectField(key).AsString(), InspectField(value));
        return entries;
    }
    static std::string RangeProblem(const Map& map, const Type::Range* range, std::string_view what)
    {
        for (const auto& [key, value] : map) {
            const std::string place = std::string(what) + "." + InspectField(key).AsString();
            if (std::string problem = RangeProblemOf(value, range, place); !problem.empty())
                return problem;
        }
        return {};
    }
    static Json Shape() { return Json::Object({{"map", ShapeOf<typename Map::mapped_type>()}}); }

private:
    using Key = typename Map::key_type;
};

}  // namespace engine

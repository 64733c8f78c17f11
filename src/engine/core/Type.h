#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

// In the body of a class that derives from Record, Asset or Component. Its DESCRIBE stands in the .cpp file.
#define TYPE(Class, Base)                                                                                              \
public:                                                                                                                \
    using Self = Class;                                                                                                \
    using Super = Base;                                                                                                \
    static const ::engine::Type& StaticType();                                                                         \
    const ::engine::Type& GetType() const override                                                                     \
    {                                                                                                                  \
        return StaticType();                                                                                           \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static void DescribeType(::engine::Description<Class>&)

// In the body of a plain struct that is authored as a field of something else. It stays an aggregate.
#define RECORD(Class)                                                                                                  \
    using Self = Class;                                                                                                \
    static const ::engine::Type& StaticType();                                                                         \
    static void DescribeType(::engine::Description<Class>&)

namespace engine {

class Json;
class Loader;
class Record;
class RefMapper;
class Value;
template <class T>
class Description;

// What is known of a class at run time. It is made once from the class's DESCRIBE, and serves loading, copying, calls
// by name and inspection.
class Type {
public:
    // The numbers that a field may hold, both ends included.
    struct Range {
        double min;
        double max;

        bool Holds(double value) const { return value >= min && value <= max; }
        // "what is value, but must lie in min to max". A float is shown as the decimal that it prints as.
        std::string Problem(std::string_view what, double value) const;
        std::string Problem(std::string_view what, float value) const;
    };

    // How the values of one C++ type are handled.
    struct Codec {
        void (*load)(void* value, const Json& source, Loader& loader);
        void (*copy)(void* value, const void* source, RefMapper& mapper);
        void (*visit)(const void* value, RefMapper& mapper);
        Json (*inspect)(const void* value);
        // What an authored value must look like, for the packer's checks (engine/core/Fields.h, ShapeOf).
        Json (*shape)();
        // The first number in the value, or in the records it holds, that lies outside its field's range, said as
        // "what.m_X[2] is -5, but must lie in 1 to 10"; empty when there is none. `range` is that of the field itself.
        std::string (*rangeProblem)(const void* value, const Range* range, std::string_view what);
    };

    // An `instance` is the address of a plain struct, or of the Record part of anything else.
    struct Field {
        std::string_view name;
        void* (*address)(void* instance);
        const Codec* codec;
        // What a text in the field names, for the packer's checks: "text" (an id of the language tables), "sprite" (a
        // picture of an atlas), "themed" (a themed path), "layer" (a themed path of a track layer), "asset" (a resource
        // path), "recipe" (a crafting recipe's identifier), or empty.
        std::string_view names = {};
        // Set by Within: the numbers that the field may hold. A list, an array or a map holds each of its numbers to
        // it; a described struct or record in the field has ranges of its own fields instead.
        std::optional<Range> range = {};
        bool holdsNumbers = false;  // whether it may have a range: a number, or a list or map of numbers

        // FIELD(m_MinVelocity).Within(0.5f, 60). Authored data outside the range is refused by the packer, and the
        // game's loading leaves such a field as it was (LoadFields throws).
        Field& Within(double min, double max);
    };

    struct Method {
        std::string_view name;
        size_t parameterCount;
        // Throws when the arguments do not suit the parameters.
        Value (*call)(Record& target, std::span<const Value> arguments);
    };

    // By the name in its DESCRIBE, or by its qualified name. Null when there is none; throws when there are two.
    static const Type* Find(std::string_view name);
    static std::span<const Type* const> All();

    std::string_view Name() const { return m_Name; }
    const std::string& QualifiedName() const { return m_QualifiedName; }
    const Type* Base() const { return m_Base; }

    bool IsA(const Type& other) const
    {
        const Type* type = this;
        while (type && type != &other)
            type = type->m_Base;
        return type != nullptr;
    }

    // Inherited ones come first.
    std::span<const Field> Fields() const { return m_Fields; }
    const Field* FindField(std::string_view name) const;
    // The class's own method hides an inherited one.
    const Method* FindMethod(std::string_view name) const;
    // Those that a call by name can reach, inherited ones too.
    std::span<const Method> Methods() const { return m_Methods; }

    // For components: a bit for each hook that the class overrides, and its place in the order of hooks.
    uint32_t Hooks() const { return m_Hooks; }
    int Order() const { return m_Order; }

    // Throws for a class that is abstract or has no default constructor.
    std::unique_ptr<Record> Create() const;

    // Sets the fields that the map `source` names. A key that is no field throws, but for the key "type", and so does
    // a number outside its field's range, which leaves that field as it was.
    void LoadFields(void* instance, const Json& source, Loader& loader) const;
    void CopyFields(void* instance, const void* source, RefMapper& mapper) const;
    // Shows `mapper` every live reference in the fields.
    void VisitFields(const void* instance, RefMapper& mapper) const;
    Json InspectFields(const void* instance) const;
    // The first field, of this class or of a record that a field holds, whose value lies outside its range, said as
    // Range::Problem says it with the path from `what`; empty when every one lies within.
    std::string RangeProblem(const void* instance, std::string_view what) const;

private:
    template <class T>
    friend class Description;

    Type(std::string_view name, const std::type_info& info, const Type* base);
    static bool Register(const Type& type);

    std::string_view m_Name;
    std::string m_QualifiedName;
    const Type* m_Base;
    std::vector<Field> m_Fields;
    std::vector<Method> m_Methods;
    Record* (*m_Create)() = nullptr;
    uint32_t m_Hooks = 0;
    int m_Order = 0;
};

// The base of described classes that have subclasses. A field that holds one by unique_ptr or shared_ptr is authored
// with the subclass's name under the key "type".
class Record {
public:
    using Self = Record;

    Record() = default;
    Record(const Record&) = default;
    Record& operator=(const Record&) = default;
    virtual ~Record() = default;

    static const Type& StaticType();
    virtual const Type& GetType() const { return StaticType(); }

    // Called when the fields have been loaded or copied, on templates too: the place to work out what follows from
    // them.
    virtual void OnLoaded() {}

private:
    static void DescribeType(Description<Record>&);
};

// Where a record that came from elsewhere, such as the back end, breaks its class's ranges: empty when every number,
// in nested records and lists too, lies within the range of its field. The same rule the packer and the game's
// loading hold authored data to.
std::string RangeProblem(const Record& record);

// `record` as a T, or null when it is none. T may be an interface.
template <class T>
T* Cast(Record* record)
{
    if constexpr (requires { requires std::is_same_v<typename T::Self, T> && std::is_base_of_v<Record, T>; })
        return record && record->GetType().IsA(T::StaticType()) ? static_cast<T*>(record) : nullptr;
    else
        return dynamic_cast<T*>(record);
}

}  // namespace engine

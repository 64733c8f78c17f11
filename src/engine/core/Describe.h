#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Routine.h"

// The one description of a class with TYPE or of a struct with RECORD. It stands in the .cpp file, in the class's
// namespace, where the types of all its fields are complete:
//     DESCRIBE(Spinner) { FIELD(m_Pivot); FIELD(m_Speed); METHOD(Reverse); }
#define DESCRIBE(Class)                                                                                                \
    const ::engine::Type& Class::StaticType()                                                                          \
    {                                                                                                                  \
        static const ::engine::Type type = ::engine::Description<Class>::Build(#Class, &DescribeType);                 \
        return type;                                                                                                   \
    }                                                                                                                  \
    [[maybe_unused]] static const bool ENGINE_JOIN(kRegistered, __COUNTER__) =                                         \
        ::engine::Description<Class>::Register();                                                                      \
    void Class::DescribeType([[maybe_unused]] ::engine::Description<Class>& description)

// A member that is authored under its own name, copied with its object and shown by the inspector. A number, or a list
// of numbers, may be held to a range: FIELD(m_Speed).Within(0, 360).
#define FIELD(member) description.template AddField<&Self::member>(#member)

// The same for a text field that names something the packer can look for: NAMED_FIELD(m_Id, "text"). Type::Field
// lists the kinds.
#define NAMED_FIELD(member, kind) description.template AddField<&Self::member>(#member, kind)

// A method that can be called by name. One that returns a Routine is started on its component.
#define METHOD(member) description.template AddMethod<&Self::member>(#member)

// A component class's place in the order of hooks: lower runs earlier, and 0 is the default. Subclasses inherit it.
#define ORDER(place) description.SetOrder(place)

#define ENGINE_JOIN(a, b) ENGINE_JOIN_EXPANDED(a, b)
#define ENGINE_JOIN_EXPANDED(a, b) a##b

namespace engine {

namespace detail {

template <class T>
inline constexpr Type::Codec kCodec{
    [](void* value, const Json& source, Loader& loader) { LoadField(*static_cast<T*>(value), source, loader); },
    [](void* value, const void* source, RefMapper& mapper) {
        CopyField(*static_cast<T*>(value), *static_cast<const T*>(source), mapper);
    },
    [](const void* value, RefMapper& mapper) { VisitField(*static_cast<const T*>(value), mapper); },
    [](const void* value) { return InspectField(*static_cast<const T*>(value)); },
    []() { return ShapeOf<T>(); },
    [](const void* value, const Type::Range* range, std::string_view what) {
        return RangeProblemOf(*static_cast<const T*>(value), range, what);
    },
};

template <class Method>
struct Signature;

template <class Result, class Class, class... Parameters, bool isNoexcept>
struct Signature<Result (Class::*)(Parameters...) noexcept(isNoexcept)> {
    static constexpr size_t kParameterCount = sizeof...(Parameters);

    template <auto method, class T, size_t... i>
    static Value Call(T& target, [[maybe_unused]] std::span<const Value> arguments, std::index_sequence<i...>)
    {
        const auto call = [&]() -> Result {
            return (target.*method)(arguments[i].template As<std::remove_cvref_t<Parameters>>()...);
        };
        if constexpr (std::is_same_v<Result, Routine>)
            target.StartRoutine(call());
        else if constexpr (std::is_void_v<Result>)
            call();
        else
            return Value(call());
        return {};
    }
};

template <class Result, class Class, class... Parameters, bool isNoexcept>
struct Signature<Result (Class::*)(Parameters...) const noexcept(isNoexcept)>
    : Signature<Result (Class::*)(Parameters...)> {
};

void CheckArgumentCount(size_t given, size_t expected);

}  // namespace detail

// What the body of a DESCRIBE writes to.
template <class T>
class Description {
public:
    static Type Build(std::string_view name, void (*describe)(Description&))
    {
        Description description(Type(name, typeid(T), BaseType()));
        if constexpr (std::is_base_of_v<Record, T> && std::is_default_constructible_v<T>)
            description.m_Type.m_Create = []() -> Record* { return new T(); };
        if constexpr (requires { T::template OverriddenHooks<T>(); })
            description.m_Type.m_Hooks = T::template OverriddenHooks<T>();
        describe(description);
        return std::move(description.m_Type);
    }

    static bool Register() { return std::is_base_of_v<Record, T> && Type::Register(T::StaticType()); }

    template <auto member>
    Type::Field& AddField(std::string_view name, std::string_view names = {})
    {
        using Root = std::conditional_t<std::is_base_of_v<Record, T>, Record, T>;
        using Member = std::remove_reference_t<decltype(std::declval<T&>().*member)>;
        const auto address = [](void* instance) -> void* {
            return &(static_cast<T*>(static_cast<Root*>(instance))->*member);
        };
        return m_Type.m_Fields.emplace_back(
            Type::Field{name, address, &detail::kCodec<Member>, names, {}, detail::kHoldsNumbers<Member>});
    }

    template <auto method>
    void AddMethod(std::string_view name)
    {
        using Signature = detail::Signature<decltype(method)>;
        const auto call = [](Record& target, std::span<const Value> arguments) {
            detail::CheckArgumentCount(arguments.size(), Signature::kParameterCount);
            return Signature::template Call<method>(static_cast<T&>(target), arguments,
                                                    std::make_index_sequence<Signature::kParameterCount>());
        };
        m_Type.m_Methods.push_back({name, Signature::kParameterCount, call});
    }

    void SetOrder(int order) { m_Type.m_Order = order; }

private:
    explicit Description(Type type) : m_Type(std::move(type)) {}

    static const Type* BaseType()
    {
        if constexpr (requires { typename T::Super; })
            return &T::Super::StaticType();
        else
            return nullptr;
    }

    Type m_Type;
};

}  // namespace engine

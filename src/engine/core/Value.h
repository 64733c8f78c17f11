#pragma once

#include "engine/core/Enum.h"
#include "engine/core/Object.h"

#include <any>
#include <variant>

namespace engine {

// An argument or the result of a call by name: a copy of anything copyable. Numbers convert among themselves and to
// enumerations, a text to the enumerator of that name, and an object to any of its facets.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) : m_Held(Ref<Object>()) {}

    template <class T>
    requires(!std::is_same_v<T, Value>) Value(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            m_Held = value;
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            m_Held = static_cast<int64_t>(value);
        else if constexpr (std::is_floating_point_v<T>)
            m_Held = static_cast<double>(value);
        else if constexpr (std::is_convertible_v<const T&, std::string_view>)
            m_Held = std::string(value);
        else if constexpr (requires { Ref<Object>(value); })
            m_Held = Ref<Object>(value);
        else
            m_Held.template emplace<std::any>(value);
    }

    bool IsNothing() const { return Holds<std::monostate>(); }

    // T is one of bool, int64_t, double, std::string and Ref<Object>.
    template <class T>
    bool Holds() const
    {
        return std::holds_alternative<T>(m_Held);
    }

    // Throws when the value cannot be a T.
    template <class T>
    T As() const
    {
        if constexpr (std::is_same_v<T, Value>)
            return *this;
        else if constexpr (std::is_same_v<T, bool>)
            return Exactly<bool>();
        else if constexpr (std::is_arithmetic_v<T>)
            return Holds<double>() ? static_cast<T>(Exactly<double>()) : static_cast<T>(Exactly<int64_t>());
        else if constexpr (std::is_enum_v<T>)
            return AsEnum<T>();
        else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view>)
            return Exactly<std::string>();
        else if constexpr (kIsRef<T>)
            return AsRef<std::remove_pointer_t<decltype(T().Get())>>();
        else
            return AsOther<T>();
    }

    // For people to read.
    Json Inspect() const;

    // Values of other types than those that Holds lists are never equal.
    bool operator==(const Value& other) const;

private:
    template <class T>
    const T& Exactly() const
    {
        if (const T* held = std::get_if<T>(&m_Held))
            return *held;
        ThrowMismatch(typeid(T));
    }

    template <class E>
    E AsEnum() const
    {
        if constexpr (NamedEnum<E>) {
            if (const auto named = Holds<std::string>() ? ParseEnum<E>(Exactly<std::string>()) : std::nullopt)
                return *named;
        }
        return static_cast<E>(Exactly<int64_t>());
    }

    template <class T>
    Ref<T> AsRef() const
    {
        if (!Holds<Ref<Object>>())
            return AsOther<Ref<T>>();
        const Ref<Object>& object = Exactly<Ref<Object>>();
        T* facet = object ? Cast<T>(object->FindFacet(&Is<T>)) : nullptr;
        if (object && !facet)
            ThrowMismatch(typeid(T));
        return facet;
    }

    template <class T>
    const T& AsOther() const
    {
        if (const T* held = std::any_cast<T>(std::get_if<std::any>(&m_Held)))
            return *held;
        ThrowMismatch(typeid(T));
    }

    [[noreturn]] void ThrowMismatch(const std::type_info& wanted) const;

    std::variant<std::monostate, bool, int64_t, double, std::string, Ref<Object>, std::any> m_Held;
};

// Calls a described method. Throws when the class has none of that name, or the arguments do not suit it.
Value CallByName(Record& target, std::string_view method, std::span<const Value> arguments = {});

// A call as data: a button's handler, a cutscene's event. It is authored as `Method`, or in full as
//     {call: Method, on: Path/To/Object, args: [1, text, {object: Path}]}
// Without `on`, it goes to the nearest component that has the method, from its own object up through the parents.
struct BoundCall {
    Ref<Object> target;
    std::string method;
    std::vector<Value> arguments;

    explicit operator bool() const { return bool(target); }
    // Does nothing once the target is gone.
    Value operator()() const;
    bool operator==(const BoundCall&) const = default;
};

}  // namespace engine

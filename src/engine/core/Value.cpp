#include "engine/core/Value.h"

#include "engine/core/Fields.h"

#include <fmt/format.h>

namespace engine {

Json Value::Inspect() const
{
    return std::visit(
        []<class T>(const T& held) -> Json {
            if constexpr (std::is_same_v<T, std::monostate>)
                return nullptr;
            else if constexpr (std::is_same_v<T, std::any>)
                return NameOf(held.type());
            else
                return InspectField(held);
        },
        m_Held);
}

bool Value::operator==(const Value& other) const
{
    return std::visit(
        [&]<class T>(const T& held) {
            if constexpr (std::is_same_v<T, std::any>)
                return false;
            else
                return other.Holds<T>() && held == other.Exactly<T>();
        },
        m_Held);
}

void Value::ThrowMismatch(const std::type_info& wanted) const
{
    throw std::invalid_argument(fmt::format("The value {} cannot be a {}", Inspect().Dump(), NameOf(wanted)));
}

Value CallByName(Record& target, std::string_view method, std::span<const Value> arguments)
{
    const Type::Method* found = target.GetType().FindMethod(method);
    if (!found)
        throw std::invalid_argument(fmt::format("{} has no method \"{}\"", target.GetType().Name(), method));
    return found->call(target, arguments);
}

Value BoundCall::operator()() const
{
    // The method may edit the list that holds this call.
    const BoundCall call = *this;
    return call.target ? CallByName(*call.target, call.method, call.arguments) : Value();
}

}  // namespace engine

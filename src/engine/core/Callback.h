#pragma once

#include "engine/core/Ref.h"

#include <array>
#include <cstring>
#include <memory>

namespace engine {

// Something to call on behalf of a tracked owner: one of its methods, or a closure. Once the owner is gone the callback
// tests false, and calling it does nothing. Two callbacks are equal when they bind one method of one owner, or are
// copies of each other. Binding a method allocates nothing.
template <class... Args>
class Callback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Owner, class Function>
    Callback(Owner* owner, Function function) : m_Owner(detail::HandleOf(*owner))
    {
        if constexpr (std::is_member_function_pointer_v<Function>)
            BindMethod(owner, function);
        else
            BindClosure(std::move(function));
        if constexpr (std::derived_from<Owner, Tracked>)
            m_Culprit = owner;
    }

    explicit operator bool() const { return m_Owner.IsAlive(); }

    void operator()(Args... args) const
    {
        if (m_Owner.IsAlive())
            m_Call(*this, std::forward<Args>(args)...);
    }

    bool operator==(const Callback& other) const
    {
        return m_Owner == other.m_Owner && m_Method == other.m_Method && m_Closure == other.m_Closure;
    }

    Handle OwnerHandle() const { return m_Owner; }
    // The owner to blame for a fault; null once it is gone.
    const Tracked* Culprit() const { return m_Owner.IsAlive() ? m_Culprit : nullptr; }

private:
    template <class Owner, class Method>
    void BindMethod(Owner* owner, Method method)
    {
        static_assert(sizeof method == sizeof m_Method);
        std::memcpy(m_Method.data(), &method, sizeof method);
        m_Target = const_cast<std::remove_const_t<Owner>*>(owner);
        m_Call = [](const Callback& self, Args... args) {
            Method bound;
            std::memcpy(&bound, self.m_Method.data(), sizeof bound);
            (static_cast<Owner*>(self.m_Target)->*bound)(std::forward<Args>(args)...);
        };
    }

    template <class Closure>
    void BindClosure(Closure closure)
    {
        m_Closure = std::make_shared<Closure>(std::move(closure));
        m_Call = [](const Callback& self, Args... args) {
            // The closure may replace the very callback that holds it.
            const std::shared_ptr<void> running = self.m_Closure;
            (*static_cast<Closure*>(running.get()))(std::forward<Args>(args)...);
        };
    }

    Handle m_Owner;
    const Tracked* m_Culprit = nullptr;
    void (*m_Call)(const Callback&, Args...) = nullptr;
    void* m_Target = nullptr;
    std::array<uintptr_t, 2> m_Method{};
    std::shared_ptr<void> m_Closure;
};

}  // namespace engine

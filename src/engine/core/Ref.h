#pragma once

#include "engine/core/Tracked.h"

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace engine {

namespace detail {
[[noreturn]] void ThrowEmptyRef(const std::type_info& pointerType);
[[noreturn]] void ThrowUntracked(const std::type_info& type);

template <class T>
Handle HandleOf(const T& target)
{
    if constexpr (std::derived_from<T, Tracked>)
        return static_cast<const Tracked&>(target).GetHandle();
    else if (const auto* tracked = dynamic_cast<const Tracked*>(&target))
        return tracked->GetHandle();
    else
        ThrowUntracked(typeid(target));
}
}  // namespace detail

// A pointer to a tracked thing that tests false once the thing is destroyed, and throws when followed while empty.
// T may be incomplete, or an interface that a tracked class implements. A Ref owns nothing, but an asset or a template
// that a Ref names is never released as unused.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : Ref(target, target ? detail::HandleOf(*target) : Handle{}) {}
    Ref(T& target) : Ref(&target, detail::HandleOf(target)) {}
    Ref(const Ref& other) : Ref(other.m_Target, other.m_Handle) {}
    Ref(Ref&& other) noexcept { Swap(other); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get(), other.GetHandle()) {}

    Ref& operator=(Ref other) noexcept
    {
        Swap(other);
        return *this;
    }

    ~Ref()
    {
        if (m_Handle.IsAlive())
            --detail::g_Slots[m_Handle.slot].holders;
    }

    explicit operator bool() const { return m_Handle.IsAlive(); }
    T* Get() const { return m_Handle.IsAlive() ? m_Target : nullptr; }
    T& operator*() const { return *operator->(); }
    T* operator->() const
    {
        if (!m_Handle.IsAlive()) [[unlikely]]
            detail::ThrowEmptyRef(typeid(T*));
        return m_Target;
    }

    // The same thing seen as a U; empty when it is none.
    template <class U>
    Ref<U> As() const
    {
        return dynamic_cast<U*>(Get());
    }

    Handle GetHandle() const { return m_Handle; }

    // Refs are equal when they name one live thing, or both name none.
    template <class U>
    bool operator==(const Ref<U>& other) const
    {
        return m_Handle == other.GetHandle() || (!*this && !other);
    }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    Ref(T* target, Handle handle) : m_Target(target), m_Handle(handle)
    {
        if (m_Handle.IsAlive())
            ++detail::g_Slots[m_Handle.slot].holders;
    }

    void Swap(Ref& other) noexcept
    {
        std::swap(m_Target, other.m_Target);
        std::swap(m_Handle, other.m_Handle);
    }

    T* m_Target = nullptr;
    Handle m_Handle;
};

template <class T>
inline constexpr bool kIsRef = false;
template <class T>
inline constexpr bool kIsRef<Ref<T>> = true;

}  // namespace engine

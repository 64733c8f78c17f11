#pragma once

#include <optional>

namespace engine {

namespace detail {
class StaticBase {
public:
    StaticBase(const StaticBase&) = delete;
    StaticBase& operator=(const StaticBase&) = delete;
    virtual void Reset() = 0;

protected:
    constexpr StaticBase() = default;
    ~StaticBase() = default;
    void ResetWithWorld();
};
}  // namespace detail

// Drops the value of every Static, the youngest first. The world calls it when it begins and when it ends.
void ResetStatics();

// A static variable that starts afresh with each world, so that a test or a restart begins clean. Its value is made at
// the first use: `Static<int> s_Count;`, `Static<float> s_Volume{1.0f};`, then `*s_Count` or `s_List->clear()`.
template <class T>
class Static final : detail::StaticBase {
public:
    constexpr Static() : m_Make([](Static& self) { self.m_Value.emplace(); }) {}
    explicit constexpr Static(T initial)
        : m_Initial(std::move(initial)), m_Make([](Static& self) { self.m_Value.emplace(*self.m_Initial); })
    {
    }

    T& operator*()
    {
        if (!m_Value) [[unlikely]] {
            m_Make(*this);
            ResetWithWorld();
        }
        return *m_Value;
    }
    T* operator->() { return &**this; }

private:
    void Reset() override { m_Value.reset(); }

    std::optional<T> m_Value;
    std::optional<T> m_Initial;
    void (*m_Make)(Static&);
};

}  // namespace engine

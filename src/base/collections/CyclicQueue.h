#pragma once

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

namespace grumm {

// A double-ended queue in a ring of slots that is allocated once. It holds one element fewer than it has slots.
// An operation that cannot be done throws and leaves the queue as it was.
template <class T>
class CyclicQueue {
public:
    explicit CyclicQueue(int maxCapacity) : m_Slots(maxCapacity) {}

    int Capacity() const { return static_cast<int>(m_Slots.size()); }
    int Count() const { return m_Count; }

    // Counted from the front.
    const T& operator[](int index) const
    {
        CheckIndex(index, m_Count);
        return m_Slots[SlotOf(index)];
    }

    const T& PeekFront() const { return Peek(0); }
    const T& PeekBack() const { return Peek(m_Count - 1); }

    // The first element that equals the item, or -1.
    int IndexOf(const T& item) const
    {
        for (int i = 0; i < m_Count; ++i) {
            if (m_Slots[SlotOf(i)] == item)
                return i;
        }
        return -1;
    }

    void PushBack(T item) { Insert(m_Count, std::move(item)); }

    void PushFront(T item)
    {
        CheckRoom();
        m_Front = SlotOf(Capacity() - 1);
        ++m_Count;
        At(0) = std::move(item);
    }

    // An index equal to the count appends.
    void Insert(int index, T item)
    {
        CheckRoom();
        CheckIndex(index, m_Count + 1);
        At(m_Count++) = std::move(item);
        Move(m_Count - 1, index);
    }

    T PopFront()
    {
        T item = Pop(0);
        m_Front = SlotOf(1);
        return item;
    }

    T PopBack() { return Pop(m_Count - 1); }

    void Swap(int a, int b)
    {
        CheckIndex(a, m_Count);
        CheckIndex(b, m_Count);
        std::swap(At(a), At(b));
    }

    // Takes an element out and puts it back at another index; those between shift by one.
    void Move(int from, int to)
    {
        CheckIndex(from, m_Count);
        CheckIndex(to, m_Count);
        const int step = from < to ? 1 : -1;
        for (int i = from; i != to; i += step)
            std::swap(At(i), At(i + step));
    }

    void Clear()
    {
        for (T& slot : m_Slots)
            slot = T{};
        m_Front = 0;
        m_Count = 0;
    }

private:
    int SlotOf(int index) const { return (m_Front + index) % Capacity(); }
    T& At(int index) { return m_Slots[SlotOf(index)]; }

    const T& Peek(int index) const
    {
        if (m_Count == 0)
            throw std::out_of_range("Cannot peek with a count of 0");
        return m_Slots[SlotOf(index)];
    }

    T Pop(int index)
    {
        if (m_Count == 0)
            throw std::out_of_range("Cannot pop with a count of 0");
        --m_Count;
        return std::exchange(At(index), T{});
    }

    void CheckRoom() const
    {
        if (m_Count >= Capacity() - 1)
            throw std::length_error("Max capacity reached");
    }

    void CheckIndex(int index, int end) const
    {
        if (index < 0)
            throw std::out_of_range("pElementIndex can't be negative");
        if (index >= end)
            throw std::out_of_range(fmt::format("ElementIndex {} is greater than TrackQueue Count {}", index, m_Count));
    }

    std::vector<T> m_Slots;
    int m_Front = 0;
    int m_Count = 0;
};

}  // namespace grumm

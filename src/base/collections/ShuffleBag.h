#pragma once

#include "Prelude.h"
#include "engine/math/Random.h"

#include <stdexcept>
#include <vector>

namespace grumm {

// Variety without repeats: every item is drawn once in each pass, in random order, and then a new pass begins.
template <class T>
class ShuffleBag {
public:
    ShuffleBag() = default;
    explicit ShuffleBag(std::vector<T> items) : m_Bag(std::move(items)), m_Cursor(Count() - 1) {}
    virtual ~ShuffleBag() = default;

    // Throws std::out_of_range when the bag is empty.
    virtual T Next()
    {
        if (m_Bag.empty())
            throw std::out_of_range("Cannot draw from an empty bag");
        if (m_Cursor < 0)
            m_Cursor = Count() - 1;
        std::swap(m_Bag[m_Random.Next(Remain())], m_Bag[m_Cursor]);
        return m_Bag[m_Cursor--];
    }

    // The item can be drawn from the next pass on.
    void Add(T item) { m_Bag.push_back(std::move(item)); }

    void Remove(const T& item)
    {
        if (const auto found = std::ranges::find(m_Bag, item); found != m_Bag.end())
            m_Bag.erase(found);
        m_Cursor = std::min(m_Cursor, Count() - 1);
    }

    void Clear()
    {
        m_Bag.clear();
        ReShuffle();
    }

    // Ends the pass.
    void ReShuffle() { m_Cursor = -1; }

    int Count() const { return static_cast<int>(m_Bag.size()); }
    // How many are left in this pass.
    int Remain() const { return m_Cursor + 1; }
    const std::vector<T>& BagList() const { return m_Bag; }

protected:
    RandomSource m_Random;
    std::vector<T> m_Bag;
    int m_Cursor = -1;  // the items up to here are not yet drawn
};

}  // namespace grumm

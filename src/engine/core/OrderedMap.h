#pragma once

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

// A map that iterates in the order of insertion, with the standard maps' interface. Entries lie in a vector: inserting
// or erasing invalidates references and iterators, and erasing is linear. Keys need ==; where they also have a
// std::hash, a large map keeps an index. Text keys are looked up without a copy. Never change a key in place.
template <class Key, class Value>
class OrderedMap {
    using Lookup = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;

public:
    using key_type = Key;
    using mapped_type = Value;
    using value_type = std::pair<Key, Value>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries)
    {
        for (const value_type& entry : entries)
            insert(entry);
    }

    iterator begin() { return m_Entries.begin(); }
    iterator end() { return m_Entries.end(); }
    const_iterator begin() const { return m_Entries.begin(); }
    const_iterator end() const { return m_Entries.end(); }
    size_t size() const { return m_Entries.size(); }
    bool empty() const { return m_Entries.empty(); }
    void reserve(size_t capacity) { m_Entries.reserve(capacity); }

    iterator find(const Lookup& key) { return begin() + PositionOf(key); }
    const_iterator find(const Lookup& key) const { return begin() + PositionOf(key); }
    bool contains(const Lookup& key) const { return PositionOf(key) != size(); }
    size_t count(const Lookup& key) const { return contains(key) ? 1 : 0; }

    // The key's value, or null.
    Value* Find(const Lookup& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }
    const Value* Find(const Lookup& key) const
    {
        const auto found = find(key);
        return found == end() ? nullptr : &found->second;
    }

    Value& at(const Lookup& key) { return const_cast<Value&>(std::as_const(*this).at(key)); }
    const Value& at(const Lookup& key) const
    {
        if (const Value* value = Find(key))
            return *value;
        throw std::out_of_range("The key is not in the map");
    }

    Value& operator[](const Lookup& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const Lookup& key, Args&&... args)
    {
        if (const auto found = find(key); found != end())
            return {found, false};
        m_Entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                               std::forward_as_tuple(std::forward<Args>(args)...));
        IndexNewest();
        return {end() - 1, true};
    }

    std::pair<iterator, bool> emplace(const Lookup& key, Value value) { return try_emplace(key, std::move(value)); }
    std::pair<iterator, bool> insert(value_type entry) { return try_emplace(entry.first, std::move(entry.second)); }

    // A key that is there already keeps its place.
    std::pair<iterator, bool> insert_or_assign(const Lookup& key, Value value)
    {
        const auto found = find(key);
        if (found == end())
            return try_emplace(key, std::move(value));
        found->second = std::move(value);
        return {found, false};
    }

    iterator erase(const_iterator position)
    {
        const iterator next = m_Entries.erase(position);
        Reindex();
        return next;
    }

    size_t erase(const Lookup& key)
    {
        const auto found = find(key);
        if (found == end())
            return 0;
        erase(found);
        return 1;
    }

    template <class Predicate>
    friend size_t erase_if(OrderedMap& map, Predicate predicate)
    {
        const size_t erased = std::erase_if(map.m_Entries, predicate);
        map.Reindex();
        return erased;
    }

    void clear()
    {
        m_Entries.clear();
        m_Slots.clear();
    }

    // The same entries in the same order.
    bool operator==(const OrderedMap& other) const { return m_Entries == other.m_Entries; }

private:
    static constexpr bool kHashable = std::is_default_constructible_v<std::hash<Lookup>>;
    static constexpr size_t kSmallestIndexed = 16;
    static constexpr unsigned kFree = ~0u;

    // size() when the key is missing.
    size_t PositionOf(const Lookup& key) const
    {
        if (m_Slots.empty()) {
            size_t position = 0;
            while (position < size() && !(m_Entries[position].first == key))
                ++position;
            return position;
        }
        const unsigned position = m_Slots[SlotOf(key)];
        return position == kFree ? size() : position;
    }

    // The slot that holds the key's position, or the free one that would.
    size_t SlotOf(const Lookup& key) const
    {
        size_t slot = 0;
        if constexpr (kHashable)
            slot = std::hash<Lookup>{}(key) % m_Slots.size();
        while (m_Slots[slot] != kFree && !(m_Entries[m_Slots[slot]].first == key))
            slot = (slot + 1) % m_Slots.size();
        return slot;
    }

    void Index(size_t position) { m_Slots[SlotOf(m_Entries[position].first)] = static_cast<unsigned>(position); }

    void IndexNewest()
    {
        if (2 * size() > m_Slots.size())
            Reindex();
        else
            Index(size() - 1);
    }

    void Reindex()
    {
        m_Slots.clear();
        if (!kHashable || size() < kSmallestIndexed)
            return;
        // An odd count spreads keys that hash to themselves, such as aligned addresses.
        m_Slots.resize(4 * size() + 1, kFree);
        for (size_t position = 0; position < size(); ++position)
            Index(position);
    }

    std::vector<value_type> m_Entries;
    std::vector<unsigned> m_Slots;  // open addressing, at most half full; empty while the map is small
};

}  // namespace engine

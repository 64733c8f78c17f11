#pragma once

#include "engine/math/Color.h"

#include <vector>

namespace engine {

// A colour over time, usually 0..1: straight blends between keys, which it keeps sorted by time.
class Gradient {
public:
    struct Key {
        float time = 0;
        Color color = Color::White();

        bool operator==(const Key&) const = default;
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);
    // From one colour at 0 to another at 1.
    Gradient(Color start, Color end) : m_Keys{{0, start}, {1, end}} {}

    // White without keys. Beyond the ends it holds.
    Color Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return m_Keys; }
    void SetKeys(std::vector<Key> keys);

    bool operator==(const Gradient&) const = default;

private:
    std::vector<Key> m_Keys;
};

}  // namespace engine

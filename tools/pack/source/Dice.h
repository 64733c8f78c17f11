#pragma once

#include <cstdint>
#include <string_view>

namespace pack {

// Random numbers that are the same on every machine, so that packing twice gives the same data.
class Dice {
public:
    explicit Dice(uint64_t seed) : m_State(seed) {}
    explicit Dice(std::string_view seed)
    {
        for (const char character : seed)
            m_State = Next() + static_cast<unsigned char>(character);
    }

    // A sequence of its own for each number, which does not disturb this one.
    Dice Fork(uint64_t number) const { return Dice(Dice(m_State ^ Dice(number).Next()).Next()); }

    float Unit() { return static_cast<float>(Next() >> 40) / (1 << 24); }  // from 0 to 1
    float Signed() { return Unit() * 2 - 1; }
    size_t Below(size_t count) { return Next() % count; }

private:
    uint64_t Next()
    {
        uint64_t bits = m_State += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    uint64_t m_State = 0;
};

}  // namespace pack

#pragma once

#include <string_view>
#include <utility>

namespace engine {

// An open file of the system, closed with its owner.
class Descriptor {
public:
    Descriptor() = default;
    // Takes the flags of open(2). A file that it makes is for its owner only.
    Descriptor(const char* path, int flags);
    Descriptor(Descriptor&& other) noexcept : m_Number(std::exchange(other.m_Number, -1)) {}
    Descriptor& operator=(Descriptor other) noexcept;
    ~Descriptor();

    explicit operator bool() const { return m_Number >= 0; }
    int Number() const { return m_Number; }

    bool WriteAll(std::string_view bytes) const;

private:
    int m_Number = -1;
};

}  // namespace engine

#pragma once

#include <utility>

namespace engine::gl {

enum class Kind { Buffer, Framebuffer, Program, Renderbuffer, Sampler, Texture, VertexArray };

unsigned Generate(Kind kind);
// Does nothing once the host's surface is gone, which takes its objects with it.
void Delete(Kind kind, unsigned name);

// Owns one object of the graphics device, which it makes when first asked for.
template <Kind kind>
class Name {
public:
    Name() = default;
    Name(const Name&) = delete;
    Name& operator=(const Name&) = delete;
    ~Name() { Reset(); }

    bool Exists() const { return m_Name != 0; }
    unsigned Get() { return Exists() ? m_Name : m_Name = Generate(kind); }

    void Reset()
    {
        if (Exists())
            Delete(kind, std::exchange(m_Name, 0));
    }

private:
    unsigned m_Name = 0;
};

}  // namespace engine::gl

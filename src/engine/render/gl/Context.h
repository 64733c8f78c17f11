#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/render/gl/Name.h"

#include <map>

namespace engine::gl {

// A program's text. Each bit of a variant's number defines the macro at that place of `features`.
struct ProgramSource {
    std::span<const std::string_view> features;
    std::string_view vertex;
    std::string_view fragment;
};

// A variant, ready to draw with. Besides the View block and two samplers, programs take their values as arrays of Vec4.
class Program {
public:
    void SetValues(std::span<const Vec4> values) const;
    void SetBones(std::span<const std::array<Vec4, 3>> bones) const;

private:
    friend class Context;

    void Link(const ProgramSource& source, uint32_t variant);

    Name<Kind::Program> m_Name;
    int m_Values = -1;
    int m_Bones = -1;
};

struct Sampling {
    bool isSmooth = true;
    bool repeats = false;
    bool hasMipmaps = false;
};

// What all passes share: programs, samplers, the switches of the pipeline and the count of what was drawn.
class Context {
public:
    enum class DepthUse { None, Test, TestAndWrite };
    enum class Faces { Both, Clockwise, CounterClockwise };

    // Compiles the variant at its first use, and throws when that fails.
    const Program& Use(const ProgramSource& source, uint32_t variant = 0);
    void SetPipeline(ShaderTraits::Blend blend, DepthUse depth, Faces faces);
    // `wanted` says whether mip maps and repeating are of use; the texture has the last word.
    void Bind(int unit, Texture& texture, Sampling wanted);
    // For the texture that is bound next.
    void SetSampling(int unit, Sampling sampling);

    void DrawIndexed(uint32_t firstIndex, uint32_t indexCount, size_t instances = 1);
    // One copy, from the short indices of the bound index buffer.
    void DrawShortIndices(uint32_t indexCount);
    // One triangle that covers the target, for a vertex shader without inputs.
    void DrawCover();

    // Copies the texture bound to unit 0 onto the whole of the bound target, through the sampling set there: pixel
    // for pixel where the sizes agree. The device's own copies would compile code of their own at every start.
    void DrawCopy();
    // Fills the mip levels of the texture bound to the active unit from its first, each from the one above, as the
    // device's own would, but with a program that the device keeps compiled from one start to the next. Leaves the
    // state of the pipeline as it found it.
    void MakeMipmaps(glm::ivec2 size, unsigned format);
    // Copies the first level of texture `source`, `size` pixels of it, onto the first level of `target` pixel for
    // pixel, with their lower left corners together; `clears` clears the rest of `target` first. Leaves the state of
    // the pipeline as it found it.
    void CopyTexture(unsigned source, glm::ivec2 size, unsigned target, bool clears);

    // Hands what is drawn so far to the device's threads once the frame holds this many triangles, so that they draw
    // it while the rest is given; 0 never. Once a frame: the software renderer holds two parts in hand, and a third
    // would wait for the first to be drawn.
    void HandOverAt(int triangles) { m_HandOverAt = triangles; }

    RenderStats TakeStats() { return std::exchange(m_Stats, {}); }

private:
    std::map<std::pair<const ProgramSource*, uint32_t>, Program> m_Programs;
    std::array<Name<Kind::Sampler>, 8> m_Samplers;
    Name<Kind::VertexArray> m_NoInputs;
    Name<Kind::Framebuffer> m_Level;
    RenderStats m_Stats;
    int m_HandOverAt = 0;

    void CountDrawn(int triangles);
};

}  // namespace engine::gl

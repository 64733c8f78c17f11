/*
 * Builds shader programs, sets the device's drawing state and issues the draw calls, counting
 * them. Context::Use links a program the first time that a source and variant are asked for, from
 * a kept binary if one still loads and from its texts otherwise, and puts it in use. Program's
 * setters write to whatever program is in use, so they belong straight after Use. Textures,
 * samplers and the pipeline are set separately before a draw.
 */
#include "engine/render/gl/Context.h"

#include "engine/core/Host.h"
#include "engine/device/Files.h"

#include <GLES3/gl3.h>
#include <cstring>

namespace engine::gl {
namespace {

// Every feature is defined, as 0 or 1, because the shaders test them with #if. For features A and
// B, variant 2 gives A 0 and B 1. The version has to be the very first line of a shader, so this
// goes in front of the text.
std::string PreambleOf(const ProgramSource& source, uint32_t variant)
{
    std::string text = "#version 300 es\nprecision highp float;\n";
    for (size_t bit = 0; bit < source.features.size(); ++bit)
        text += fmt::format("#define {} {}\n", source.features[bit], variant >> bit & 1);
    return text;
}

void Compile(GLuint program, GLenum stage, const std::string& text)
{
    const GLuint shader = glCreateShader(stage);
    const char* characters = text.c_str();
    glShaderSource(shader, 1, &characters, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    // Only marks the shader: it lives on while it is attached, until Link detaches it.
    glDeleteShader(shader);

    GLint isCompiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (!isCompiled) {
        std::array<char, 1024> log{};
        glGetShaderInfoLog(shader, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("A shader does not compile: {}", log.data()));
    }
}

void CheckLinked(GLuint program)
{
    GLint isLinked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (!isLinked) {
        std::array<char, 1024> log{};
        glGetProgramInfoLog(program, log.size(), nullptr, log.data());
        throw std::runtime_error(fmt::format("A shader does not link: {}", log.data()));
    }
}

// Each program's linked form, as the device hands it out, is kept in the cache folder from one start to the next. Read
// back, it spares the device's compiler and its language tables, which once used stay in memory for good: some 6 MB
// at the menu. A binary that the device no longer takes (another driver, another version) is compiled anew.
constexpr std::string_view kKeptBinariesFolder = "programs";

bool CanKeepBinaries()
{
    // Asked once and remembered, so the first call already needs a current GL context. The Files
    // service is looked up anew at each call.
    static const bool handsOut = [] {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        return formats > 0;
    }();
    return handsOut && Host::Find<Files>();
}

// The file for a program's texts on this device, or nothing where the device hands out no binaries.
std::string KeptBinaryPath(std::string_view vertex, std::string_view fragment)
{
    if (!CanKeepBinaries())
        return {};
    // The device's own names go into the hash, so a driver that reports another version looks for
    // another file instead of loading the old one. The texts include the preamble, which sets
    // variants apart.
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    const auto add = [&](std::string_view text) {
        for (const char byte : text)
            hash = (hash ^ uint8_t(byte)) * 1099511628211ull;
        // Closes each text with a byte that UTF-8 never contains, so that "ab" and "c" do not hash
        // like "a" and "bc".
        hash = (hash ^ 0xffu) * 1099511628211ull;
    };
    for (const GLenum about : {GL_VENDOR, GL_RENDERER, GL_VERSION})
        add(reinterpret_cast<const char*>(glGetString(about)));
    add(vertex);
    add(fragment);
    return fmt::format("{}/{}/{:016x}.bin", Host::Find<Files>()->CacheFolder(), kKeptBinariesFolder, hash);
}

// A kept binary is its format, four bytes in this machine's order, and then the device's bytes.
bool LinkFromBinary(GLuint program, const std::string& path)
{
    const std::optional<std::string> bytes = Host::Get<Files>().Read(path);
    GLenum format = 0;
    // A file with no more than the format holds no program. This and a refused binary are no
    // errors: Link then compiles the texts into the same program.
    if (!bytes || bytes->size() <= sizeof(format))
        return false;
    std::memcpy(&format, bytes->data(), sizeof(format));
    glProgramBinary(program, format, bytes->data() + sizeof(format), GLsizei(bytes->size() - sizeof(format)));
    GLint isLinked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    return isLinked != 0;
}

void KeepBinary(GLuint program, const std::string& path)
{
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    // A device may have no binary to give for this program. Then nothing is written, and the next
    // start compiles it again.
    if (length <= 0)
        return;
    GLenum format = 0;
    std::string bytes(sizeof(format) + size_t(length), '\0');
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &format, bytes.data() + sizeof(format));
    if (written <= 0)
        return;
    std::memcpy(bytes.data(), &format, sizeof(format));
    // The device may write less than the length it announced, so the unused end is cut off.
    bytes.resize(sizeof(format) + size_t(written));
    Host::Get<Files>().Write(path, bytes);
}

void Switch(GLenum capability, bool on)
{
    on ? glEnable(capability) : glDisable(capability);
}

// Blending between mip levels would double the cost of a texture on a software renderer.
void Configure(GLuint sampler, Sampling sampling)
{
    // Magnifying has no use for smaller levels, so only the MIN filter takes the mipmapped kind.
    // Without mipmaps it must not, or the texture would count as incomplete and sample as black.
    const GLint plain = sampling.isSmooth ? GL_LINEAR : GL_NEAREST;
    const GLint mipmapped = sampling.isSmooth ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, plain);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, sampling.hasMipmaps ? mipmapped : plain);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T})
        glSamplerParameteri(sampler, axis, sampling.repeats ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

}  // namespace

void Program::Link(const ProgramSource& source, uint32_t variant)
{
    const GLuint name = m_Name.Get();
    const std::string vertex = PreambleOf(source, variant).append(source.vertex);
    const std::string fragment = PreambleOf(source, variant).append(source.fragment);
    const std::string kept = KeptBinaryPath(vertex, fragment);
    if (kept.empty() || !LinkFromBinary(name, kept)) {
        Compile(name, GL_VERTEX_SHADER, vertex);
        Compile(name, GL_FRAGMENT_SHADER, fragment);
        if (!kept.empty())
            glProgramParameteri(name, GL_PROGRAM_BINARY_RETRIEVABLE_HINT, GL_TRUE);
        glLinkProgram(name);
        CheckLinked(name);
        // Attached, the shaders would keep their compiled forms alive as long as the program: a megabyte and more each.
        std::array<GLuint, 2> shaders{};
        GLsizei count = 0;
        glGetAttachedShaders(name, GLsizei(shaders.size()), &count, shaders.data());
        for (GLsizei i = 0; i < count; ++i)
            glDetachShader(name, shaders[size_t(i)]);
        if (!kept.empty())
            KeepBinary(name, kept);
    }
    glUseProgram(name);
    // Linking resets uniforms, from a binary too, so this follows both ways. u_Main needs no such
    // line, as samplers start at unit 0. A program without one of these names gets location -1,
    // which GL silently ignores when setting.
    glUniform1i(glGetUniformLocation(name, "u_Second"), 1);
    m_Values = glGetUniformLocation(name, "u_Values");
    m_Bones = glGetUniformLocation(name, "u_Bones");
}

void Program::SetValues(std::span<const Vec4> values) const
{
    // Needs at least one value, since front() of an empty span is undefined.
    glUniform4fv(m_Values, GLsizei(values.size()), &values.front().x);
}

void Program::SetBones(std::span<const std::array<Vec4, 3>> bones) const
{
    // Each bone is three vectors, so 20 bones fill 60 places in u_Bones.
    glUniform4fv(m_Bones, GLsizei(bones.size() * 3), &bones.front().front().x);
}

const Program& Context::Use(const ProgramSource& source, uint32_t variant)
{
    // The key holds the source's address, not its text: a ProgramSource must stay where it is as
    // long as the context lives, and an equal copy elsewhere would be linked again.
    const auto [entry, isNew] = m_Programs.try_emplace({&source, variant});
    Program& program = entry->second;
    if (isNew) {
        ++m_Stats.shadersCompiled;
        program.Link(source, variant);
    }
    glUseProgram(program.m_Name.Get());
    return program;
}

// Shaders give colours multiplied by their opacity, and no opacity where they add light, so one blend serves for both.
void Context::SetPipeline(ShaderTraits::Blend blend, DepthUse depth, Faces faces)
{
    // Sets every one of these states on each call, so a draw does not depend on what the last one
    // left behind.
    Switch(GL_BLEND, blend != ShaderTraits::Blend::Solid);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Switch(GL_DEPTH_TEST, depth != DepthUse::None);
    // Equal depth passes, so a surface drawn again in the same place is not rejected by itself.
    glDepthFunc(GL_LEQUAL);
    // With None this turns depth writing off as well.
    glDepthMask(depth == DepthUse::TestAndWrite);
    Switch(GL_CULL_FACE, faces != Faces::Both);
    glFrontFace(faces == Faces::CounterClockwise ? GL_CCW : GL_CW);
}

void Context::Bind(int unit, Texture& texture, Sampling wanted)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    // The texture is bound while these arguments are worked out, so its unit has to be active
    // before. Its answer tells whether it has mipmaps, which may differ from what was wanted.
    // Repeating takes both the caller's wish and the texture's own setting.
    SetSampling(unit, {.isSmooth = texture.GetFilter() == Texture::Filter::Bilinear,
                       .repeats = wanted.repeats && texture.GetWrap() == Texture::Wrap::Repeat,
                       .hasMipmaps = texture.BindOnDevice(wanted.hasMipmaps, *this)});
}

void Context::SetSampling(int unit, Sampling sampling)
{
    // Three bits make an index from 0 to 7: smooth and repeating without mipmaps is 1 + 2 = 3.
    // Each sampler is configured once, when it is first needed.
    Name<Kind::Sampler>& sampler = m_Samplers[sampling.isSmooth | sampling.repeats << 1 | sampling.hasMipmaps << 2];
    if (!sampler.Exists())
        Configure(sampler.Get(), sampling);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindSampler(unit, sampler.Get());
}

void Context::DrawIndexed(uint32_t firstIndex, uint32_t indexCount, size_t instances)
{
    // An empty draw is left out of the counts as well.
    if (indexCount == 0)
        return;
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(firstIndex * sizeof(uint32_t)), GLsizei(instances));
    CountDrawn(int(indexCount / 3 * instances));
}

void Context::DrawShortIndices(uint32_t indexCount)
{
    if (indexCount == 0)
        return;
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(indexCount), GL_UNSIGNED_SHORT, nullptr, 1);
    CountDrawn(int(indexCount / 3));
}

void Context::DrawCover()
{
    // The corners come from gl_VertexID, so a layout without attributes is bound to keep the last
    // mesh's buffers out of it.
    glBindVertexArray(m_NoInputs.Get());
    glDrawArrays(GL_TRIANGLES, 0, 3);
    CountDrawn(1);
}

void Context::CountDrawn(int triangles)
{
    // True only for the draw that crosses the mark: with the mark at 1000, going from 900 to 1100
    // flushes, and later draws do not while the count stays above it. The flush sends the queued
    // commands on their way without waiting for them to finish.
    const bool handsOver = m_Stats.triangles < m_HandOverAt && m_Stats.triangles + triangles >= m_HandOverAt;
    ++m_Stats.drawCalls;
    m_Stats.triangles += triangles;
    if (handsOver) {
        glFlush();
        ++m_Stats.handOvers;
    }
}

}  // namespace engine::gl

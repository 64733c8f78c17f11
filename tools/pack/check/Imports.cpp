#include "pack/check/Imports.h"

#include "pack/source/Yaml.h"

#include <fmt/format.h>
#include <stb_image.h>

#include <cstring>
#include <memory>

namespace pack {
namespace {

template <class T>
T Read(std::string_view bytes, size_t offset, const char* what)
{
    if (offset + sizeof(T) > bytes.size())
        throw std::runtime_error(fmt::format("the file is cut short, in its {}", what));
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// As engine/audio/Wave.cpp reads one: uncompressed, one or two channels, with its format and its data.
void CheckWav(std::string_view file)
{
    if (file.size() < 12 || !file.starts_with("RIFF") || file.substr(8, 4) != "WAVE")
        throw std::runtime_error("this is not a .wav file");
    bool hasFormat = false;
    bool hasData = false;
    for (size_t at = 12; at + 8 <= file.size();) {
        const std::string_view name = file.substr(at, 4);
        const auto declared = Read<uint32_t>(file, at + 4, "chunks");
        const std::string_view chunk = file.substr(at + 8, declared);
        if (name == "fmt ") {
            const auto encoding = Read<uint16_t>(chunk, 0, "format");
            const auto kind = encoding == 0xfffe ? Read<uint16_t>(chunk, 24, "format") : encoding;
            const auto channels = Read<uint16_t>(chunk, 2, "format");
            const auto rate = Read<uint32_t>(chunk, 4, "format");
            const auto bits = Read<uint16_t>(chunk, 14, "format");
            const bool isKnown = kind == 3 ? bits == 32 : kind == 1 && bits >= 8 && bits <= 32 && bits % 8 == 0;
            if (!isKnown || channels < 1 || channels > 2 || rate == 0 || rate > 384000)
                throw std::runtime_error("a sound must be uncompressed, with one or two channels");
            hasFormat = true;
        } else if (name == "data") {
            if (chunk.size() < declared)
                throw std::runtime_error("the sound is cut short");
            hasData = true;
        }
        at += 8 + size_t(declared) + declared % 2;
    }
    if (!hasFormat || !hasData)
        throw std::runtime_error("the sound file lacks its format or its data");
}

void CheckPng(std::string_view file)
{
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &width, &height,
                              &channels, 4),
        &stbi_image_free);
    if (!pixels)
        throw std::runtime_error(fmt::format("this picture cannot be read: {}", stbi_failure_reason()));
}

// A binary glTF: its header, its JSON and its binary chunk, and the buffer views within it.
void CheckGlb(std::string_view file, const std::string& name)
{
    if (file.size() < 12 || !file.starts_with("glTF"))
        throw std::runtime_error("this is not a binary glTF file");
    if (Read<uint32_t>(file, 4, "header") != 2)
        throw std::runtime_error("only version 2 of glTF is read");
    if (Read<uint32_t>(file, 8, "header") != file.size())
        throw std::runtime_error(fmt::format("the header says {} bytes, but the file has {}",
                                             Read<uint32_t>(file, 8, "header"), file.size()));
    std::string_view json, binary;
    for (size_t at = 12; at < file.size();) {
        const auto length = Read<uint32_t>(file, at, "chunks");
        const auto type = Read<uint32_t>(file, at + 4, "chunks");
        if (at + 8 + length > file.size())
            throw std::runtime_error("a chunk runs past the end of the file");
        (type == 0x4E4F534A ? json : binary) = file.substr(at + 8, length);
        at += 8 + size_t(length);
    }
    if (json.empty())
        throw std::runtime_error("the file has no JSON chunk");
    Node document;
    try {
        document = ParseYaml(std::string(json), name);
    } catch (const std::exception& error) {
        // The place in the JSON chunk means nothing to an author; the file is named by the refusal.
        const std::string_view said = error.what();
        const size_t mark = said.find(": error: ");
        throw std::runtime_error("its JSON cannot be read: " +
                                 std::string(mark == said.npos ? said : said.substr(mark + 9)));
    }
    for (const Node& view : document["bufferViews"].Items()) {
        const double end = view["byteOffset"].FloatOr(0) + view["byteLength"].FloatOr(0);
        if (view["buffer"].FloatOr(0) == 0 && end > double(binary.size()))
            throw std::runtime_error("a buffer view runs past the end of the binary chunk");
    }
}

}  // namespace

void CheckImported(const Job& job, const std::string& bytes)
{
    const std::string& source = job.Source();
    try {
        if (source.ends_with(".wav"))
            CheckWav(bytes);
        else if (source.ends_with(".png"))
            CheckPng(bytes);
        else if (source.ends_with(".glb"))
            CheckGlb(bytes, job.SourceFile().string());
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        throw SourceError(job.Where(), error.what());
    }
}

}  // namespace pack

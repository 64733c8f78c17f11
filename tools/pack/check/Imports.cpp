#include "pack/check/Imports.h"

#include "pack/check/Texts.h"
#include "pack/source/Yaml.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>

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

// As engine/audio/Wave.cpp reads one: uncompressed, one or two channels, with its format and its data. The game's
// sounds are 16-bit (docs/sounds.md): one of fewer bits would play with a hiss, and one of more would ship bigger
// than the game plays it.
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
            if (kind != 1 || bits != 16)
                throw std::runtime_error(
                    fmt::format("this sound is {}-bit{} at {} Hz, but the game's sounds are 16-bit: "
                                "export it again as 16-bit PCM",
                                bits, kind == 3 ? " floating point" : "", rate));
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

struct Signature {
    std::string_view m_Start;
    std::string_view m_Kind;
};

constexpr Signature kPictureKinds[] = {
    {"\xFF\xD8\xFF", "a JPEG picture"}, {"GIF8", "a GIF picture"},   {"BM", "a BMP picture"},
    {"<svg", "an SVG drawing"},         {"<?xml", "an SVG drawing"},
};

// Its signature, then chunks of a length, a type, the data and a check sum, to the one that ends it. The game reads the
// picture with stb_image, which takes other kinds too; the name says PNG, so another kind is refused by name.
void CheckPngChunks(std::string_view file)
{
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
    if (!file.starts_with(kSignature)) {
        for (const auto& [start, kind] : kPictureKinds) {
            if (file.starts_with(start))
                throw std::runtime_error(fmt::format("this is {} with the name of a PNG: save it as a PNG", kind));
        }
        throw std::runtime_error("this is not a PNG file");
    }
    for (size_t at = kSignature.size();;) {
        if (at + 12 > file.size())
            throw std::runtime_error(fmt::format(
                "the picture is cut short: its file ends at {} bytes, within its data: save it again", file.size()));
        const uint32_t length = __builtin_bswap32(Read<uint32_t>(file, at, "chunks"));
        const std::string_view type = file.substr(at + 4, 4);
        if (length > file.size() - at - 12)
            throw std::runtime_error(fmt::format("the picture is cut short: its file ends at {} bytes, within its "
                                                 "'{}' chunk: save it again",
                                                 file.size(), type));
        if (type == "IEND")
            return;
        at += 12 + size_t(length);
    }
}

void CheckPng(std::string_view file)
{
    CheckPngChunks(file);
    int width = 0, height = 0, channels = 0;
    const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), int(file.size()), &width, &height,
                              &channels, 4),
        &stbi_image_free);
    if (!pixels)
        throw std::runtime_error(fmt::format("this picture cannot be read: {}", stbi_failure_reason()));
}

int LineAt(std::string_view text, size_t at)
{
    return 1 + int(std::count(text.begin(), text.begin() + long(std::min(at, text.size())), '\n'));
}

// A .json, or a .txt that holds JSON (as the detector's rules do), as the game parses it: strictly. A comma left out at
// the end of a line is found only at the next, so that is told as what it most likely is.
void CheckJson(std::string_view file, bool isText, const std::string& name)
{
    const size_t first = file.find_first_not_of(" \t\r\n");
    if (isText && (first == file.npos || (file[first] != '{' && file[first] != '[')))
        return;
    try {
        [[maybe_unused]] const nlohmann::json parsed = nlohmann::json::parse(file);
    } catch (const nlohmann::json::parse_error& error) {
        const size_t at = error.byte > 0 ? error.byte - 1 : 0;
        std::string said = error.what();
        said.erase(0, std::min(said.find(": "), said.size() - 2) + 2);
        const size_t before = file.find_last_not_of(" \t\r\n", at > 0 ? at - 1 : 0);
        const bool wantsComma = said.find("expected ']'") != said.npos || said.find("expected '}'") != said.npos;
        if (wantsComma && before != file.npos && before < at && LineAt(file, before) < LineAt(file, at) &&
            std::string_view(",[{:").find(file[before]) == std::string_view::npos)
            throw SourceError(Place::In(name, LineAt(file, before)),
                              "this JSON wants a comma at the end of this line, before what follows");
        throw SourceError(Place::In(name, LineAt(file, at)), "this JSON cannot be read: " + said);
    }
}

// A .txt is read as text (a list of words, the detector's rules): UTF-8, with no control character but tabs and line
// ends, so that a binary file saved under the name is told at the first byte that no text has.
void CheckText(std::string_view file, const std::string& name)
{
    const auto isControl = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7f;
    };
    const size_t at = size_t(std::ranges::find_if(file, isControl) - file.begin());
    RequireUtf8(file.substr(0, at), name);
    if (at == file.size())
        return;
    const size_t lineStart = file.rfind('\n', at) == file.npos ? 0 : file.rfind('\n', at) + 1;
    throw SourceError(Place::In(name, LineAt(file, at)),
                      fmt::format("this line holds the control byte {:#04x} at column {}, which no text has: a .txt "
                                  "file is UTF-8 text, so this one is binary or damaged",
                                  static_cast<unsigned char>(file[at]), at - lineStart + 1));
}

// A whole number of a glTF's JSON that is 0 or more, or nothing where it is left out or is none.
std::optional<size_t> Count(const Node& value)
{
    constexpr double kMost = 9007199254740992;  // beyond it a double holds no longer every whole number
    if (!value.IsNumber() || value.Number() < 0 || value.Number() > kMost ||
        value.Number() != std::floor(value.Number()))
        return std::nullopt;
    return size_t(value.Number());
}

// The bytes of an accessor in the binary chunk, where it lies whole in a view of it; else nothing, which the checks of
// the views have told or which lies in a file of its own.
std::optional<std::string_view> AccessorBytes(const Node& document, const Node& accessor, size_t itemSize,
                                              std::string_view binary)
{
    const std::optional<size_t> viewAt = Count(accessor["bufferView"]);
    const std::optional<size_t> count = Count(accessor["count"]);
    if (!viewAt || !count || *viewAt >= document["bufferViews"].Items().size())
        return std::nullopt;
    const Node& view = document["bufferViews"].Items()[*viewAt];
    if (Count(view["buffer"]).value_or(0) != 0)
        return std::nullopt;
    const size_t start = Count(view["byteOffset"]).value_or(0) + Count(accessor["byteOffset"]).value_or(0);
    const size_t length = *count * itemSize;
    if (start > binary.size() || length > binary.size() - start ||
        start + length > Count(view["byteOffset"]).value_or(0) + Count(view["byteLength"]).value_or(0))
        throw std::runtime_error("an accessor runs past the end of its buffer view");
    return binary.substr(start, length);
}

// The bytes of an index of a glTF's component type, or 0 for a type that indices cannot have.
size_t IndexSize(double componentType)
{
    return componentType == 5121 ? 1 : componentType == 5123 ? 2 : componentType == 5125 ? 4 : 0;
}

// Each triangle's corners are vertices of its own primitive, as the game reads them: a stray index would fail the
// model's loading in the game.
void CheckGlbIndices(const Node& document, std::string_view binary)
{
    const std::span<const Node> accessors = document["accessors"].Items();
    const auto accessor = [&](const Node& at) -> const Node* {
        const std::optional<size_t> index = Count(at);
        return index && *index < accessors.size() ? &accessors[*index] : nullptr;
    };
    const std::span<const Node> meshes = document["meshes"].Items();
    for (size_t m = 0; m < meshes.size(); ++m) {
        const std::string mesh = meshes[m]["name"].IsScalar() ? meshes[m]["name"].Text() : fmt::format("{}", m);
        for (const Node& primitive : meshes[m]["primitives"].Items()) {
            const Node* indices = accessor(primitive["indices"]);
            const Node* positions = accessor(primitive["attributes"]["POSITION"]);
            if (!indices || !positions || !Count((*positions)["count"]))
                continue;
            const size_t vertices = *Count((*positions)["count"]);
            const size_t size = IndexSize((*indices)["componentType"].FloatOr(0));
            if (size == 0)
                throw std::runtime_error(fmt::format("the mesh '{}' has indices of a kind that glTF does not allow: "
                                                     "they are unsigned bytes, shorts or ints",
                                                     mesh));
            const std::optional<std::string_view> bytes = AccessorBytes(document, *indices, size, binary);
            for (size_t i = 0; bytes && i < bytes->size() / size; ++i) {
                uint32_t index = 0;
                std::memcpy(&index, bytes->data() + i * size, size);
                if (index >= vertices)
                    throw std::runtime_error(fmt::format(
                        "a triangle has a vertex that the mesh lacks: index {} of the mesh '{}' is {}, but it has {} "
                        "vertices: export the model again",
                        i, mesh, index, vertices));
            }
        }
    }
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
    CheckGlbIndices(document, binary);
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
        else if (source.ends_with(".json"))
            CheckJson(bytes, false, job.SourceFile().string());
        if (source.ends_with(".txt")) {
            CheckText(bytes, job.SourceFile().string());
            CheckJson(bytes, true, job.SourceFile().string());
        }
    } catch (const SourceError&) {
        throw;
    } catch (const std::exception& error) {
        throw SourceError(job.Where(), error.what());
    }
}

}  // namespace pack

/*
 * Changes the case of texts, reads text files and resources, applies XOR keys, makes MD5 digests
 * and passes a few requests on to the platform. The case functions work on whole UTF-8 characters
 * through TakeCharacter, and the longer ones rely on CapitalizeFirst for each word or sentence.
 * File access goes through the host's Files. A file that cannot be read gives an empty text, false
 * or an exception, depending on the function.
 */
#include "base/utils/QWUtils.h"

#include "base/text/Md5.h"
#include "engine/assets/Resources.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Files.h"
#include "engine/net/UrlEscaping.h"
#include "engine/render/Quality.h"

namespace grumm::QWUtils {

namespace {

// Takes the first character, of however many bytes, off a text that is not empty.
std::string_view TakeCharacter(std::string_view& text)
{
    std::size_t length = 0;
    DecodeUtf8(text, length);
    // The shortened view is worked out before the exchange, which then hands back the old one to
    // cut the character from.
    return std::exchange(text, text.substr(length)).substr(0, length);
}

}  // namespace

std::string CamelCaseSplitToString(std::string_view camelCase)
{
    std::string words;
    while (!camelCase.empty()) {
        const std::string_view character = TakeCharacter(camelCase);
        // Whatever equals its own upper case starts a new word, digits included: "fooBar2" becomes
        // "foo Bar 2".
        if (!words.empty() && character == ToUpper(character))
            words += ' ';
        words += character;
    }
    return words;
}

std::string CapitalizeText(std::string_view text)
{
    // Everything is lowered first, so "hELLO. wORLD" becomes "Hello. World" and capitals inside a
    // sentence are lost.
    std::vector<std::string> sentences = Split(ToLower(TrimmedView(text)), '.');
    for (std::string& sentence : sentences) {
        // A sentence that is empty or all spaces has no such position, and the cap at its size
        // keeps substr from throwing.
        const std::size_t start = std::min(sentence.find_first_not_of(' '), sentence.size());
        sentence = sentence.substr(0, start) + CapitalizeFirst(sentence.substr(start));
    }
    return Join(sentences, ".");
}

std::string CapitalizeFirst(std::string_view word)
{
    // TakeCharacter needs at least one character.
    if (word.empty())
        return {};
    const std::string_view first = TakeCharacter(word);
    return ToUpper(first).append(word);
}

// Only the first letter of a word changes; the others keep their case.
std::string CapitalizeNames(std::string_view names)
{
    std::vector<std::string> words = Split(TrimStart(names, " "), ' ');
    std::ranges::transform(words, words.begin(), CapitalizeFirst);
    return Join(words, " ");
}

std::string ReadTextFile(const std::string& filename)
{
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::optional<std::string> text = Host::Get<Files>().Read(filename);
    if (!text) {
        // An empty file gives an empty text as well, so only this line tells the two cases apart.
        Log::Info("Filed to load file, unable to locate file: " + filename);
        return {};
    }
    return text->starts_with(kByteOrderMark) ? text->substr(kByteOrderMark.size()) : *text;
}

std::optional<std::string> LoadStringFromResource(std::string_view resourcePath)
{
    const Ref<TextAsset> asset = Resources::Load<TextAsset>(resourcePath);
    if (!asset)
        return std::nullopt;
    // The text is taken before the asset may be destroyed. That happens only if this function is
    // the sole holder, so nobody else loses it.
    std::string text = asset->Text();
    if (asset->HolderCount() == 1)
        DestroyNow(asset);
    return text;
}

// Only the low 16 bits of the key count. The same key applied again restores the text.
std::u16string XORString(std::u16string text, int xorKey)
{
    for (char16_t& character : text)
        character ^= static_cast<char16_t>(xorKey);
    return text;
}

// Only the low 8 bits of the key count, so 257 acts like 1.
std::string XORBytes(std::string bytes, int xorKey)
{
    for (char& byte : bytes)
        byte ^= static_cast<char>(xorKey);
    return bytes;
}

bool XORFile(const std::string& filename, int xorKey)
{
    return XORFile(filename, filename, xorKey);
}

bool XORFile(const std::string& fromFilename, const std::string& toFilename, int xorKey)
{
    Files& files = Host::Get<Files>();
    std::optional<std::string> bytes = files.Read(fromFilename);
    // If the read fails nothing is written, and the target file stays as it was.
    return bytes && files.Write(toFilename, XORBytes(*std::move(bytes), xorKey));
}

std::string HashString(std::string_view original)
{
    std::string ascii;
    // Each character outside ASCII counts as one question mark, however many bytes it has.
    for (const char32_t character : DecodeUtf8(original))
        ascii += character < 0x80 ? static_cast<char>(character) : '?';
    return ToUpper(Md5Hex(ascii));
}

std::string GenerateChecksum(const std::string& filepath)
{
    Log::Info("Generating Checksum for file: " + filepath);
    const std::optional<std::string> bytes = Host::Get<Files>().Read(filepath);
    if (!bytes)
        throw std::runtime_error("Cannot read " + filepath);
    return Md5Hex(*bytes);
}

std::string GetLanguageCode()
{
    return DeviceInfo::Current().locale;
}

void OpenAppStore(std::string_view storeAddress, std::string_view appId)
{
    Application::OpenUrl(
        Format("{0}/WebObjects/MZStore.woa/wa/viewSoftware?id={1}&mt=8", storeAddress, EscapeUrl(appId)));
}

void SetQualityLevelByName(std::string_view qualityLevelName)
{
    const std::span<const std::string_view> names = Quality::Names();
    const auto found =
        std::ranges::find_if(names, [&](std::string_view name) { return EqualsIgnoreCase(name, qualityLevelName); });
    // The position among the names is the level's number. An unknown name leaves the level alone.
    if (found != names.end())
        Quality::SetLevel(static_cast<int>(found - names.begin()));
}

}  // namespace grumm::QWUtils

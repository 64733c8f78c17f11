/*
 * Reads a manifest's JSON into lists and answers look-ups by bundle name. The constructor throws
 * on a missing key, while a text that does not convert becomes empty. Look-ups go through
 * FindEntry and give a neutral answer for a bundle that is not listed.
 */
#include "bundles/manager/QuillManifest.h"

#include "base/json/JSONPresentationFormatter.h"
#include "base/json/JsonConversions.h"
#include "engine/core/Find.h"
#include "engine/core/Host.h"
#include "engine/device/Files.h"

namespace grumm {

namespace {

constexpr size_t kHashDigits = 32;

// The result refers into the given object, so it must not outlive the document.
const Json& Required(const Json& object, std::string_view key)
{
    if (const Json* value = object.Find(key))
        return *value;
    throw std::runtime_error(Format("the key \"{0}\" is missing", key));
}

std::string TextAt(const Json& object, std::string_view key)
{
    return JsonAs<std::string>(Required(object, key)).value_or("");
}

std::vector<std::string> TextsAt(const Json& object, std::string_view key)
{
    std::vector<std::string> texts;
    // An element that does not convert keeps its place as an empty text.
    for (const Json& element : Required(object, key).AsArray())
        texts.push_back(ArrayUtils::ConvertElement<std::string>(element).value_or(""));
    return texts;
}

template <class Entries>
auto* FindEntry(Entries& entries, std::string_view name)
{
    const auto named = [&](const auto& entry) { return EqualsIgnoreCase(entry.BundleName, name); };
    // TextAt can leave an entry with an empty name; this test keeps an empty query from matching
    // it.
    return name.empty() ? nullptr : FindIfOrNull(entries, named);
}

}  // namespace

DESCRIBE(QuillManifest::BundleDependency)
{
    FIELD(BundleName);
    FIELD(Dependencies);
}
DESCRIBE(QuillManifest::BundleHash)
{
    FIELD(BundleName);
    FIELD(Hash);
}
DESCRIBE(QuillManifest)
{
    FIELD(BundlesWithVariants);
    FIELD(BundleDependencies);
    FIELD(BundleHashes);
}

QuillManifest::QuillManifest(std::string_view json)
{
    const std::optional<Json> document = Json::Parse(json);
    if (!document || !document->IsObject())
        throw std::runtime_error("the text is not a JSON object");
    BundlesWithVariants = TextsAt(*document, "BundlesWithVariants");
    // Each entry must have both keys. A throw here leaves no half-filled manifest, because the
    // constructor itself fails.
    for (const Json& entry : Required(*document, "BundleDependencies").AsArray())
        BundleDependencies.push_back({TextAt(entry, "BundleName"), TextsAt(entry, "Dependencies")});
    for (const Json& entry : Required(*document, "BundleHashes").AsArray())
        BundleHashes.push_back({TextAt(entry, "BundleName"), TextAt(entry, "Hash")});
}

std::string QuillManifest::GetAssetBundleHash(std::string_view bundleName) const
{
    const BundleHash* entry = FindEntry(BundleHashes, bundleName);
    const std::string hash = entry ? ToLower(entry->Hash) : "";
    // An unlisted bundle arrives here with an empty hash and fails the length test, as a malformed
    // one does: "AB12" becomes "ab12", 4 digits instead of 32, and gives zeros.
    const bool isProper = hash.size() == kHashDigits && hash.find_first_not_of("0123456789abcdef") == hash.npos;
    return isProper ? hash : std::string(kHashDigits, '0');
}

std::span<std::string> QuillManifest::GetAllDependencies(std::string_view bundleName)
{
    BundleDependency* entry = FindEntry(BundleDependencies, bundleName);
    // The span views the entry's own vector: writing through it changes the manifest, and Reset
    // leaves it dangling.
    return entry ? entry->Dependencies : std::span<std::string>();
}

bool QuillManifest::SaveQuillManifest(const std::string& outputPath) const
{
    return Host::Get<Files>().Write(outputPath, JSONPresentationFormatter::Format(InspectField(*this).Dump()));
}

}  // namespace grumm

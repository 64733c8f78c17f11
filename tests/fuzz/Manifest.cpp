#include "Fuzzer.h"
#include "base/json/JSONPresentationFormatter.h"
#include "bundles/manager/QuillManifest.h"

// The server's manifest of bundles, as the bundle manager takes it: the reader throws for what is no manifest, and the
// manager logs that. A manifest that was read answers the manager's questions about every bundle that it names, and
// kept as the manager saves it, reads back the same.

using grumm::QuillManifest;
using grumm::fuzz::Require;

namespace {

void Ask(QuillManifest& manifest, std::string_view name)
{
    const std::string hash = manifest.GetAssetBundleHash(name);
    Require(hash.size() == 32 && hash.find_first_not_of("0123456789abcdef") == std::string::npos,
            "a bundle's hash is not 32 hexadecimal digits");
    for (const std::string& dependency : manifest.GetAllDependencies(name))
        manifest.GetAssetBundleHash(dependency);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<QuillManifest> manifest;
    try {
        manifest.emplace(grumm::fuzz::AsText(data, size));
    } catch (const std::exception&) {
        return 0;
    }

    std::vector<std::string> names = manifest->BundlesWithVariants;
    for (const QuillManifest::BundleDependency& entry : manifest->BundleDependencies)
        names.push_back(entry.BundleName);
    for (const QuillManifest::BundleHash& entry : manifest->BundleHashes)
        names.push_back(entry.BundleName);
    for (const std::string& name : names)
        Ask(*manifest, name);
    Ask(*manifest, "");

    const std::string saved = grumm::JSONPresentationFormatter::Format(engine::InspectField(*manifest).Dump());
    const QuillManifest reloaded(saved);
    Require(engine::InspectField(reloaded) == engine::InspectField(*manifest),
            "a saved manifest reads back as another");
    return 0;
}

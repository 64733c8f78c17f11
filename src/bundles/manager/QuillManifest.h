#pragma once

#include "Prelude.h"

namespace grumm {

// What the server publishes about its bundles. Look-ups ignore case, and the first entry of a name holds.
struct QuillManifest {
    static constexpr std::string_view kFileName = "QuillManifest.manifest";
    // A manifest names each bundle once, in a few lines; the server's copy that takes longer gives way to the packaged
    // one.
    static constexpr size_t kMaxBytes = 256 << 10;
    static constexpr double kDeadlineSeconds = 8;

    struct BundleDependency {
        RECORD(BundleDependency);

        std::string BundleName;
        std::vector<std::string> Dependencies;
    };

    struct BundleHash {
        RECORD(BundleHash);

        std::string BundleName;
        std::string Hash;
    };

    RECORD(QuillManifest);

    QuillManifest() = default;
    // Throws when the text is no manifest.
    explicit QuillManifest(std::string_view json);

    // 32 hexadecimal digits in lower case: all zero for a bundle that is not listed with a proper hash.
    std::string GetAssetBundleHash(std::string_view bundleName) const;
    // The manifest's own list, or an empty one.
    std::span<std::string> GetAllDependencies(std::string_view bundleName);

    void Reset() { *this = {}; }
    bool SaveQuillManifest(const std::string& outputPath) const;

    std::vector<std::string> BundlesWithVariants;  // "name.variant"
    std::vector<BundleDependency> BundleDependencies;
    std::vector<BundleHash> BundleHashes;
};

}  // namespace grumm

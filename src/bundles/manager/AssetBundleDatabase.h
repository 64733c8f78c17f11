#pragma once

#include "Prelude.h"

namespace grumm {

// A module of the authoring tools that a bundle has switched on.
struct ModuleInfo {
    RECORD(ModuleInfo);

    std::string EditorTypeName;
    std::string Data;
};

using AssetBundleEvent = std::vector<BoundCall>;

// What is known of one bundle. The game reads only the name, the variant and IsLocal; the rest is for authoring tools.
struct AssetBundleInfo {
    RECORD(AssetBundleInfo);

    std::string FullName() const { return Variant.empty() ? Name : Name + "." + Variant; }
    const ModuleInfo* FindEnabledModuleInfo(std::string_view typeName) const;
    bool EnablesModule(std::string_view typeName) const { return FindEnabledModuleInfo(typeName) != nullptr; }
    void OnLoaded();

    std::string Name;
    std::string Variant;
    bool IsLocal = false;  // it ships with the game, and is read from there

    int AssetVersion = 0;
    AssetBundleEvent PreBuild;
    AssetBundleEvent PostBuild;
    std::vector<ModuleInfo> EnabledModuleInfo;
    std::vector<std::string> EnabledModules;  // the older form, converted when loaded
    bool consistent = false;
    bool addedInEditorWindow = false;
    std::vector<std::string> BundlePaths;
    std::vector<std::string> AssetPaths;
};

// The records of all bundles. The packer writes it. A look-up gives null when there is no such record.
class AssetBundleDatabase : public Asset {
    TYPE(AssetBundleDatabase, Asset);

public:
    const AssetBundleInfo* FindBundleInfoNameVariant(std::string_view name, std::string_view variant);
    const AssetBundleInfo* FindBundleInfoFullName(std::string_view fullName) const;
    // Happens by itself at the first look-up. A second record of one name and variant costs an error line.
    void ConstructBundleDictionary();

    std::vector<AssetBundleInfo> assetBundles;

private:
    using NameAndVariant = std::pair<std::string, std::string>;

    std::optional<std::map<NameAndVariant, size_t>> m_AssetBundlesByNameAndVariant;
};

namespace AssetBundleInterface {

// The manager's database. Without one it logs an error.
Ref<AssetBundleDatabase> AssetBundles();
// In any case of letters; what follows the last dot is the variant.
const AssetBundleInfo* GetAssetBundleInfoFromName(std::string_view fullName);

}  // namespace AssetBundleInterface

}  // namespace grumm

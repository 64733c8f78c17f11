/*
 * Finds the record of an asset bundle by its name and variant. AssetBundleInterface takes the
 * database from the manager, splits a full name and asks the database, which builds an index of
 * positions at the first such look-up. Pointers handed out lead into assetBundles, so they last
 * only until that list changes.
 */
#include "bundles/manager/AssetBundleDatabase.h"

#include "bundles/manager/AssetBundleManager.h"
#include "engine/core/Find.h"
#include "engine/core/Strings.h"

namespace grumm {

DESCRIBE(ModuleInfo)
{
    FIELD(EditorTypeName);
    FIELD(Data);
}

DESCRIBE(AssetBundleInfo)
{
    FIELD(Name);
    FIELD(Variant);
    FIELD(IsLocal);
    FIELD(AssetVersion);
    FIELD(PreBuild);
    FIELD(PostBuild);
    FIELD(EnabledModuleInfo);
    FIELD(EnabledModules);
    FIELD(consistent);
    FIELD(BundlePaths);
    FIELD(AssetPaths);
}

DESCRIBE(AssetBundleDatabase)
{
    FIELD(assetBundles);
}

const ModuleInfo* AssetBundleInfo::FindEnabledModuleInfo(std::string_view typeName) const
{
    return FindOrNull(EnabledModuleInfo, typeName, &ModuleInfo::EditorTypeName);
}

void AssetBundleInfo::OnLoaded()
{
    // An empty older list means that the record is already in the newer form, which must then be
    // kept.
    if (EnabledModules.empty())
        return;
    EnabledModuleInfo.clear();
    // The exchange empties the older list, so a second call does not convert again. The converted
    // modules have no Data.
    for (std::string& typeName : std::exchange(EnabledModules, {}))
        EnabledModuleInfo.push_back({.EditorTypeName = std::move(typeName)});
}

const AssetBundleInfo* AssetBundleDatabase::FindBundleInfoNameVariant(std::string_view name, std::string_view variant)
{
    // The index is built once. After a change to assetBundles, ConstructBundleDictionary has to be
    // called again.
    if (!m_AssetBundlesByNameAndVariant)
        ConstructBundleDictionary();
    const auto found = m_AssetBundlesByNameAndVariant->find(NameAndVariant(name, variant));
    return found == m_AssetBundlesByNameAndVariant->end() ? nullptr : &assetBundles.at(found->second);
}

const AssetBundleInfo* AssetBundleDatabase::FindBundleInfoFullName(std::string_view fullName) const
{
    // This compares the full name of one record after another and needs no index.
    return FindOrNull(assetBundles, fullName, &AssetBundleInfo::FullName);
}

void AssetBundleDatabase::ConstructBundleDictionary()
{
    auto& positions = m_AssetBundlesByNameAndVariant.emplace();
    for (size_t i = 0; i < assetBundles.size(); ++i) {
        const AssetBundleInfo& info = assetBundles[i];
        // The first record of a pair keeps its place in the index; a later one is only reported.
        if (!positions.emplace(NameAndVariant(info.Name, info.Variant), i).second)
            Log::Error(
                Format("Did not expect duplicate bundle info for Name:{0} and variant:{1}", info.Name, info.Variant));
    }
}

Ref<AssetBundleDatabase> AssetBundleInterface::AssetBundles()
{
    const Ref<AssetBundleDatabase>& database = AssetBundleManager::Instance()->AssetDatabase;
    if (!database)
        Log::Error("AssetDatabase is not assigned on AssetBundleManager object");
    return database;
}

const AssetBundleInfo* AssetBundleInterface::GetAssetBundleInfoFromName(std::string_view fullName)
{
    const Ref<AssetBundleDatabase> database = AssetBundles();
    const std::string name = ToLower(fullName);
    // "UI.Icons.HD" gives the name "ui.icons" and the variant "hd". Without a dot the whole text
    // is the name. Records are indexed as written, so only lower-case ones are found this way.
    const size_t dot = name.rfind('.');
    const std::string variant = dot == name.npos ? "" : name.substr(dot + 1);
    return database ? database->FindBundleInfoNameVariant(name.substr(0, dot), variant) : nullptr;
}

}  // namespace grumm

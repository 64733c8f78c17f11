/*
 * Lists the fields of each database record through DESCRIBE and FIELD, and reads the separate
 * bundle index from JSON. Records nest: the database holds the mesh, animation, texture and misc
 * tables, whose entries are records with lists of their own here. BundleIndex has no such list, as
 * its constructor picks the values out of the text by key.
 */
#include "bundles/separator/AssetSeparatorDatabase.h"

namespace grumm {

DESCRIBE(ResourceFile)
{
    FIELD(m_ResourcePath);
    FIELD(m_Flags);
}
DESCRIBE(AssetFile)
{
    FIELD(m_AssetPath);
    FIELD(m_Guid);
}
DESCRIBE(MeshComponent)
{
    // A position in MeshDatabase::m_MeshEntries, so the order of that list matters: a slot with 3
    // takes the fourth entry, and after a reordering it would take another mesh without an error.
    FIELD(m_MeshEntryIndex);
    FIELD(m_ComponentPath);
}
DESCRIBE(MeshSceneObject)
{
    FIELD(m_ResourcePath);
    FIELD(m_ProjectFile);
    FIELD(m_MeshFilterComponents);
    FIELD(m_SkinnedMeshComponents);
}
DESCRIBE(MeshEntry)
{
    FIELD(m_ReplacementMeshPath);
    FIELD(m_OriginalMeshComponentPath);
    FIELD(m_OriginalFbx);
    FIELD(m_MeshLayerName);
}
DESCRIBE(MeshDatabase)
{
    FIELD(m_MeshSceneObjectsList);
    FIELD(m_MeshEntries);
}
DESCRIBE(AnimationComponentEntry)
{
    FIELD(m_ComponentPath);
    // Both index fields count into AnimationDatabase::m_AnimEntries; kNoClip here means that the
    // player's default clip is left alone.
    FIELD(m_RootAnimClipIndex);
    FIELD(m_AnimClipIndices);
}
DESCRIBE(AnimationTemplateEntry)
{
    FIELD(m_ResourcePath);
    FIELD(m_ProjectFile);
    FIELD(m_Components);
}
DESCRIBE(AnimationClipEntry)
{
    FIELD(m_ReplacementClipPath);
    FIELD(m_ClipName);
    FIELD(m_OriginalAnimFile);
    FIELD(m_IsOriginalFBX);
    FIELD(m_AnimationComponentPath);
}
DESCRIBE(AnimationDatabase)
{
    FIELD(m_AnimSceneObjectList);
    FIELD(m_AnimEntries);
}
DESCRIBE(TextureEntry)
{
    FIELD(m_Name);
    FIELD(m_IsInResourcesFolder);
    FIELD(m_OriginalTexture);
    FIELD(m_ReplacementResourcePath);
}
DESCRIBE(TextureDatabase)
{
    FIELD(m_Textures);
}
DESCRIBE(MiscFileEntry)
{
    FIELD(m_Name);
    FIELD(m_OriginalFile);
    FIELD(m_ReplacementResourcePath);
    FIELD(m_FileType);
}
DESCRIBE(MiscFileDatabase)
{
    FIELD(m_Files);
}
DESCRIBE(AssetSeparatorDatabase)
{
    FIELD(m_DatabaseBundleName);
    FIELD(m_BundleIndexPath);
    FIELD(m_ResourceFiles);
    FIELD(m_BundledAssetList);
    FIELD(m_MeshDatabase);
    FIELD(m_AnimDatabase);
    FIELD(m_TextureDatabase);
    FIELD(m_MiscFileDatabase);
}
DESCRIBE(DatabaseTempoaryHandle)
{
    FIELD(Database);
}

// Expects an object whose "m_AssetList" holds entries with "m_ResourcePath" and "m_BundlePath";
// the first becomes the key and the second the value.
BundleIndex::BundleIndex(std::string_view json)
{
    const std::optional<Json> index = Json::Parse(json);
    if (!index || !index->IsObject())
        throw ContentError("[AssetSeparator] The bundle index is not a JSON object");
    const Json& entries = (*index)["m_AssetList"];
    for (size_t i = 0; i < entries.Size(); ++i) {
        const std::string& path = entries[i]["m_ResourcePath"].AsString();
        // A map would quietly drop the second entry of a path, so the result of emplace is
        // checked.
        if (!ResourceBundlePathMap.emplace(path, entries[i]["m_BundlePath"].AsString()).second)
            throw ContentError(Format("[AssetSeparator] The bundle index lists {0} twice", path));
    }
}

}  // namespace grumm

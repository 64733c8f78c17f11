#pragma once

#include "Prelude.h"

// What the packer took out of a bundled theme, and where it goes back. A resource path starts from the theme's folder
// and has no extension. A component path leads from a template's top object to a child: "Wheels/Axle#2", or "" for the
// top itself. What the game does not read is there for tools.
namespace grumm {

struct ResourceFile {
    RECORD(ResourceFile);
    // A template, which is copied and recombined; and a file that was left whole.
    FLAGS(eFlags, IsSceneObject = 1, SeparatorExcluded = 2);

    bool HasFlags(eFlags flags) const { return HasAny(m_Flags, flags); }
    void SetFlags(eFlags flags) { m_Flags |= flags; }
    void ClearFlags(eFlags flags) { m_Flags &= ~flags; }

    std::string m_ResourcePath;
    eFlags m_Flags{};
};

struct AssetFile {
    RECORD(AssetFile);

    std::string m_AssetPath;
    std::string m_Guid;
};

struct MeshComponent {
    RECORD(MeshComponent);

    int m_MeshEntryIndex = 0;
    std::string m_ComponentPath;
};

// The mesh slots of one template.
struct MeshSceneObject {
    RECORD(MeshSceneObject);

    std::string m_ResourcePath;
    AssetFile m_ProjectFile;
    std::vector<MeshComponent> m_MeshFilterComponents;
    std::vector<MeshComponent> m_SkinnedMeshComponents;
};

struct MeshEntry {
    RECORD(MeshEntry);

    std::string m_ReplacementMeshPath;
    std::string m_OriginalMeshComponentPath;
    AssetFile m_OriginalFbx;
    std::string m_MeshLayerName;
};

struct MeshDatabase {
    RECORD(MeshDatabase);

    std::vector<MeshSceneObject> m_MeshSceneObjectsList;
    std::vector<MeshEntry> m_MeshEntries;
};

struct AnimationComponentEntry {
    RECORD(AnimationComponentEntry);
    static constexpr int kNoClip = -1;

    std::string m_ComponentPath;
    int m_RootAnimClipIndex = kNoClip;
    std::vector<int> m_AnimClipIndices;
};

// The animation players of one template.
struct AnimationTemplateEntry {
    RECORD(AnimationTemplateEntry);

    std::string m_ResourcePath;
    AssetFile m_ProjectFile;
    std::vector<AnimationComponentEntry> m_Components;
};

struct AnimationClipEntry {
    RECORD(AnimationClipEntry);

    std::string m_ReplacementClipPath;
    std::string m_ClipName;
    AssetFile m_OriginalAnimFile;
    bool m_IsOriginalFBX = false;
    std::string m_AnimationComponentPath;
};

struct AnimationDatabase {
    RECORD(AnimationDatabase);

    std::vector<AnimationTemplateEntry> m_AnimSceneObjectList;
    std::vector<AnimationClipEntry> m_AnimEntries;
};

struct TextureEntry {
    RECORD(TextureEntry);

    std::string m_Name;
    bool m_IsInResourcesFolder = false;
    AssetFile m_OriginalTexture;
    std::string m_ReplacementResourcePath;
};

struct TextureDatabase {
    RECORD(TextureDatabase);

    std::vector<TextureEntry> m_Textures;
};

ENUM(MiscFileType, Texture, AudioClip);

struct MiscFileEntry {
    RECORD(MiscFileEntry);

    std::string m_Name;
    AssetFile m_OriginalFile;
    std::string m_ReplacementResourcePath;
    MiscFileType m_FileType = MiscFileType::Texture;
};

struct MiscFileDatabase {
    RECORD(MiscFileDatabase);

    std::vector<MiscFileEntry> m_Files;
};

class AssetSeparatorDatabase : public Asset {
    TYPE(AssetSeparatorDatabase, Asset);

public:
    static constexpr std::string_view kAssetSeparatorDatabaseName = "AssetSeparatorDatabase.asset";

    std::string m_DatabaseBundleName;
    std::string m_BundleIndexPath;
    std::vector<ResourceFile> m_ResourceFiles;
    std::vector<std::string> m_BundledAssetList;  // loaded from the last to the first
    MeshDatabase m_MeshDatabase;
    AnimationDatabase m_AnimDatabase;
    TextureDatabase m_TextureDatabase;
    MiscFileDatabase m_MiscFileDatabase;
};

// Keeps a database from being released.
class DatabaseTempoaryHandle : public Component {
    TYPE(DatabaseTempoaryHandle, Component);

public:
    Ref<AssetSeparatorDatabase> Database;
};

// Where in a theme's bundle each of its heavy assets lies.
struct BundleIndex {
    static constexpr std::string_view kBundleIndexName = "AssetSeparatorBundleIndex.txt";

    // Throws when the text is no index, or has a resource path twice.
    explicit BundleIndex(std::string_view json);

    std::map<std::string, std::string> ResourceBundlePathMap;
};

}  // namespace grumm

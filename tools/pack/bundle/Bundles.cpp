/*
 * Builds the outputs that depend on whole folders, and hands them to the job through Emit. Each
 * theme gets an index of its files. If the layout calls for a manifest, the inputs are read into
 * memory once, each bundled folder is turned into an archive, and the tables that list the
 * archives are written last, from what the loop gathered.
 */
#include "pack/bundle/Bundles.h"

#include "pack/bundle/PackedModel.h"
#include "pack/bundle/Split.h"
#include "pack/bundle/Zip.h"

#include <fmt/format.h>

namespace pack {
namespace {

constexpr int kIndexVersion = 1;

using Packed = std::map<std::string, Path>;

// The hash covers the theme's name and its list of files, not their contents, so it changes when a
// file is added, removed or renamed. For "Dark/a.json" and "Dark/b/c.png" the list is "a.json" and
// "b/c.png", and the count is 2.
std::string ThemeIndex(const Layout::Folder& theme, const Packed& packed)
{
    std::string lines;
    for (const auto& [output, file] : packed) {
        if (IsBelow(output, theme.m_Path))
            lines += output.substr(theme.m_Path.size() + 1) + '\n';
    }
    return fmt::format("{}\n{}\n{}\n{}", kIndexVersion, HashOf({{theme.m_Path, lines}}),
                       std::ranges::count(lines, '\n'), lines);
}

// The parts, and whatever else may refer to one.
FileSet ReadInputs(Job& job, const Layout& layout, const Packed& packed)
{
    FileSet files;
    for (const auto& [output, file] : packed) {
        if (layout.IsPart(output) || output.ends_with(".json") || output.ends_with(".glb"))
            files[output] = job.Read(file, job.Where());
    }
    return files;
}

// Returns the archive's files, named from the folder: "Bundles/trees/a.glb" becomes "a.glb". For a
// theme it also emits the light half into the theme's own folder, and only the heavy half goes
// into the archive.
FileSet FilesOfBundle(Job& job, const Layout::Folder& folder, const FileSet& inputs)
{
    if (folder.m_IsTheme) {
        const SplitTheme theme = Split(folder, inputs);
        for (const auto& [name, bytes] : theme.m_Light)
            job.Emit(folder.m_Path + "/" + name, bytes);
        return theme.m_Heavy;
    }
    FileSet files;
    for (const auto& [output, bytes] : inputs) {
        if (IsBelow(output, folder.m_Path))
            files[output.substr(folder.m_Path.size() + 1)] = bytes;
    }
    return files;
}

void EmitBundles(Job& job, const Layout& layout, const FileSet& inputs)
{
    // An explicit array, because a default JSON value is null and a list without entries would be
    // written as null instead of [].
    const JsonValue none = JsonValue::array();
    JsonValue hashes = none;
    JsonValue records = none;
    JsonValue themes = none;
    for (const Layout::Folder& folder : layout.m_Folders) {
        // A theme without a bundle ships whole; its index is all that it needs from here.
        if (folder.m_Bundle.empty())
            continue;
        const FileSet files = FilesOfBundle(job, folder, inputs);
        job.Emit("AssetBundles/" + folder.m_Bundle, EncodeZip(files));
        hashes.push_back({{"BundleName", folder.m_Bundle}, {"Hash", HashOf(files)}});
        records.push_back({{"Name", folder.m_Bundle}, {"IsLocal", folder.m_IsLocal}});
        if (folder.m_IsTheme)
            themes.push_back({{"themeName", folder.m_Path}, {"assetBundleName", folder.m_Bundle}});
    }

    const auto emit = [&](const std::string& name, const JsonValue& document) {
        job.Emit("AssetBundles/" + name, document.dump(1, '\t'));
    };
    emit("QuillManifest.manifest",
         {{"BundlesWithVariants", none}, {"BundleDependencies", none}, {"BundleHashes", hashes}});
    emit("AssetBundleDatabase.json", {{"type", "AssetBundleDatabase"}, {"assetBundles", records}});
    emit("ThemeAssetBundleData.json", {{"components", {{"ThemeAssetBundleData", {{"themeBundleData", themes}}}}}});
    job.Refer("made template", "AssetBundles/ThemeAssetBundleData", job.Where());
}

}  // namespace

void AssembleBundles(Job& job, const Layout& layout, const Packed& packed)
{
    for (const Layout::Folder& folder : layout.m_Folders) {
        if (folder.m_IsTheme)
            job.Emit(folder.m_Path + "/ResManThemeIndex.txt", ThemeIndex(folder, packed));
    }
    if (layout.m_HasManifest)
        EmitBundles(job, layout, ReadInputs(job, layout, packed));
}

}  // namespace pack

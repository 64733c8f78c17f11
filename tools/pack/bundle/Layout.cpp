/*
 * Finds out which folders of the content are themes and which are bundles. Read goes through the
 * top folders first and takes those with a theme marker, then takes each folder below the bundles
 * folder, marker or not. Both kinds pass through AddFolder, which checks names against the folders
 * added so far, so a bundle folder cannot share its name with a theme's bundle.
 */
#include "pack/bundle/Layout.h"

#include "pack/source/Document.h"

#include <algorithm>
#include <set>

namespace pack {
namespace {

namespace fs = std::filesystem;

constexpr const char* kThemeMarker = "/Theme.index.yaml";
constexpr const char* kBundleMarker = "/Bundle.index.yaml";

std::set<std::string> FoldersIn(const Path& parent)
{
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(parent)) {
        const std::string name = entry.path().filename();
        if (entry.is_directory() && !name.starts_with('_') && !name.starts_with('.'))
            names.insert(name);
    }
    return names;
}

Node ReadMarker(const std::vector<Path>& roots, const std::string& source, std::string_view keys)
{
    Job job(roots, source);
    // A bundle's marker may be absent. The null node still carries the folder as its place, so
    // that AddFolder can tell a bad name with it.
    if (!exists(job.SourceFile()))
        return Node(Node::Kind::Null, Place::In(job.SourceFile().parent_path()));
    const Node marker = LoadDocuments(job, source).at(0).m_Body;
    marker.AllowOnly(keys);
    return marker;
}

void AddFolder(Layout& layout, Layout::Folder folder, const Node& marker)
{
    const std::string& bundle = folder.m_Bundle;
    if (bundle.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_-") != bundle.npos)
        marker.Fail("a bundle's name has only lower-case letters, digits, '_' and '-'");
    if (!bundle.empty() && std::ranges::count(layout.m_Folders, bundle, &Layout::Folder::m_Bundle) > 0)
        marker.Fail("there is another bundle named " + bundle);
    if (folder.m_IsTheme && folder.m_Path.find('.') != std::string::npos)
        marker.Fail("a theme's name has no dot");
    folder.m_IsLocal = marker["local"].BoolOr(true);
    // `bundle` refers into `folder`, so it has to be read before the move below.
    layout.m_HasManifest |= !bundle.empty();
    layout.m_Folders.push_back(std::move(folder));
}

}  // namespace

Layout Layout::Read(const std::vector<Path>& roots)
{
    const Path& content = roots.front();
    Layout layout;
    for (const std::string& name : FoldersIn(content)) {
        if (!exists(content / (name + kThemeMarker)))
            continue;
        const Node marker = ReadMarker(roots, name + kThemeMarker, "bundle local");
        AddFolder(layout, {name, true, marker["bundle"].TextOr("")}, marker);
    }
    if (!is_directory(content / kBundlesFolder))
        return layout;

    // Set even when the bundles folder has nothing in it, so the manifest and tables are then made
    // with empty lists.
    layout.m_HasManifest = true;
    for (const std::string& name : FoldersIn(content / kBundlesFolder)) {
        const std::string folder = Path(kBundlesFolder) / name;
        AddFolder(layout, {folder, false, name}, ReadMarker(roots, folder + kBundleMarker, "local"));
    }
    return layout;
}

bool Layout::IsPart(std::string_view output) const
{
    return std::ranges::any_of(
        m_Folders, [&](const Folder& folder) { return !folder.m_Bundle.empty() && IsBelow(output, folder.m_Path); });
}

// For "a.yaml", which has no slash, the result is "a.yaml/Theme.index.yaml".
std::string Layout::ThemeMarkerOf(const std::string& source)
{
    return source.substr(0, source.find('/')) + kThemeMarker;
}

// The slash is required, so "Dark2/a.json" is not below "Dark", and neither is "Dark" itself.
bool IsBelow(std::string_view path, std::string_view folder)
{
    return path.starts_with(folder) && path.substr(folder.size()).starts_with('/');
}

}  // namespace pack

/*
 * Finds assets by path among the mounted sources, and imports each file when it is first wanted.
 * Mount fills two indexes, from file to source and from extensionless path to files. Load goes
 * from path to file to LoadFile, which answers from m_Loaded or runs the importer for the
 * extension. m_Loaded pairs pointers with handles, so a destroyed asset counts as not loaded and
 * is read again.
 */
#include "engine/assets/AssetStore.h"

#include "engine/assets/Importer.h"
#include "engine/core/Describe.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

// The part of a file under which its plain text is remembered. No asset inside a file has such a name.
constexpr std::string_view kTextPart = "#text";

std::string_view ExtensionOf(std::string_view file)
{
    return file.substr(WithoutExtension(file).size());
}

}  // namespace

DESCRIBE(TextAsset) {}

std::string_view WithoutExtension(std::string_view file)
{
    // A slash found last means that the dots belong to folders: "v1.2/readme" is left whole. Only
    // the last extension goes, so "a.tar.gz" gives "a.tar".
    const size_t dot = file.find_last_of("./");
    return dot == file.npos || file[dot] == '/' ? file : file.substr(0, dot);
}

AssetStore::AssetStore(std::unique_ptr<AssetSource> source, AssetStore* fallback) : m_Fallback(fallback)
{
    Mount(std::move(source));
}

void AssetStore::Mount(std::unique_ptr<AssetSource> source)
{
    for (const std::string& file : source->List()) {
        // Of files that share a path, a document is tried first: a model of its name must not hide it.
        const std::string_view path = WithoutExtension(file);
        const auto [first, end] = m_FilesByPath.equal_range(path);
        // A file that is already known only changes its source, so the latest mount wins and the
        // path does not list it twice. The hint sets the place among equal paths: documents go to
        // the front, others to the back.
        if (m_SourceByFile.insert_or_assign(file, source.get()).second)
            m_FilesByPath.emplace_hint(ExtensionOf(file) == ".json" ? first : end, path, file);
        m_Loaded.erase(file);
    }
    // m_SourceByFile holds plain pointers to the sources, so they must stay here for as long as it
    // names them.
    m_Sources.push_back(std::move(source));
}

std::vector<std::string> AssetStore::Files(std::string_view folder) const
{
    // The slash keeps "ui" from matching "uikit/a.png". Files are sorted, so those with the prefix
    // lie together and the loop can stop at the first without it.
    const std::string prefix = std::string(folder) + (folder.empty() || folder.ends_with('/') ? "" : "/");
    std::vector<std::string> files;
    for (auto at = m_SourceByFile.lower_bound(prefix); at != m_SourceByFile.end() && at->first.starts_with(prefix);
         ++at)
        files.push_back(at->first);
    return files;
}

std::optional<std::string> AssetStore::ReadPart(const std::string& file, size_t offset, size_t count) const
{
    const auto found = m_SourceByFile.find(file);
    return found == m_SourceByFile.end() ? std::nullopt : found->second->ReadPart(file, offset, count);
}

std::optional<std::string> AssetStore::ReadStart(const std::string& file, size_t count) const
{
    const auto found = m_SourceByFile.find(file);
    return found == m_SourceByFile.end() ? std::nullopt : found->second->ReadStart(file, count);
}

std::optional<std::string> AssetStore::Read(const std::string& file) const
{
    const auto found = m_SourceByFile.find(file);
    return found == m_SourceByFile.end() ? std::nullopt : found->second->Read(file);
}

Object* AssetStore::Load(std::string_view path, ObjectFilter wanted)
{
    // Without a '#' the mark is the length of the path, which makes the part empty; npos would
    // make substr throw.
    const size_t mark = std::min(path.find('#'), path.size());
    const auto [first, end] = m_FilesByPath.equal_range(path.substr(0, mark));
    for (auto at = first; at != end; ++at) {
        Object* object = LoadFile(at->second, path.substr(mark));
        // A file that fails to load, or whose object has no such facet, gives way to the next one
        // of that path.
        if (Object* facet = object ? object->FindFacet(wanted) : nullptr)
            return facet;
    }
    return nullptr;
}

Object* AssetStore::LoadReferenced(std::string_view path, ObjectFilter wanted)
{
    Object* object = Load(path, wanted);
    // The empty TextAsset is there to ask the filter whether text would do. Plain text from this
    // store comes before anything from the fallback.
    if (TextAsset anyText; !object && wanted(anyText))
        object = LoadText(path);
    return object || !m_Fallback ? object : m_Fallback->LoadReferenced(path, wanted);
}

Object* AssetStore::LoadText(std::string_view path)
{
    const auto found = m_FilesByPath.find(path);
    if (found == m_FilesByPath.end())
        return nullptr;
    // A key of its own lets the text and the imported asset of one file be remembered side by
    // side.
    const std::string key = found->second + std::string(kTextPart);
    if (Object* loaded = FindLoaded(key))
        return loaded;

    std::optional<std::string> bytes = Read(found->second);
    if (!bytes)
        return nullptr;
    TextAsset& text = *CreateAsset<TextAsset>(std::move(*bytes));
    text.SetName(std::string(path.substr(path.rfind('/') + 1)));
    m_Loaded[key] = {&text, text.GetHandle()};
    return &text;
}

Object* AssetStore::FindLoaded(std::string_view key) const
{
    const auto found = m_Loaded.find(key);
    return found != m_Loaded.end() && found->second.handle.IsAlive() ? found->second.object : nullptr;
}

// `part` is empty, or "#" and the name of an asset inside the file.
Object* AssetStore::LoadFile(const std::string& file, std::string_view part)
{
    const std::string key = file + std::string(part);
    const Importer::Found importer = Importer::Find(ExtensionOf(file));
    if (Object* loaded = FindLoaded(key); loaded || !importer.import)
        return loaded;

    try {
        std::optional<std::string> bytes = ReadStart(file, importer.start);
        if (!bytes)
            throw ContentError("it cannot be read");
        // Getting fewer bytes than asked for proves that the file ended. If 64 are asked for, a
        // file of 63 is whole, while one of exactly 64 counts as not whole.
        const bool isWhole = bytes->size() < importer.start;
        Import import(*this, file, std::move(*bytes), isWhole);
        if (const Ref<Object> object = importer.import(import))
            import.Publish({}, *object);
    } catch (const std::exception& fault) {
        // Forgets what was recorded for the file before the fault, so that the next request tries
        // it again.
        m_Loaded.erase(file);
        Log::Error(Format("Cannot load {0}: {1}", file, fault.what()));
        return nullptr;
    }
    // Looked up by key because a part may be wanted rather than the importer's main object; null
    // if the import recorded no such part.
    return FindLoaded(key);
}

}  // namespace engine

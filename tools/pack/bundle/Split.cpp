/*
 * Divides a theme's files between a light half and a heavy half, and writes the database and index
 * that tie the two together. The Splitter constructor files the theme's files under their paths
 * without extension, reads all documents and models to learn which of those paths are named, and
 * marks the named files whole. Run then writes whole files unchanged to the light half and takes
 * the others apart by kind. What leaves templates and models is remembered as Slots by object
 * path, and a template inherits the slots of what it comes from.
 */
#include "pack/bundle/Split.h"

#include "pack/bundle/PackedModel.h"

#include <set>

namespace pack {
namespace {

constexpr const char* kIndexName = "AssetSeparatorBundleIndex.txt";
constexpr const char* kObjectKeys[] = {"from",     "tag",   "layer",      "active",  "position",
                                       "rotation", "scale", "components", "children"};

enum class Kind { Template, Model, Clip, Texture, Sound, Other };

std::string WithoutExtension(const std::string& file)
{
    return Path(file).replace_extension();
}

// The resource path that a text in the file at `origin` would be a reference to.
std::string Resolve(std::string text, const std::string& origin)
{
    // The part from "#" on goes first, then one leading "$". With the origin "T/Items/Sword.json",
    // "../Models/Blade#Edge" becomes "T/Items/../Models/Blade" and then "T/Models/Blade". A text
    // without "./" or "../" at its start is taken as a full path already.
    text = text.substr(0, text.find('#')).erase(0, text.starts_with('$') ? 1 : 0);
    const bool isRelative = text.starts_with("./") || text.starts_with("../");
    return isRelative ? (Path(origin).parent_path() / text).lexically_normal().string() : text;
}

// What a file says in JSON: null or discarded when it says nothing so.
JsonValue DescriptionOf(const std::string& file, const std::string& bytes)
{
    if (file.ends_with(".glb"))
        return PackedModel(bytes).Description();
    // Parsing without exceptions turns broken JSON into a discarded value, which has no members
    // and no strings, so the later steps pass over it.
    return file.ends_with(".json") ? JsonValue::parse(bytes, nullptr, false) : JsonValue();
}

Kind KindOf(const std::string& file, const JsonValue& description)
{
    if (!file.ends_with(".json"))
        return file.ends_with(".glb")   ? Kind::Model
               : file.ends_with(".png") ? Kind::Texture
               : file.ends_with(".wav") ? Kind::Sound
                                        : Kind::Other;
    // A "type" settles the matter before the object keys are looked at, so a typed document is no
    // template even when it has "children".
    if (description.contains("type"))
        return description["type"] == "AnimationClip" ? Kind::Clip : Kind::Other;
    const bool isTemplate =
        std::ranges::any_of(kObjectKeys, [&](const char* key) { return description.contains(key); });
    return isTemplate ? Kind::Template : Kind::Other;
}

// A member, or null.
template <class Value>
Value* Find(Value* map, const char* key)
{
    // A null `map`, or a value that is no object, gives null too, so calls can be nested without
    // checks between them. A member that is present but holds JSON null still gives a pointer.
    return map && map->contains(key) ? &(*map)[key] : nullptr;
}

// Calls `visit` for an object of a template and all below it, each with its path.
template <class Visit>
void ForEachObject(JsonValue& object, const std::string& path, const Visit& visit)
{
    // The object comes before its children. SlotsOf relies on this: what a child says itself
    // replaces what its parent inherited for the same path.
    visit(object, path);
    if (JsonValue* children = Find(&object, "children")) {
        for (auto& child : children->items())
            ForEachObject(child.value(), ChildPath(path, child.key()), visit);
    }
}

JsonValue* PlayerOf(JsonValue& object)
{
    return Find(Find(&object, "components"), "AnimationPlayer");
}

// The position of a value in a list, to which it is added when it is new.
size_t PositionIn(JsonValue& list, const JsonValue& value)
{
    // A list that is still null counts as empty, and push_back makes it an array. Positions end up
    // in the database as indices, so entries must not be moved or removed afterwards.
    const size_t position = std::find(list.begin(), list.end(), value) - list.begin();
    if (position == list.size())
        list.push_back(value);
    return position;
}

// What must be put back into one template, by the paths of its objects.
struct Slots {
    struct Player {
        std::string m_DefaultClip;
        std::vector<std::string> m_Clips;
    };

    std::map<std::string, PackedModel::MeshSlot> m_Meshes;
    std::map<std::string, Player> m_Players;
};

// Keeps references to the theme and to the bytes in `data`, so both must outlive it. Run adds to
// the database as it goes, and so is for one call only.
class Splitter {
public:
    Splitter(const Layout::Folder& theme, const FileSet& data) : m_Theme(theme)
    {
        // The order of the three loops matters: a reference counts only if its path is already in
        // m_Files, and KeepWhole needs the ingredients of the templates to pass the mark on. The
        // second loop also reads files outside the theme, since they too can name a file in it.
        for (const auto& [file, bytes] : data) {
            if (IsBelow(file, theme.m_Path))
                AddFile(file, bytes);
        }
        for (const auto& [file, bytes] : data)
            FindReferences(file, DescriptionOf(file, bytes));
        for (const std::string& path : m_Named)
            KeepWhole(path);
    }

    SplitTheme Run()
    {
        for (auto& [path, file] : m_Files)
            Place(path, file);
        m_Result.m_Heavy[kIndexName] = JsonValue({{"m_AssetList", m_Index}}).dump();
        m_Result.m_Light["AssetSeparatorDatabase.json"] = m_Database.dump();
        return m_Result;
    }

private:
    struct File {
        std::string m_Name;  // from the theme's folder
        const std::string& m_Bytes;
        JsonValue m_Description;
        Kind m_Kind;
        bool m_IsWhole = false;
        std::vector<std::string> m_Ingredients;  // what it comes from, and its clips
        std::optional<Slots> m_Slots;
    };

    // Holds only for paths below the theme's folder: with "T/Ice", "T/Ice/Models/Sword" gives
    // "Models/Sword".
    std::string FromTheme(const std::string& path) const { return path.substr(m_Theme.m_Path.size() + 1); }

    void AddFile(const std::string& file, const std::string& bytes)
    {
        const std::string path = WithoutExtension(file);
        const JsonValue description = DescriptionOf(file, bytes);
        const Kind kind = KindOf(file, description);
        // Files that share a resource path, as an atlas and its picture do, stay together.
        if (m_Files.contains(path) || (kind == Kind::Model && !PackedModel(bytes).CanBeSplit()))
            m_Named.insert(path);
        m_Files.emplace(path, File{FromTheme(file), bytes, description, kind});
    }

    void FindReferences(const std::string& file, JsonValue description)
    {
        // Several files can share the resource path, so the name with its extension picks the one
        // being read. Only the copy in `description` loses references; the one in m_Files stays
        // intact for SlotsOf.
        for (auto [at, end] = m_Files.equal_range(WithoutExtension(file)); at != end; ++at) {
            if (at->second.m_Kind == Kind::Template && at->second.m_Name == FromTheme(file))
                ForEachObject(description, "", [&](JsonValue& object, auto&) { TakeIngredients(object, *at); });
        }
        NoteNamed(description, file);
    }

    // Removes the references that do not keep a file whole.
    void TakeIngredients(JsonValue& object, std::pair<const std::string, File>& owner)
    {
        const auto take = [&](JsonValue* reference) {
            // Setting the reference to null hides it from NoteNamed, which runs next and would
            // otherwise keep the named file whole.
            if (reference && reference->is_string())
                owner.second.m_Ingredients.push_back(Resolve(std::exchange(*reference, nullptr), owner.first));
        };
        take(Find(&object, "from"));
        take(Find(PlayerOf(object), "m_Clip"));
        if (JsonValue* clips = Find(PlayerOf(object), "m_Clips")) {
            // A clip comes back under its own name.
            for (auto& clip : clips->items()) {
                // Under the key "Run", a reference to "../Clips/Run" is taken. Under "Sprint" it
                // is left for NoteNamed, so that clip stays whole.
                if (clip.value().is_string() && Path(clip.value().get<std::string>()).filename() == clip.key())
                    take(&clip.value());
            }
        }
    }

    void NoteNamed(const JsonValue& value, const std::string& origin)
    {
        if (value.is_structured()) {
            for (const JsonValue& child : value)
                NoteNamed(child, origin);
        } else if (value.is_string()) {
            if (const std::string path = Resolve(value, origin); m_Files.contains(path))
                m_Named.insert(path);
        }
    }

    void KeepWhole(const std::string& path)
    {
        for (auto [at, end] = m_Files.equal_range(path); at != end; ++at) {
            // A whole template is written with its references in place, so what it comes from must
            // stay whole too. A file already marked is passed over, which also ends a circle of
            // templates.
            if (std::exchange(at->second.m_IsWhole, true))
                continue;
            for (const std::string& ingredient : at->second.m_Ingredients)
                KeepWhole(ingredient);
        }
    }

    // The theme's file that a reference names, unless that stays whole.
    std::pair<const std::string, File>* FindSplit(const JsonValue* reference, const std::string& origin)
    {
        const auto found =
            reference && reference->is_string() ? m_Files.find(Resolve(*reference, origin)) : m_Files.end();
        // Files that share a path are whole, so a split file is the only one under its path and
        // `find` cannot pick the wrong one.
        return found == m_Files.end() || found->second.m_IsWhole ? nullptr : &*found;
    }

    // Working them out also takes the clips out of a template's description.
    const Slots& SlotsOf(const std::string& path, File& file)
    {
        // Clips can be taken out only once, as a second pass would find null in their place. Hence
        // the result is kept.
        if (file.m_Slots)
            return *file.m_Slots;
        // Marks the file as begun. A template that comes from itself, directly or through others,
        // then finds these empty slots instead of recursing without end. `slots` is a separate
        // object, so it can grow while they are read.
        file.m_Slots.emplace();
        Slots slots;
        if (file.m_Kind == Kind::Model) {
            for (PackedModel::MeshSlot& slot : PackedModel(file.m_Bytes).MeshSlots()) {
                slot.m_Mesh = FromTheme(path) + "#" + slot.m_Mesh;
                slots.m_Meshes[slot.m_Object] = slot;
            }
        } else if (file.m_Kind == Kind::Template) {
            ForEachObject(file.m_Description, "", [&](JsonValue& object, const std::string& place) {
                // Inherited slots come first, so that the object's own clips can replace them.
                InheritSlots(object, path, place, slots);
                TakeOutClips(object, path, slots.m_Players[place]);
            });
        }
        return *(file.m_Slots = slots);
    }

    void InheritSlots(JsonValue& object, const std::string& origin, const std::string& place, Slots& slots)
    {
        if (auto* original = FindSplit(Find(&object, "from"), origin)) {
            const Slots& inherited = SlotsOf(original->first, original->second);
            for (const auto& [below, mesh] : inherited.m_Meshes)
                slots.m_Meshes[ChildPath(place, below)] = mesh;
            for (const auto& [below, player] : inherited.m_Players)
                slots.m_Players[ChildPath(place, below)] = player;
        }
        // A renderer that gives its own m_Mesh, even null, overrides the inherited one, so nothing
        // is to be put back there.
        for (const char* renderer : {"MeshRenderer", "SkinnedMeshRenderer"}) {
            if (Find(Find(Find(&object, "components"), renderer), "m_Mesh"))
                slots.m_Meshes.erase(place);
        }
    }

    void TakeOutClips(JsonValue& object, const std::string& origin, Slots::Player& player)
    {
        const auto takeOut = [&](JsonValue& reference) {
            const auto* clip = FindSplit(&reference, origin);
            if (clip)
                reference = nullptr;
            return clip ? FromTheme(clip->first) : "";
        };
        // An own m_Clip replaces the inherited one even if nothing is taken out: the empty text
        // then leaves the template's own value to stand.
        if (JsonValue* clip = Find(PlayerOf(object), "m_Clip"))
            player.m_DefaultClip = takeOut(*clip);
        if (JsonValue* clips = Find(PlayerOf(object), "m_Clips")) {
            // An own list replaces the inherited list altogether. References that stay in the
            // template give "" and are dropped.
            player.m_Clips.clear();
            std::transform(clips->begin(), clips->end(), std::back_inserter(player.m_Clips), takeOut);
            std::erase(player.m_Clips, "");
        }
    }

    void Place(const std::string& path, File& file)
    {
        const std::string resource = FromTheme(path);
        const bool isSceneObject = !file.m_IsWhole && (file.m_Kind == Kind::Template || file.m_Kind == Kind::Model);
        // 2 marks a whole file, 1 a template or model that is split, and 0 the rest. A whole
        // template therefore gets 2, not 1.
        const int flags = file.m_IsWhole ? 2 : isSceneObject ? 1 : 0;
        PositionIn(m_Database["m_ResourceFiles"], {{"m_ResourcePath", resource}, {"m_Flags", flags}});
        if (isSceneObject) {
            // Must come before the description is written below, because SlotsOf sets the bundled
            // clips in it to null.
            RecordMeshSlots(resource, SlotsOf(path, file));
            RecordPlayers(resource, SlotsOf(path, file));
        }

        if (file.m_IsWhole || file.m_Kind == Kind::Other)
            m_Result.m_Light[file.m_Name] = file.m_Bytes;
        else if (file.m_Kind == Kind::Template)
            m_Result.m_Light[file.m_Name] = file.m_Description.dump();
        else if (file.m_Kind == Kind::Model)
            SeparateModel(resource, file);
        else
            SeparateWholeFile(resource, file);
    }

    void SeparateModel(const std::string& resource, const File& file)
    {
        m_Result.m_Light[file.m_Name] = PackedModel(file.m_Bytes).WithoutGeometry();
        for (const JsonValue& mesh : file.m_Description["meshes"])
            AddToBundle(resource, file, "#" + mesh["name"].get<std::string>());
    }

    void SeparateWholeFile(const std::string& resource, const File& file)
    {
        AddToBundle(resource, file, "");
        const JsonValue entry{{"m_Name", Path(resource).filename().string()}, {"m_ReplacementResourcePath", resource}};
        if (file.m_Kind == Kind::Texture) {
            m_Database["m_TextureDatabase"]["m_Textures"].push_back(entry);
        } else if (file.m_Kind == Kind::Sound) {
            m_Database["m_MiscFileDatabase"]["m_Files"].push_back(entry);
            m_Database["m_MiscFileDatabase"]["m_Files"].back()["m_FileType"] = "AudioClip";
        }
    }

    void AddToBundle(const std::string& resource, const File& file, const std::string& part)
    {
        m_Result.m_Heavy[file.m_Name] = file.m_Bytes;
        m_Database["m_BundledAssetList"].push_back(resource + part);
        // The resource path has no extension and the bundle path does: "Models/Sword#Blade" is
        // found at "Models/Sword.glb#Blade".
        m_Index.push_back({{"m_ResourcePath", resource + part}, {"m_BundlePath", file.m_Name + part}});
    }

    void RecordMeshSlots(const std::string& resource, const Slots& slots)
    {
        JsonValue entry{{"m_ResourcePath", resource}};
        for (const auto& [place, slot] : slots.m_Meshes) {
            const size_t mesh =
                PositionIn(m_Database["m_MeshDatabase"]["m_MeshEntries"], {{"m_ReplacementMeshPath", slot.m_Mesh}});
            entry[slot.m_IsSkinned ? "m_SkinnedMeshComponents" : "m_MeshFilterComponents"].push_back(
                {{"m_MeshEntryIndex", mesh}, {"m_ComponentPath", place}});
        }
        // With nothing but its resource path, the entry has no slots and is left out.
        if (entry.size() > 1)
            m_Database["m_MeshDatabase"]["m_MeshSceneObjectsList"].push_back(entry);
    }

    void RecordPlayers(const std::string& resource, const Slots& slots)
    {
        const auto indexOf = [&](const std::string& clip) {
            return PositionIn(m_Database["m_AnimDatabase"]["m_AnimEntries"], {{"m_ReplacementClipPath", clip}});
        };
        JsonValue entry{{"m_ResourcePath", resource}};
        for (const auto& [place, player] : slots.m_Players) {
            JsonValue component{{"m_ComponentPath", place}};
            if (!player.m_DefaultClip.empty())
                component["m_RootAnimClipIndex"] = indexOf(player.m_DefaultClip);
            for (const std::string& clip : player.m_Clips)
                component["m_AnimClipIndices"].push_back(indexOf(clip));
            // SlotsOf makes a player for each object of a template, with or without clips; those
            // without are dropped here.
            if (component.size() > 1)
                entry["m_Components"].push_back(component);
        }
        if (entry.size() > 1)
            m_Database["m_AnimDatabase"]["m_AnimSceneObjectList"].push_back(entry);
    }

    const Layout::Folder& m_Theme;
    std::multimap<std::string, File> m_Files;  // by resource path
    std::set<std::string> m_Named;
    JsonValue m_Database{{"type", "AssetSeparatorDatabase"},
                         {"m_DatabaseBundleName", m_Theme.m_Bundle},
                         {"m_BundleIndexPath", kIndexName}};
    // An array from the start, so that a theme with nothing to bundle still gives an empty list
    // rather than null.
    JsonValue m_Index = JsonValue::array();
    SplitTheme m_Result;
};

}  // namespace

SplitTheme Split(const Layout::Folder& theme, const FileSet& data)
{
    return Splitter(theme, data).Run();
}

}  // namespace pack

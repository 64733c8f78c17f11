/*
 * Checks the names that packed sources refer to against what the ledger says was packed, and
 * returns at most one message for each place. A Finder first indexes what can be referred to:
 * outputs, themes, sprites, English texts and whatever entries record as made. Find then walks the
 * mentions: Look judges each by its kind, a second pass finds unlisted layers, and FindCircles
 * follows templates that begin from each other. The indexes must be complete before the first
 * lookup, since an entry may refer to what a later one makes. For several kinds, an empty index
 * turns the check off.
 */
#include "pack/check/References.h"

#include "pack/check/Classes.h"
#include "pack/source/Yaml.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace pack {
namespace {

// Cuts the last extension only, and only from the file's name: "Props/Rock.model.json" gives
// "Props/Rock.model". Looking for a slash as well as a dot keeps a dot in a folder's name from
// counting: in "v1.2/Rock" the search ends at the slash, and the path stays whole.
std::string WithoutExtension(const std::string& file)
{
    const size_t dot = file.find_last_of("./");
    return dot == file.npos || file[dot] == '/' ? file : file.substr(0, dot);
}

// "Props/Rock.2.model.json" is a variation of "Props/Rock.model.json".
std::string WithoutVariation(const std::string& themed)
{
    // The search starts after the last slash. Without one, rfind gives npos, and npos + 1 wraps to
    // 0, the start of the name.
    const size_t dot = themed.find('.', themed.rfind('/') + 1);
    // Exactly one digit between two dots makes a variation, so "Rock.12.model.json" keeps its
    // name. The size is tested before the two characters after the dot are read.
    if (dot == themed.npos || dot + 2 >= themed.size() || !std::isdigit(themed[dot + 1]) || themed[dot + 2] != '.')
        return themed;
    return themed.substr(0, dot) + themed.substr(dot + 2);
}

// The file that an asset of a class is imported from, where that is of one kind only. A document (.json) may be of any.
struct FileKind {
    std::string_view m_Class;
    std::string_view m_Extension;
    std::string_view m_What;
};

// A class that is not listed here takes any file, as WrongKind has nothing to hold it to.
constexpr FileKind kFileKinds[] = {
    {"AudioClip", ".wav", "a sound"},
    {"Texture", ".png", "a picture"},
};

// Each theme has one, which the game finds its assets by.
constexpr std::string_view kThemeIndex = "/ResManThemeIndex.txt";

class Names {
public:
    void Add(std::string name) { m_Names.insert(std::move(name)); }
    bool Contains(const std::string& name) const { return m_Names.contains(name); }
    bool IsEmpty() const { return m_Names.empty(); }
    std::string Suggest(const std::string& name) const
    {
        if (!m_List)
            m_List.emplace(m_Names.begin(), m_Names.end());
        return pack::Suggest(name, *m_List);
    }

private:
    std::set<std::string> m_Names;
    // Built at the first Suggest and not renewed by Add, so all names have to be added before the
    // first suggestion. Finder keeps to this by adding in its constructor only. It is mutable
    // because lookups are const.
    mutable std::optional<std::vector<std::string>> m_List;
};

class Finder {
public:
    Finder(const Ledger& ledger, const Locator& locate, const std::string& partsFolder) : m_Ledger(ledger)
    {
        for (const auto& [source, entry] : ledger.m_Entries) {
            for (std::string output : entry.m_Outputs) {
                // Located before the prefix is cut below, as `locate` takes the place from the
                // data folder.
                const Path file = locate(output);
                if (output.starts_with(partsFolder))
                    output.erase(0, partsFolder.size());
                m_Assets.Add(WithoutExtension(output));
                m_FilesOf[WithoutExtension(output)].push_back(Path(output).filename().string());
                m_Files.insert(output);
                // The first folder is taken for the theme's. "Desert/Props/Rock.2.model.json" is
                // known as "Props/Rock.2.model.json" and as "Props/Rock.model.json", so a
                // reference may name the plain file even where only variations exist.
                if (const size_t slash = output.find('/'); slash != output.npos) {
                    m_Themed.Add(output.substr(slash + 1));
                    m_Themed.Add(WithoutVariation(output.substr(slash + 1)));
                }
                if (output.ends_with(kThemeIndex))
                    m_Themes.Add(output.substr(0, output.size() - kThemeIndex.size()));
                if ((source.ends_with(".atlas.yaml") || source.ends_with(".atlas.svg")) && output.ends_with(".json"))
                    AddSprites(file);
            }
        }
        // If the table cannot be read, m_Texts stays empty and Look lets every text id pass.
        if (const std::optional<std::string> table = ReadFile(locate("en.json"))) {
            const Node root = ParseYaml(*table, "en.json");
            for (const Node& text : root.Entries())
                m_Texts.Add(text.Key());
        }
        // Things made are recorded as mentions too, with kinds that begin with "made". Collecting
        // them all here lets Look match a reference whatever the order of the entries.
        for (const auto& [source, entry] : ledger.m_Entries) {
            for (const Mention& made : entry.m_Mentions) {
                if (made.m_Kind == "made template")
                    m_Templates.Add(made.m_Name);
                if (made.m_Kind == "made store item")
                    m_StoreItems.Add(made.m_Name);
                if (made.m_Kind == "made store item id")
                    m_StoreItemIds.Add(made.m_Name);
            }
        }
    }

    // To be called once: the errors are moved out at the end, and m_Told would keep a second run
    // from reporting the same places.
    std::vector<std::string> Find()
    {
        std::set<std::string> listed;
        std::map<std::pair<std::string, std::string>, Place> inMatrix;  // by the matrix and the layer
        bool hasMatrices = false;
        for (const auto& [source, entry] : m_Ledger.m_Entries) {
            for (const Mention& reference : entry.m_Mentions) {
                if (reference.m_Kind == "layer") {
                    listed.insert(reference.m_Name);
                    hasMatrices = true;
                    // try_emplace keeps the first place, so the error stands at the later entry
                    // and points back to the line of the first. The matrix is part of the key, so
                    // two matrices may list the same layer.
                    const auto [first, isNew] =
                        inMatrix.try_emplace({reference.m_By, reference.m_Name}, reference.m_Place);
                    if (!isNew)
                        Report(reference.m_Place,
                               SourceError(reference.m_Place,
                                           fmt::format("the matrix lists the layer '{}' already, at line {}, and a "
                                                       "second entry deals it twice as often: take one out",
                                                       reference.m_Name, first->second.m_Line))
                                   .what());
                }
                // If the layer was reported as a duplicate just above, Report drops a second error
                // for the same place.
                if (const std::string error = Look(source, reference); !error.empty())
                    Report(reference.m_Place, SourceError(reference.m_Place, error).what());
            }
        }
        // This needs a pass of its own, since `listed` is complete only after all entries are
        // read. Without a matrix in the ledger nothing is reported, or else every layer made would
        // be called undealt.
        for (const auto& [source, entry] : m_Ledger.m_Entries) {
            for (const Mention& reference : entry.m_Mentions) {
                if (hasMatrices && reference.m_Kind == "made layer" && !listed.contains(reference.m_Name))
                    Report(reference.m_Place,
                           SourceError(reference.m_Place,
                                       "no matrix lists the layer '" + reference.m_Name + "', so it is never dealt")
                               .what());
            }
        }
        FindCircles();
        return std::move(m_Errors);
    }

private:
    // One error a place: a file that many sources include is told once, and so is an object that names both its model
    // and its collision.
    void Report(const Place& place, std::string error)
    {
        if (m_Told.insert(place.Text()).second)
            m_Errors.push_back(std::move(error));
    }

    void AddSprites(const Path& atlas)
    {
        if (const std::optional<std::string> text = ReadFile(atlas)) {
            const Node root = ParseYaml(*text, atlas.string());
            for (const Node& sprite : root["m_Sprites"].Items())
                m_Sprites.Add(sprite["name"].TextOr(""));
        }
    }

    // A template that begins from itself, by way of others or not, would nest copies of itself without end.
    void FindCircles()
    {
        std::map<std::string, std::vector<const Mention*>> begins;  // the "from"s within each document
        for (const auto& [source, entry] : m_Ledger.m_Entries) {
            for (const Mention& reference : entry.m_Mentions) {
                if (reference.m_Kind == "template" && !reference.m_By.empty())
                    begins[reference.m_By].push_back(&reference);
            }
        }
        std::set<std::string> done;
        std::vector<const Mention*> path;
        // Goes depth first. `path` holds, for each document still open above this one, the mention
        // that leads on from it; `done` holds the documents whose references have all been
        // followed, so none is walked twice. The lambda is handed to itself because its body
        // cannot otherwise call it.
        const auto visit = [&](const auto& visit, const std::string& document) -> void {
            if (done.contains(document))
                return;
            // The lookup adds an empty list for a document that begins from nothing. The loops
            // over `begins` can go on, as inserting into a map leaves its iterators and references
            // valid.
            for (const Mention* reference : begins[document]) {
                // An open document is recognised by the mention written in it. The current
                // document has none on `path` yet, so a template that begins directly from itself
                // needs the second test; `open` is then the end, and the way is empty.
                const auto open = std::ranges::find(path, reference->m_Name, &Mention::m_By);
                if (open != path.end() || reference->m_Name == document)
                    ReportCircle(std::vector(open, path.end()), *reference);
                else if (!done.contains(reference->m_Name)) {
                    path.push_back(reference);
                    visit(visit, reference->m_Name);
                    path.pop_back();
                }
            }
            done.insert(document);
        };
        for (const auto& [document, references] : begins)
            visit(visit, document);
    }

    // `way` leads from the document that `closing` begins from to the one in which `closing` is written.
    void ReportCircle(const std::vector<const Mention*>& way, const Mention& closing)
    {
        // If A begins from B, B from C and C from A, `way` holds the first two mentions and
        // `closing` is the third: "A begins from B, which begins from C, which begins from A".
        std::string steps = closing.m_Name + " begins from ";
        for (const Mention* step : way)
            steps += step->m_Name + ", which begins from ";
        steps += closing.m_Name;
        Report(closing.m_Place,
               SourceError(closing.m_Place, steps + ": a template cannot begin from itself, even by way of another")
                   .what());
    }

    // What is wrong with a reference, or nothing.
    std::string Look(const std::string& source, const Mention& reference) const
    {
        const std::string& name = reference.m_Name;
        const std::string& kind = reference.m_Kind;
        if (kind == "asset" || kind.starts_with("asset:")) {
            const std::string path = name.substr(0, name.find('#'));
            // The bundle is asked first, because there the file's name is enough, while m_Assets
            // needs the full path.
            if (IsInBundle(source, path))
                return {};
            if (!m_Assets.Contains(path))
                return "there is no asset '" + path + "'" + m_Assets.Suggest(path);
            const std::string_view type = kind.starts_with("asset:") ? std::string_view(kind).substr(6) : "";
            // A reference with a '#' part skips this test, which judges whole files. An empty type
            // matches no class in kFileKinds and so passes.
            return path.size() == name.size() ? WrongKind(path, type) : "";
        }
        if (kind == "template") {
            const std::string path = name.substr(0, name.find('#'));
            if (m_Templates.Contains(path) || IsInBundle(source, path))
                return {};
            // The path may be an asset and still no template, so the message names its file
            // instead of denying that it exists. `front` has an element, since the constructor
            // creates each list by adding to it.
            if (const auto files = m_FilesOf.find(path); files != m_FilesOf.end())
                return "'" + path + "' is " + files->second.front() +
                       ", which is no template or model: 'from' and '$' name one of those" + m_Templates.Suggest(path);
            return "there is no asset '" + path + "'" + m_Assets.Suggest(path);
        }
        if (kind == "themed" || kind == "layer") {
            // Themed names keep their extension, unlike assets. There is no exception for an empty
            // index here: with no themed files, each such reference is an error.
            if (m_Themed.Contains(name))
                return {};
            return "no theme has '" + name + "'" + m_Themed.Suggest(name);
        }
        if (kind == "theme" && !m_Themes.IsEmpty() && !m_Themes.Contains(name))
            return "there is no theme '" + name + "': a theme is a folder with a Theme.index.yaml" +
                   m_Themes.Suggest(name);
        if (kind == "text" && !m_Texts.IsEmpty() && !m_Texts.Contains(name))
            return "the language tables have no text '" + name + "'" + m_Texts.Suggest(name);
        if (kind == "store item" && !m_StoreItems.IsEmpty() && !m_StoreItems.Contains(name)) {
            const std::string front = name.substr(0, name.find('/'));
            return fmt::format("the store front {} has no item '{}'{}", front, name.substr(front.size() + 1),
                               m_StoreItems.Suggest(name));
        }
        if (kind == "store item id" && !m_StoreItemIds.IsEmpty() && !m_StoreItemIds.Contains(name))
            return "no store item has the ItemId " + name;
        if (kind == "sprite" && !m_Sprites.IsEmpty() && !m_Sprites.Contains(name))
            return "no atlas has a sprite '" + name + "'" + m_Sprites.Suggest(name);
        // Mentions of things made, and kinds not handled above, end here too.
        return {};
    }

    // Why a whole file cannot be the asset of that class, or nothing.
    std::string WrongKind(const std::string& path, std::string_view type) const
    {
        const auto kind = std::ranges::find(kFileKinds, type, &FileKind::m_Class);
        // The path must be a known asset, or `at` throws. Look has found it in m_Assets, which is
        // filled together with m_FilesOf.
        const std::vector<std::string>& files = m_FilesOf.at(path);
        // One fitting file is enough: as a "Texture", an asset with only "Hit.wav" fails, but
        // passes if "Hit.png" or "Hit.json" shares its path.
        const bool fits = kind == std::end(kFileKinds) || std::ranges::any_of(files, [&](const std::string& file) {
                              return file.ends_with(kind->m_Extension) || file.ends_with(".json");
                          });
        if (fits)
            return {};
        return fmt::format("'{}' is {}, which is no {}: this takes {}, a {} file", path, files.front(), type,
                           kind->m_What, kind->m_Extension);
    }

    // In a bundle an asset is found by its file's name, in any of its folders.
    bool IsInBundle(const std::string& source, const std::string& path) const
    {
        if (!source.starts_with("Bundles/"))
            return false;
        // 8 is the length of "Bundles/", so the slash found is the one after the bundle's name:
        // "Bundles/Shop/Items/Hat.yaml" gives "Bundles/Shop/".
        const std::string bundle = source.substr(0, source.find('/', 8) + 1);
        const std::string stem = Path(path).filename().string();
        // The set is sorted, so files with this prefix stand together, and the walk can stop at
        // the first one without it.
        for (auto file = m_Files.lower_bound(bundle); file != m_Files.end() && file->starts_with(bundle); ++file) {
            if (Path(WithoutExtension(*file)).filename() == stem)
                return true;
        }
        return false;
    }

    // Kept by reference, and FindCircles holds pointers to its mentions, so the ledger must
    // outlive the Finder and stay unchanged meanwhile.
    const Ledger& m_Ledger;
    Names m_Assets;
    Names m_Templates;
    std::map<std::string, std::vector<std::string>> m_FilesOf;  // the files' names of each asset, by its resource path
    Names m_Themed;
    Names m_Themes;  // by their folders' names
    Names m_Texts;
    Names m_Sprites;
    Names m_StoreItems;  // by their fronts' names and their own: "DailyRewards/DailyReward_1"
    Names m_StoreItemIds;
    std::set<std::string> m_Files;
    std::vector<std::string> m_Errors;
    // Places already reported, as text; Report adds an error only when its place is new here.
    std::set<std::string> m_Told;
};

}  // namespace

std::vector<std::string> FindMissingReferences(const Ledger& ledger, const Locator& locate,
                                               const std::string& partsFolder)
{
    return Finder(ledger, locate, partsFolder).Find();
}

}  // namespace pack

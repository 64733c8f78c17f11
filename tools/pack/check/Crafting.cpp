/*
 * Checks the crafting data in two stages. ReferCrafting looks at one document at a time: it throws
 * on slips visible there and records in the job what the document makes and names.
 * FindCraftingSlips later reads such mentions from the ledger and compares documents with each
 * other, gathering messages instead of throwing. The two stages meet in the kind strings, such as
 * "made recipe" or "book recipe", which must be spelt alike in both. The finder also reads packed
 * JSON, to learn a document's class and to match the recipes of a book against each other.
 */
#include "pack/check/Crafting.h"

#include "pack/check/Classes.h"
#include "pack/source/Yaml.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace pack {
namespace {

// The bench has three slots, and its craft button shows only when all three are filled.
constexpr size_t kBenchSlots = 3;

// Null for a document that is no map, has no plain type or names a class that Find cannot settle.
// IsA below takes that null, so callers need not test for it.
const Classes::Class* ClassOf(const Node& body, const Classes& classes)
{
    if (!body.IsMap() || !body["type"].IsScalar())
        return nullptr;
    return classes.Find(body["type"].Text());
}

// False also when the base itself is not in the class descriptions, so a renamed base class in the
// game turns the answer to false for everything here.
bool IsA(const Classes::Class* type, const Classes& classes, std::string_view base)
{
    const Classes::Class* found = classes.Find(base);
    return type && found && type->IsA(*found);
}

// The returned reference points into the document's body, so the document must outlive it. An
// empty text is refused like a missing one.
const Node& RequireIdentifier(const Document& document, std::string_view what)
{
    const Node& identifier = document.m_Body["Identifier"];
    if (!identifier.IsScalar() || identifier.Text().empty())
        throw SourceError(document.m_Place, fmt::format("{} {} has no Identifier, the name by which the save keeps it",
                                                        what, document.m_Name));
    return identifier;
}

void CheckIngredients(const Document& document)
{
    const Node& ingredients = document.m_Body["Ingredients"];
    // Ingredients that are missing or no list count as 0 and fail below like a list of the wrong
    // length.
    const size_t count = ingredients.IsList() ? ingredients.Items().size() : 0;
    if (count != kBenchSlots)
        throw SourceError(ingredients ? ingredients.KeyWhere() : document.m_Place,
                          fmt::format("the recipe {} has {} ingredient stacks, but the bench crafts only with all its "
                                      "{} slots filled, one stack a slot: give it {} (a mineral needed twice is "
                                      "written twice)",
                                      document.m_Name, count, kBenchSlots, kBenchSlots));
    for (const Node& stack : ingredients.Items()) {
        const Node& quantity = stack["Quantity"];
        // Exactly 1, not at least 1: a recipe that takes two of mineral A and one of B is written
        // as the stacks A, A, B, which also makes up the three slots.
        if (!quantity.IsNumber() || quantity.Number() != 1)
            throw SourceError(quantity ? quantity.Where() : stack.Where(),
                              fmt::format("an ingredient's Quantity is 1, not {}: a bench slot holds one mineral, so "
                                          "a mineral needed twice is written as two stacks",
                                          quantity ? quantity.Text() : "missing"));
    }
}

void ReferRecipe(Job& job, const Document& document)
{
    const Node& identifier = RequireIdentifier(document, "the recipe");
    // The document's name goes along as the one that mentions it. The finder uses that name as the
    // recipe's resource path, to match it with the entries of the books and to find its packed
    // file.
    job.Refer("made recipe", identifier.Text(), identifier.Where(), document.m_Name);
    CheckIngredients(document);
    const Node& rewards = document.m_Body["Rewards"];
    if (!rewards.IsList() || rewards.Items().empty())
        throw SourceError(rewards ? rewards.KeyWhere() : document.m_Place,
                          "the recipe " + document.m_Name +
                              " makes nothing: give it Rewards, such as [{Type: Core/Crafting/PowerUps/Magnet, "
                              "Quantity: 1, Hidden: true}]");
    for (const Node& reward : rewards.Items()) {
        // A reward is recorded by path only; whether the path leads to the right class can be told
        // only in the second stage, in Look.
        if (const Node& path = reward["Type"]; path.IsScalar())
            job.Refer("reward", path.Text(), path.Where());
    }
}

// Records the recipes in the order of the book. That order matters later: FindAmbiguous treats the
// first recipe of a book differently from the others.
void ReferBook(Job& job, const Document& document)
{
    std::map<std::string, Place> listed;
    for (const Node& path : document.m_Body["m_Recipes"].Items()) {
        if (!path.IsScalar())
            continue;
        if (const auto [first, isNew] = listed.try_emplace(path.Text(), path.Where()); !isNew)
            throw SourceError(path.Where(), fmt::format("the book lists {} already, at line {}: the first of two "
                                                        "recipes that match wins, so list each once",
                                                        path.Text(), first->second.m_Line));
        job.Refer("book recipe", path.Text(), path.Where(), document.m_Name);
    }
}

// The rarities that a mineral may have, as its class names them.
std::vector<std::string> Rarities(const Classes& classes)
{
    std::vector<std::string> names;
    // Read from the class description, so a rarity added to the game needs no change here. Without
    // the class, the field or an enum in its shape the list is empty, and ReferPacks then leaves
    // rarities alone.
    if (const Classes::Class* mineral = classes.Find("GrummCraftable")) {
        if (const auto field = mineral->m_Fields.find("ItemRarity"); field != mineral->m_Fields.end()) {
            for (const Node& name : field->second.m_Shape["enum"].Items())
                names.push_back(name.Text());
        }
    }
    return names;
}

// The crafting packs of a catalogue in the back end's form: a pack names its minerals by identifier, or draws them by
// rarity.
void ReferPacks(Job& job, const Node& value, const std::vector<std::string>& rarities)
{
    // Packs may lie at any depth of the catalogue, so the walk goes through every list and map and
    // looks at the tag of each map after its children.
    if (value.IsList()) {
        for (const Node& item : value.Items())
            ReferPacks(job, item, rarities);
    }
    if (!value.IsMap())
        return;
    for (const Node& entry : value.Entries())
        ReferPacks(job, entry, rarities);
    if (!value["$classname"].IsScalar())
        return;
    const std::string& name = value["$classname"].Text();
    // Only the end of the tag is compared, so whatever stands before the last dot does not matter.
    if (const Node& craftable = value["CraftableName"]; name.ends_with(".CraftableSpecific") && craftable.IsScalar())
        job.Refer("craftable", craftable.Text(), craftable.Where());
    const Node& rarity = value["Rarity"];
    if (!name.ends_with(".CraftablePossibility") || !rarity.IsScalar() || rarities.empty())
        return;
    // A rarity unknown to the class is a slip of this document alone and throws here. One that is
    // known but that no mineral has shows only in the finder, which is why it is also referred to.
    if (std::ranges::find(rarities, rarity.Text()) == rarities.end()) {
        std::string names;
        for (const std::string& known : rarities)
            names += (names.empty() ? "" : ", ") + known;
        throw SourceError(rarity.Where(), fmt::format("a pack draws minerals of a rarity, one of {}, not '{}'{}", names,
                                                      rarity.Text(), Suggest(rarity.Text(), rarities)));
    }
    job.Refer("rarity", rarity.Text(), rarity.Where());
}

std::string WithoutExtension(const std::string& file)
{
    // Finds the last dot or slash, whichever comes later. "Minerals/Ruby.json" gives
    // "Minerals/Ruby"; in "v1.2/Ruby" the slash comes last, so the dot of the folder is left alone
    // and the name stays whole.
    const size_t dot = file.find_last_of("./");
    return dot == file.npos || file[dot] == '/' ? file : file.substr(0, dot);
}

// One entry of a recipe's Ingredients: the resource path of the ingredient and how many of it. A
// quantity that is no number is kept as 0.
struct Stack {
    std::string m_Type;
    double m_Quantity = 0;
};

// A recipe as FindAmbiguous compares it: the identifier and place come from the ledger, the
// ingredients and m_OrderImportant from the packed file.
struct Recipe {
    std::string m_Identifier;
    Place m_Place;
    std::vector<Stack> m_Ingredients;
    bool m_OrderImportant = false;
};

// Groups the stacks by type with the quantities ascending, so that the order of the slots no
// longer matters: A 2, B 1, A 1 becomes A {1, 2} and B {1}.
std::map<std::string, std::vector<double>> SortedQuantities(const std::vector<Stack>& stacks)
{
    std::map<std::string, std::vector<double>> byType;
    for (const Stack& stack : stacks)
        byType[stack.m_Type].push_back(stack.m_Quantity);
    for (auto& [type, quantities] : byType)
        std::ranges::sort(quantities);
    return byType;
}

// Whether the offered stacks make the recipe, as the recipe book matches them with the quantities checked.
bool Makes(const Recipe& recipe, const std::vector<Stack>& offered)
{
    // The answer depends on the direction: offering more than is wanted still matches, and only
    // the order rule of the recipe being made counts. One recipe may thus make another but not the
    // reverse, so callers must try both ways.
    const std::vector<Stack>& wanted = recipe.m_Ingredients;
    if (wanted.empty() || offered.size() != wanted.size())
        return false;
    if (recipe.m_OrderImportant) {
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (offered[i].m_Type != wanted[i].m_Type || offered[i].m_Quantity < wanted[i].m_Quantity)
                return false;
        }
        return true;
    }
    const auto want = SortedQuantities(wanted), have = SortedQuantities(offered);
    if (want.size() != have.size())
        return false;
    // Smallest is paired with smallest, which finds a pairing if there is one. Wanted {1, 3} is
    // met by {2, 3}; wanted {2, 2} is not met by {1, 3}, though both sum to 4. The totals of a
    // type are never compared. A wanted quantity of 0 or less matches nothing.
    for (const auto& [type, quantities] : want) {
        const auto found = have.find(type);
        if (found == have.end() || found->second.size() != quantities.size())
            return false;
        for (size_t k = 0; k < quantities.size(); ++k) {
            if (quantities[k] <= 0 || found->second[k] < quantities[k])
                return false;
        }
    }
    return true;
}

// Sorts the ledger's mentions in the constructor and checks them in Find. It keeps references to
// the locator and the classes and pointers to mentions inside the ledger, so all three must
// outlive it.
class CraftingFinder {
public:
    CraftingFinder(const Ledger& ledger, const Locator& locate, const Classes& classes)
        : m_Locate(locate), m_Classes(classes)
    {
        // The whole ledger is read before any check, since a use may come before the document that
        // makes what it names.
        for (const auto& [source, entry] : ledger.m_Entries) {
            // The output "Core/Crafting/Magnet.json" is filed as "Magnet.json" under
            // "Core/Crafting/Magnet", the form in which documents name each other. Outputs that
            // differ only in extension share a key.
            for (const std::string& output : entry.m_Outputs)
                m_FilesOf[WithoutExtension(output)].push_back(Path(output).filename().string());
            for (const Mention& mention : entry.m_Mentions)
                Sort(mention);
        }
    }

    // To be called once: the errors are moved out at the end. Their order is that of the checks,
    // not that of the places in the sources.
    std::vector<std::string> Find()
    {
        FindSharedIdentifiers(m_Craftables, "craftable",
                              "the save keeps a craftable's count by it, and a pack finds its minerals by it");
        FindSharedIdentifiers(m_Recipes, "recipe",
                              "the save keeps what was crafted and a craft in progress by it, and the tutorial finds "
                              "its recipe by it");
        for (const Mention& use : m_Uses)
            Look(use);
        FindUnlisted();
        for (const auto& [book, paths] : m_Books)
            FindAmbiguous(paths);
        return std::move(m_Errors);
    }

private:
    void Sort(const Mention& mention)
    {
        if (mention.m_Kind.starts_with("made craftable:")) {
            m_Craftables.push_back(&mention);
            // 15 is the length of "made craftable:"; the rest is the short class name that
            // ReferCrafting appended. Changing the prefix means changing this number as well.
            m_ClassOf[mention.m_By] = mention.m_Kind.substr(15);
        } else if (mention.m_Kind == "made recipe") {
            m_Recipes.push_back(&mention);
            m_RecipeAt.try_emplace(mention.m_By, &mention);
        } else if (mention.m_Kind == "book recipe") {
            // One mention serves three checks: the recipes of its book in order, for ambiguity;
            // the set of all listed recipes; and the uses, where Look tests that the path leads to
            // a recipe.
            m_Books[mention.m_By].push_back(mention.m_Name);
            m_Listed.insert(mention.m_Name);
            m_Uses.push_back(mention);
        } else if (mention.m_Kind == "made mineral")
            m_MadeRarities.insert(mention.m_Name);
        else if (mention.m_Kind == "ingredient" || mention.m_Kind == "reward" || mention.m_Kind == "recipe" ||
                 mention.m_Kind == "craftable" || mention.m_Kind == "rarity")
            m_Uses.push_back(mention);
    }

    void FindSharedIdentifiers(const std::vector<const Mention*>& made, std::string_view what, std::string_view why)
    {
        std::map<std::string, const Mention*> first;
        for (const Mention* mention : made) {
            // Later mentions are compared with the first one only, so three documents with one
            // identifier give two errors, both naming the first.
            const auto [earlier, isNew] = first.try_emplace(mention->m_Name, mention);
            if (!isNew)
                Fail(*mention, fmt::format("the {} {} has the identifier '{}', which {} has too ({}): {}, so each "
                                           "{} needs its own",
                                           what, mention->m_By, mention->m_Name, earlier->second->m_By,
                                           earlier->second->m_Place.Text(), why, what));
        }
    }

    void Look(const Mention& use)
    {
        // These three kinds carry an identifier or a rarity; the kinds further down carry a
        // resource path, which has to be resolved to a class.
        if (use.m_Kind == "recipe")
            return LookFor(use, m_Recipes, "recipe");
        if (use.m_Kind == "craftable")
            return LookFor(use, m_Craftables, "craftable");
        if (use.m_Kind == "rarity")
            return LookForRarity(use);
        const std::string path = use.m_Name;
        const std::string kind = KindOf(path);
        if (kind.empty())
            return;  // a missing asset, which FindMissingReferences tells
        // The kind may be a class name or a file name such as "Magnet.png". For a file name Find
        // gives null, the IsA tests fail and Shown puts the file's name in the message.
        const Classes::Class* type = m_Classes.Find(kind);
        if (use.m_Kind == "ingredient" && !IsA(type, m_Classes, "Craftable"))
            Fail(use, fmt::format("an ingredient is a mineral (type: GrummCraftable, as in Core/Crafting/Minerals), "
                                  "but '{}' is {}",
                                  path, Shown(kind, type)));
        if (use.m_Kind == "reward" && !IsA(type, m_Classes, "GrummCraftableReward"))
            Fail(use, fmt::format("a reward is a power-up (type: GrummCraftablePickup, as in Core/Crafting/PowerUps) "
                                  "or a token (GrummCraftableToken), which leaves the crafting inventory for the "
                                  "player's counts as it is made, but '{}' is {}",
                                  path, Shown(kind, type)));
        if (use.m_Kind == "book recipe" && !IsA(type, m_Classes, "CraftingRecipe"))
            Fail(use, fmt::format("a recipe book lists recipes (type: GrummCraftingRecipe, as in "
                                  "Core/Crafting/Recipes), but '{}' is {}",
                                  path, Shown(kind, type)));
    }

    // An identifier that names a recipe or a craftable.
    void LookFor(const Mention& use, const std::vector<const Mention*>& made, std::string_view what)
    {
        // With nothing made of this sort there is nothing to compare with, and every use would
        // fail, so the check is left out.
        if (made.empty())
            return;
        // The names passed over on the way become the candidates for the suggestion; the list is
        // complete by the time the error needs it.
        std::vector<std::string> identifiers;
        for (const Mention* mention : made) {
            if (mention->m_Name == use.m_Name)
                return;
            identifiers.push_back(mention->m_Name);
        }
        Fail(use, fmt::format("no {} has the identifier '{}'{}", what, use.m_Name, Suggest(use.m_Name, identifiers)));
    }

    // A pack that draws from a rarity that no mineral has gives nothing of it.
    void LookForRarity(const Mention& use)
    {
        // Skipped when no mineral has been recorded at all, for the same reason as in LookFor.
        if (!m_MadeRarities.empty() && !m_MadeRarities.contains(use.m_Name))
            Fail(use,
                 fmt::format("no mineral is of the rarity {}, so the pack would draw nothing here: give a mineral of "
                             "Core/Crafting/Minerals.yaml that ItemRarity, or draw another",
                             use.m_Name));
    }

    // A recipe that no book lists is never made: the bench and the tutorial find recipes only in the book.
    void FindUnlisted()
    {
        if (m_Books.empty())
            return;
        for (const Mention* recipe : m_Recipes) {
            // Compares resource paths, not identifiers: m_By is the name of the recipe's document,
            // and a book lists its recipes by path. Being in one of the books is enough.
            if (!m_Listed.contains(recipe->m_By))
                Fail(*recipe, fmt::format("no recipe book lists the recipe {}, so the bench never makes it: add it to "
                                          "{}'s m_Recipes",
                                          recipe->m_By, m_Books.begin()->first));
        }
    }

    // As the crafting manager does at start, which refuses the whole book: every recipe is matched against the
    // ingredients of each other one, from the book's second on.
    void FindAmbiguous(const std::vector<std::string>& paths)
    {
        // Paths that do not load leave an empty slot, so an index here is still the position in
        // the book, which the loop over the offered recipes depends on.
        std::vector<std::optional<Recipe>> recipes;
        std::set<std::pair<size_t, size_t>> told;
        for (const std::string& path : paths)
            recipes.push_back(LoadRecipe(path));
        for (size_t made = 0; made < recipes.size(); ++made) {
            // Both directions are tried, since Makes is not symmetric, but the first recipe of the
            // book is never the offered one. With three recipes the pairs made/offered are 0/1,
            // 0/2, 1/2 and 2/1.
            for (size_t offered = 1; offered < recipes.size(); ++offered) {
                if (made == offered || !recipes[made] || !recipes[offered])
                    continue;
                // The pair goes into the set with the smaller index first, so 1/2 and 2/1 count as
                // one and two recipes that make each other are told once. Makes must stay in
                // front: the insert would otherwise mark pairs that do not match.
                if (Makes(*recipes[made], recipes[offered]->m_Ingredients) &&
                    told.insert(std::minmax(made, offered)).second)
                    m_Errors.push_back(
                        SourceError(recipes[offered]->m_Place,
                                    fmt::format("the ingredients of the recipe '{}' make '{}' too ({}), and the game "
                                                "refuses a book in which one recipe's ingredients make another: "
                                                "change a mineral of one",
                                                recipes[offered]->m_Identifier, recipes[made]->m_Identifier,
                                                recipes[made]->m_Place.Text()))
                            .what());
            }
        }
    }

    // Nothing for a path that is no recorded recipe or has no readable packed file; Look tells of
    // a path that leads to something else.
    std::optional<Recipe> LoadRecipe(const std::string& path) const
    {
        const auto made = m_RecipeAt.find(path);
        const std::optional<std::string> text = ReadFile(m_Locate(path + ".json"));
        if (made == m_RecipeAt.end() || !text)
            return std::nullopt;
        const Node body = ParseYaml(*text, path + ".json");
        // The place is that of the identifier in the source, so an error points to the text to be
        // edited and not to the packed file.
        Recipe recipe{made->second->m_Name, made->second->m_Place, {}, body["OrderImportant"].BoolOr(false)};
        for (const Node& stack : body["Ingredients"].Items()) {
            if (stack["Type"].IsScalar())
                recipe.m_Ingredients.push_back(
                    {stack["Type"].Text(), stack["Quantity"].IsNumber() ? stack["Quantity"].Number() : 0});
        }
        return recipe;
    }

    // The class of the packed document at the path, or the name of the file that is there instead; empty when
    // nothing is.
    std::string KindOf(const std::string& path) const
    {
        // The class of a craftable is already known from its mention, which saves reading its
        // file. A recipe is not kept there and goes the longer way through its JSON.
        if (const auto known = m_ClassOf.find(path); known != m_ClassOf.end())
            return known->second;
        const auto files = m_FilesOf.find(path);
        if (files == m_FilesOf.end())
            return {};
        if (const std::optional<std::string> text = ReadFile(m_Locate(path + ".json"))) {
            const Classes::Class* type = ClassOf(ParseYaml(*text, path + ".json"), m_Classes);
            return type ? type->m_Name : files->second.front();
        }
        // The list has at least one name, because a key comes into m_FilesOf only together with
        // its first file.
        return files->second.front();
    }

    static std::string Shown(const std::string& kind, const Classes::Class* type)
    {
        return type ? "a " + type->m_Name : kind;
    }

    // Adds to the list and returns, so one run tells every slip found. The SourceError is built
    // only for its text, which joins place and message.
    void Fail(const Mention& mention, const std::string& message)
    {
        m_Errors.push_back(SourceError(mention.m_Place, message).what());
    }

    const Locator& m_Locate;
    const Classes& m_Classes;
    std::map<std::string, std::vector<std::string>> m_FilesOf;  // the files' names of each output, by resource path
    std::map<std::string, std::string> m_ClassOf;               // of each craftable, by its resource path
    std::vector<const Mention*> m_Craftables;
    std::vector<const Mention*> m_Recipes;
    std::map<std::string, const Mention*> m_RecipeAt;         // by resource path
    std::map<std::string, std::vector<std::string>> m_Books;  // the recipes of each book, in its order
    std::set<std::string> m_Listed;
    std::set<std::string> m_MadeRarities;  // of the minerals
    std::vector<Mention> m_Uses;
    std::vector<std::string> m_Errors;
};

}  // namespace

void ReferCrafting(Job& job, const Document& document, const Classes& classes)
{
    const Classes::Class* type = ClassOf(document.m_Body, classes);
    // Depends on the tag, not on the type: a catalogue is searched for packs whether or not it has
    // a class known here.
    if (document.m_Body.IsMap() && document.m_Body["$classname"])
        ReferPacks(job, document.m_Body, Rarities(classes));
    if (IsA(type, classes, "Craftable")) {
        const Node& identifier = RequireIdentifier(document, "the craftable");
        job.Refer("made craftable:" + type->m_Name, identifier.Text(), identifier.Where(), document.m_Name);
        // Rewards are craftables too, but no minerals: leaving them out keeps the rarity of a
        // power-up from satisfying a pack that draws minerals. A mineral without ItemRarity counts
        // as Common, and the place is the identifier's, since the field may be absent.
        if (!IsA(type, classes, "GrummCraftableReward") && IsA(type, classes, "GrummCraftable"))
            job.Refer("made mineral", document.m_Body["ItemRarity"].TextOr("Common"), identifier.Where(),
                      document.m_Name);
    } else if (IsA(type, classes, "CraftingRecipe"))
        ReferRecipe(job, document);
    else if (IsA(type, classes, "RecipeBook"))
        ReferBook(job, document);
}

// To be run once the ledger holds all the documents: a recipe or mineral not yet entered would be
// told as missing. An empty result means that no slip was found.
std::vector<std::string> FindCraftingSlips(const Ledger& ledger, const Locator& locate, const Classes& classes)
{
    return CraftingFinder(ledger, locate, classes).Find();
}

}  // namespace pack

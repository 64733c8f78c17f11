/*
 * Checks a catalogue's records against those the game knows, and the ingredients of recipes
 * against what was packed. CheckCatalogue walks the document from its top: Check finds the records
 * among lists and maps, and Record tests each one and hands its fields back to Check. The checker
 * carries the current front and the ids seen so far along the walk, so the order of the document
 * matters, and the first slip throws. Ingredients take two steps: ReferIngredients notes them as
 * mentions, and FindWrongIngredients later reads them from the ledger and gathers errors instead
 * of throwing.
 */
#include "pack/check/Catalogue.h"

#include "pack/check/Classes.h"
#include "pack/check/Ranges.h"
#include "pack/source/Yaml.h"

#include "TessNet/wire/Store/Amounts.h"
#include "TessNet/wire/Store/ShopTabs.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <map>

namespace pack {
namespace {

constexpr std::string_view kTagKey = "$classname";
constexpr std::string_view kStoreItem = "TessNetClient.Store.Core.StoreItem";

// The game's own ranges of a price, a reward and an item, which it also holds the back end's records to.
using TessNetClient::Store::AmountRange;
using TessNetClient::Store::kItemAmounts;
using TessNetClient::Store::kPriceAmounts;
using TessNetClient::Store::kRewardAmounts;
using TessNetClient::Store::kVersionAmounts;

// The fronts whose items the shop and the crafting screens draw with their icons.
constexpr std::string_view kIconFronts[] = {"Boosts", "Upgrades", "Currency", "BoostIAP", "Crafting"};
constexpr std::string_view kStoreFront = "TessNetClient.Store.Core.StoreFront";
constexpr std::string_view kStoreVersion = "TessNetClient.Store.Cache.GetStoreDataVersionResponse";

// "TessNetClient.Store.Core.StoreItem" is a StoreItem.
std::string ShortName(std::string_view tag)
{
    // Without a dot, rfind gives npos, npos + 1 wraps to 0, and the tag stays whole.
    return std::string(tag.substr(tag.rfind('.') + 1));
}

class CatalogueChecker {
public:
    CatalogueChecker(Job& job, const Classes& classes) : m_Job(job), m_Classes(classes) {}

    // `kind` is what the value must be: "price", "reward", or anything. `held` is the tag of the record that the
    // field reads a map without one as, if it holds records.
    void Check(const Node& value, const std::string& what, std::string_view kind = {}, bool inReward = false,
               const std::string& held = {})
    {
        if (value.IsList()) {
            // Items keep what was asked of the list, and the index goes into the name: the second
            // price of a list is "Costs[1]".
            for (size_t i = 0; i < value.Items().size(); ++i)
                Check(value.Items()[i], fmt::format("{}[{}]", what, i), kind, inReward, held);
        } else if (value.IsMap() && !value[kTagKey] && held == kTagKey) {
            // Here `held` is "$classname" itself, which stands for a field without a default
            // record: each map in it must name its own.
            Fail(value, what + ": this record gives no \"$classname\", so the game reads it as nothing and leaves it "
                               "out: give it the \"$classname\" of its kind");
        } else if (value.IsMap() && (value[kTagKey] || m_Classes.FindWire(held))) {
            Record(value, what, kind, inReward, held);
        } else if (value.IsMap()) {
            // A plain map is no record, so its entries are free of `kind` and `held`, but they
            // still count as inside a reward.
            for (const Node& entry : value.Entries())
                Check(entry, Join(what, entry.Key()), {}, inReward);
        }
    }

private:
    static std::string Join(const std::string& what, const std::string& key)
    {
        return what.empty() ? key : what + "." + key;
    }

    // Tests the record's own fields before it goes down into nested records, so an outer slip is
    // reported before an inner one.
    void Record(const Node& value, std::string what, std::string_view kind, bool inReward, const std::string& held)
    {
        // A record known only from the field that holds it gets a made-up tag node with the
        // record's own place, so that errors still point into the source.
        const Node tag = value[kTagKey] ? value[kTagKey] : Node::Scalar(held, true, value.Where());
        const Classes::WireRecord* record = m_Classes.FindWire(tag.Text());
        if (!record)
            Fail(tag, Join(what, std::string(kTagKey)) + ": the game knows no record '" + tag.Text() + "'" +
                          Suggest(tag.Text(), m_Classes.WireTags()));
        const std::string name = ShortName(tag.Text());
        if (what.empty())
            what = name;
        if (!kind.empty() && record->m_Kind != kind)
            Fail(value,
                 fmt::format("{}: a {} is {}, not a {}", what, name,
                             record->m_Kind.empty() ? "neither a price nor a reward" : "a " + record->m_Kind, kind));
        // From here on, messages name the item instead of its position in the document, as in
        // "item Hat.Costs[0]".
        if (tag.Text() == kStoreItem)
            what = "item " + value["Name"].TextOr("");
        for (const Node& entry : value.Entries()) {
            // An unknown field is reported at its key and not at its value, hence the throw in
            // place of Fail.
            if (entry.Key() != kTagKey && std::ranges::find(record->m_Fields, entry.Key()) == record->m_Fields.end())
                throw SourceError(entry.KeyWhere(), fmt::format("{}: a {} has no field '{}'{}", what, name, entry.Key(),
                                                                Suggest(entry.Key(), record->m_Fields)));
            if (const auto type = record->m_Types.find(entry.Key()); type != record->m_Types.end())
                CheckType(type->second, entry, Join(what, entry.Key()));
        }
        // Once inside a reward, nested records are held to the reward ranges too, whatever their
        // own kind. Costs are the exception: they are passed on with false below.
        const bool isReward = inReward || record->m_Kind == "reward";
        if (record->m_Kind == "price")
            CheckAmounts(value, what, kPriceAmounts);
        if (isReward)
            CheckAmounts(value, what, kRewardAmounts);
        if (tag.Text() == kStoreFront) {
            // Set before the front's fields are walked below, because the items in them build
            // their mentions and titles from it.
            m_Front = value["Name"].TextOr("");
            CheckUnique(value["StoreFrontId"], what + ".StoreFrontId", "front", m_FrontIds);
        }
        if (tag.Text() == kStoreItem)
            StoreItem(value, what);
        if (tag.Text() == kStoreVersion)
            CheckAmounts(value, what, kVersionAmounts,
                         ": an installed game keeps the store fronts that it has until the revision goes up");
        for (const Node& entry : value.Entries()) {
            const auto found = record->m_Records.find(entry.Key());
            const std::string held = found == record->m_Records.end() ? std::string() : found->second;
            if (entry.Key() == "Costs" || entry.Key() == "CostsAlt")
                Check(entry, Join(what, entry.Key()), "price", false, held);
            else if (entry.Key() == "Rewards")
                Check(entry, Join(what, entry.Key()), "reward", true, held);
            else if (entry.Key() != kTagKey)
                Check(entry, Join(what, entry.Key()), {}, isReward, held);
        }
    }

    // As the game reads the back end's values: a number for a number, true or false, and a text.
    static void CheckType(const std::string& type, const Node& value, const std::string& what)
    {
        if (!value)
            return;
        // Quotes make a text of it: true is a bool, "true" is not.
        const bool isBool =
            value.IsScalar() && !value.IsQuoted() && (value.Text() == "true" || value.Text() == "false");
        // 3.0 passes this test as an integer and 3.5 does not. A text that looks like a number
        // needs quotes: 12 is refused, "12" is accepted.
        const bool fits = type == "bool"      ? isBool
                          : type == "integer" ? value.IsNumber() && value.Number() == std::floor(value.Number())
                          : type == "number"  ? value.IsNumber()
                                              : value.IsScalar() && (value.IsQuoted() || !value.IsNumber());
        if (!fits)
            Fail(value, fmt::format("{}: expected {}, not {}", what,
                                    type == "bool"     ? "true or false"
                                    : type == "text"   ? "a text"
                                    : type == "number" ? "a number"
                                                       : "a whole number",
                                    value.IsScalar()
                                        ? "'" + value.Text() + "'" +
                                              (type == "text" ? ", which reads as a number: write it in quotes" : "")
                                        : "a list or a map"));
        // The test above settles only the type; NotWhole can still object, and its own words are
        // then the message.
        if (type == "integer")
            if (const std::string problem = NotWhole(value, what); !problem.empty())
                Fail(value, problem);
    }

    // Only a keepsake may go without a price: it is every player's from the start, as the first outfits are.
    void StoreItem(const Node& item, const std::string& what)
    {
        CheckAmounts(item, what, kItemAmounts);
        CheckUnique(item["ItemId"], what + ".ItemId", "item", m_ItemIds);
        // The front's name is part of the mention: "Hat" in a front named "Shop" gives "Shop/Hat".
        if (const Node& name = item["Name"]; name.IsScalar())
            m_Job.Refer("made store item", m_Front + "/" + name.Text(), name.Where());
        if (const Node& id = item["ItemId"]; id.IsScalar())
            m_Job.Refer("made store item id", id.Text(), id.Where());
        CheckTabs(item["MetaTag"], what);
        const Node& costs = item["Costs"];
        const bool isConsumable = item["Consumable"].IsScalar() && item["Consumable"].Text() == "true";
        // An empty list counts as no price, while [{Coins: 0}] counts as one. The error points at
        // Costs when they are there, and at the item otherwise.
        if (isConsumable && (!costs.IsList() || costs.Items().empty()))
            Fail(costs ? costs : item,
                 what + " can be bought again and again, but has no price, so it can never be bought: give it Costs, "
                        "such as [{<<: *CoinPrice, Coins: 500}], or Coins: 0 for a free one");
        // Only an item drawn with its icon needs a sprite and a title. For "Hat_Red" the icon
        // asked for is "Icon_Hat".
        if (const Node& name = item["Name"]; name.IsScalar() && IsDrawn(item)) {
            m_Job.Refer("sprite", m_Classes.StoreIcon("Icon_" + ResourceName(name.Text())), name.Where());
            m_Job.Refer("text", TitleText(name.Text()), name.Where());
        }
    }

    // The shop shows an item only on the tabs that its tags name.
    static void CheckTabs(const Node& tags, const std::string& what)
    {
        if (!tags.IsScalar())
            return;
        const std::vector<std::string> tabs(std::begin(TessNetClient::Store::kShopTabs),
                                            std::end(TessNetClient::Store::kShopTabs));
        const std::string& text = tags.Text();
        // Cuts the text at its commas and trims spaces; empty parts are passed over. "A, ,B "
        // gives "A" and "B".
        for (size_t start = 0; start < text.size();) {
            const size_t end = std::min(text.find(',', start), text.size());
            std::string tag = text.substr(start, end - start);
            tag.erase(0, tag.find_first_not_of(' '));
            // For a tag of spaces only, the line above has erased everything; npos + 1 is then 0,
            // and nothing is left to erase.
            tag.erase(tag.find_last_not_of(' ') + 1);
            if (!tag.empty() && std::ranges::find(tabs, tag) == tabs.end())
                Fail(tags, fmt::format("{}.MetaTag: no tab of the shop is tagged '{}', so the item is shown on none; "
                                       "the tabs are {}{}",
                                       what, tag, fmt::join(tabs, ", "), Suggest(tag, tabs)));
            start = end + 1;
        }
    }

    // The part of an item's name before any "_", which its icon and most titles are named for.
    static std::string ResourceName(const std::string& name) { return name.substr(0, name.find('_')); }

    // The text id of the title that the item's tile shows: a boost's and an upgrade's are named for the whole name.
    std::string TitleText(const std::string& name) const
    {
        // "Hat_Red" gives "Store_Hat_Red" in Upgrades and "Store_Hat" in fronts other than these
        // two. In Boosts the whole name is used as well, but StoreText has the last word on the
        // id.
        if (m_Front == "Boosts")
            return m_Classes.StoreText("Store_" + name);
        return "Store_" + (m_Front == "Upgrades" ? name : ResourceName(name));
    }

    // Whether the shop draws the item with its icon: a sprite of UI/Atlas, from Core/_UI/Icons.svg.
    bool IsDrawn(const Node& item) const
    {
        if (std::ranges::find(kIconFronts, m_Front) == std::end(kIconFronts))
            return false;
        // One reward tagged "Hidden" is enough to leave the item undrawn.
        return std::ranges::none_of(item["Rewards"].Items(), [](const Node& reward) {
            return reward["Tag"].IsScalar() && reward["Tag"].Text() == "Hidden";
        });
    }

    // An id that two records share: the game keeps only one of them, and a player's purchases are saved by item id.
    static void CheckUnique(const Node& id, const std::string& what, std::string_view kind,
                            std::map<std::string, Place>& seen)
    {
        if (!id.IsScalar())
            return;
        // try_emplace keeps the first place and changes nothing for a repeat, so the error can
        // point to both records. Ids are compared as texts: 7 and 07 count as different.
        const auto [first, isNew] = seen.try_emplace(id.Text(), id.Where());
        if (!isNew)
            Fail(id, fmt::format("{} is {}, which the {} at {} has already: give each {} an id of its own, one never "
                                 "used before",
                                 what, id.Text(), kind, first->second.Text(), kind));
    }

    template <size_t n>
    void CheckAmounts(const Node& record, const std::string& what, const AmountRange (&amounts)[n],
                      std::string_view why = {})
    {
        // Looks only at the fields in the table, and those that the record leaves out pass. `why`
        // is added to the error about a range, not to the one about a value that is no number.
        for (const AmountRange& amount : amounts) {
            const Node& value = record[amount.field];
            if (!value)
                continue;
            const std::string place = Join(what, std::string(amount.field));
            if (!value.IsNumber())
                Fail(value, place + ": expected a number, not '" + (value.IsScalar() ? value.Text() : "a list") + "'");
            if (const std::string outside = OutsideRange(amount.min, amount.max, value, place); !outside.empty())
                Fail(value, outside + std::string(why));
        }
    }

    // Marked noreturn, as callers go on to use what they tested: Record reads `record` right after
    // the null case has failed.
    [[noreturn]] static void Fail(const Node& node, const std::string& message)
    {
        throw SourceError(node.Where(), message);
    }

    Job& m_Job;
    const Classes& m_Classes;
    std::string m_Front;  // the name of the front whose items are being checked
    // Kept for the whole document, so two fronts cannot reuse an item id. CheckCatalogue makes a
    // new checker each time, so the ids of separate documents are not compared.
    std::map<std::string, Place> m_ItemIds, m_FrontIds;
};

// The class that a packed document's "type" names, or null.
const Classes::Class* TypeOfPacked(const Path& file, const Classes& classes)
{
    // A file that is not there gives null, as does one whose "type" names no known class.
    const std::optional<std::string> text = ReadFile(file);
    if (!text)
        return nullptr;
    // The packed documents are JSON, which a YAML parser reads as well.
    const Node document = ParseYaml(*text, file.string());
    return document.IsMap() && document["type"].IsScalar() ? classes.Find(document["type"].Text()) : nullptr;
}

}  // namespace

void CheckCatalogue(Job& job, const Document& document, const Classes& classes)
{
    // Starts with an empty name, so a record at the top is called by its short name, and other
    // values there by their keys alone.
    CatalogueChecker(job, classes).Check(document.m_Body, "");
}

void ReferIngredients(Job& job, const Document& document, const Classes& classes)
{
    const Classes::Class* recipe = classes.Find("CraftingRecipe");
    const Node& type = document.m_Body["type"];
    const Classes::Class* authored = type.IsScalar() ? classes.Find(type.Text()) : nullptr;
    // Nothing is noted unless the document's class is a kind of recipe. If `classes` has no recipe
    // class, no document qualifies.
    if (!recipe || !authored || !authored->IsA(*recipe))
        return;
    for (const Node& ingredient : document.m_Body["Ingredients"].Items()) {
        if (const Node& path = ingredient["Type"]; path.IsScalar())
            job.Refer("ingredient", path.Text(), path.Where());
    }
}

std::vector<std::string> FindWrongIngredients(const Ledger& ledger, const Locator& locate, const Classes& classes)
{
    std::vector<std::string> errors;
    const Classes::Class* made = classes.Find("GrummCraftableReward");
    if (!made)
        return errors;
    for (const auto& [source, entry] : ledger.m_Entries) {
        for (const Mention& mention : entry.m_Mentions) {
            if (mention.m_Kind != "ingredient")
                continue;
            const Classes::Class* type = TypeOfPacked(locate(mention.m_Name + ".json"), classes);
            // The SourceError is built for its text and not thrown, so one pass lists the wrong
            // ingredients together. A null type, from a file that is missing or names no known
            // class, is no error here.
            if (type && type->IsA(*made))
                errors.push_back(SourceError(mention.m_Place,
                                             fmt::format("an ingredient is a mineral that the bench holds (type: "
                                                         "GrummCraftable, as in Core/Crafting/Minerals), but '{}' is a "
                                                         "{}, which only a recipe makes",
                                                         mention.m_Name, type->m_Name))
                                     .what());
        }
    }
    return errors;
}

}  // namespace pack

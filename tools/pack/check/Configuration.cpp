/*
 * Holds the shipped global configuration to rules that its class description cannot express, and
 * throws at the first slip. CheckConfiguration picks out the right document, has it checked
 * against the class and then runs the narrower checks one by one. These pass over values that are
 * missing or of another kind, and compare only those they can read. The references to store items
 * come last, so ReferStoreItems records none for a configuration that failed a check.
 */
#include "pack/check/Configuration.h"

#include "pack/check/Check.h"
#include "pack/check/Classes.h"

#include <fmt/format.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace pack {
namespace {

constexpr std::string_view kConfiguration = "GenericConfiguration";
// 1 January 2016 in milliseconds: the earliest date that the configuration gives.
constexpr double kFirstDate = 1'451'606'400'000;

// Throws, so the code after a call needs no else or return; the message carries the place of the
// node at fault.
[[noreturn]] void Fail(const Node& node, const std::string& message)
{
    throw SourceError(node.Where(), message);
}

// The shipped configurations lie in a folder for each build type: PreCache/Default/GenericConfiguration.
std::string_view SectorOf(std::string_view name)
{
    // Names outside the folder give an empty view, which equals no sector.
    // "PreCache/Default/GenericConfiguration" gives "GenericConfiguration". The result is a view
    // into the given name and must not outlive it.
    if (!name.starts_with("PreCache/"))
        return {};
    return name.substr(name.rfind('/') + 1);
}

void CheckPrizes(const Node& body)
{
    for (const Node& entry : body.Entries()) {
        if (!entry.Key().starts_with("MysteryBox_"))
            continue;
        for (const Node& prize : entry.Items()) {
            const Node& least = prize["quantityMin"];
            const Node& most = prize["quantityMax"];
            // Equal numbers pass: 3 and 3 give exactly 3, while 3 and 2 fail. With either number
            // absent there is nothing to compare.
            if (least.IsNumber() && most.IsNumber() && most.Number() < least.Number())
                Fail(most, fmt::format("{}: the prize {} gives from {} up to, but not at, {}, which is below it: give "
                                       "quantityMax the same number for exactly that many, or a larger one",
                                       entry.Key(), prize["id"].TextOr("?"), least.Text(), most.Text()));
        }
    }
}

// Each name once: `what` says what the name is of.
void CheckUnique(const Node& name, std::string_view what, std::map<std::string, Place>& seen)
{
    if (!name.IsScalar())
        return;
    // try_emplace leaves an earlier entry alone, so the error stands at the second use and points
    // back to the first. The caller keeps one map for each sort of name, so a hunt and a reward
    // may share one.
    if (const auto [first, isNew] = seen.try_emplace(name.Text(), name.Where()); !isNew)
        Fail(name, fmt::format("{} '{}' is the name of the one at {} too: give each its own", what, name.Text(),
                               first->second.Text()));
}

void CheckHunts(const Node& hunt)
{
    // The rewards are gathered in full before the hunts are read, since each prize of a hunt is
    // looked up among them.
    std::map<std::string, Place> rewards, hunts;
    for (const Node& reward : hunt["Rewards"].Items())
        CheckUnique(reward["Identifier"], "WeeklyHunt's reward", rewards);
    double lastStart = 0;
    for (const Node& entry : hunt["Hunts"].Items()) {
        CheckUnique(entry["Name"], "the hunt", hunts);
        if (const Node& start = entry["StartDateUTC"]; start.IsNumber()) {
            // Equal starts pass. A hunt without a number for its date leaves lastStart as it was,
            // so with starts of 100, none and 90 the third is compared with 100 and fails.
            if (start.Number() < lastStart)
                Fail(start, fmt::format("the hunt {} starts before the one above it, and the game leaves it out: list "
                                        "the hunts in the order of their StartDateUTC",
                                        entry["Name"].TextOr("?")));
            lastStart = start.Number();
        }
        // Only a list that is present and empty fails here; a hunt with no Prizes key gets past
        // this check.
        if (const Node& prizes = entry["Prizes"]; prizes.IsList() && prizes.Items().empty())
            Fail(prizes, fmt::format("the hunt {} has no prizes, and the game leaves it out: give it one of "
                                     "WeeklyHunt's Rewards for each of its weeks",
                                     entry["Name"].TextOr("?")));
        for (const Node& prize : entry["Prizes"].Items()) {
            if (prize.IsScalar() && !rewards.contains(prize.Text()))
                Fail(prize, fmt::format("the hunt {} gives the prize '{}', which is none of WeeklyHunt's Rewards: "
                                        "name one of their Identifiers",
                                        entry["Name"].TextOr("?"), prize.Text()));
        }
    }
}

// The letters of a name, without its digits: "Tier7" and "Tier2" differ only in their number.
std::string LettersOf(std::string_view name)
{
    // Only the digits 0 to 9 are dropped, and case is kept: "Tier12" gives "Tier", "tier1" gives
    // "tier".
    std::string letters;
    std::ranges::copy_if(name, std::back_inserter(letters), [](char c) { return c < '0' || c > '9'; });
    return letters;
}

// A chest that a hunt gives is of a tier whose prizes the configuration lists, as MysteryBox_<tier>; the game would
// give a chest of another tier in its place. Other rewards have no tier, and the game reads none.
void CheckChestTiers(const Node& body)
{
    constexpr std::string_view kTable = "MysteryBox_";
    // What follows the prefix is the tier: the key "MysteryBox_Tier2" adds "Tier2". The match
    // below is exact, including case.
    std::vector<std::string> tiers;
    for (const Node& entry : body.Entries()) {
        if (entry.Key().starts_with(kTable))
            tiers.push_back(entry.Key().substr(kTable.size()));
    }
    for (const Node& reward : body["WeeklyHunt"]["Rewards"].Items()) {
        const Node& tier = reward["TypeParams"];
        if (!tier.IsScalar())
            continue;
        const std::string identifier = reward["Identifier"].TextOr("?");
        // A reward of another type must leave TypeParams empty or out. A chest with an empty text
        // goes on to the search below, and so fails unless a table has an empty tier.
        if (reward["Type"].TextOr("") != "MysteryBox") {
            if (!tier.Text().empty())
                Fail(tier, fmt::format("the hunt's reward {} is no chest, so the game reads no tier from its "
                                       "TypeParams '{}': leave it \"\"",
                                       identifier, tier.Text()));
            continue;
        }
        if (std::ranges::find(tiers, tier.Text()) != tiers.end())
            continue;
        std::string listed;
        for (const std::string& name : tiers)
            listed += (listed.empty() ? "" : ", ") + name;
        // A wrong number is told by the list alone: any other number would be a guess.
        const bool numberOnly = std::ranges::any_of(
            tiers, [&](const std::string& name) { return LettersOf(name) == LettersOf(tier.Text()); });
        Fail(tier, fmt::format("the hunt's reward {} is a chest of the tier '{}', which has no prizes here: a chest's "
                               "TypeParams is one of {}, as the tables {}<tier> list their prizes{}",
                               identifier, tier.Text(), listed, kTable, numberOnly ? "" : Suggest(tier.Text(), tiers)));
    }
}

// The season of the seasonal offer: 0 runs it without dates, and a date is in milliseconds, as the hunts' are.
void CheckSeason(const Node& body)
{
    const Node& start = body["SeasonalPromoStartTime"];
    const Node& end = body["SeasonalPromoEndTime"];
    for (const Node* time : {&start, &end}) {
        // Catches a date written in seconds: 1827619200 read as milliseconds is about 21 days into
        // 1970. A 0 passes, as it stands for no date.
        if (time->IsNumber() && time->Number() > 0 && time->Number() < kFirstDate)
            Fail(*time, fmt::format("{} is {}, which is in 1970: a date here is in milliseconds since 1970 (UTC), "
                                    "such as 1827619200000 for 1 December 2027",
                                    time->Key(), time->Text()));
    }
    // Once a start is set, an end of 0 or one equal to the start fails too. A start of 0 lets any
    // end through, apart from the check above.
    if (start.IsNumber() && end.IsNumber() && start.Number() > 0 && end.Number() <= start.Number())
        Fail(end, "the seasonal offer ends before it starts: give SeasonalPromoEndTime a later date than "
                  "SeasonalPromoStartTime");
}

void ReferStoreItems(Job& job, const Node& body)
{
    // The two lists name items in different ways, so they are referred to under two kinds: daily
    // rewards by name under the DailyRewards/ prefix, promoted items by their bare id.
    for (const Node& name : body["DailyRewards"].Items()) {
        if (name.IsScalar())
            job.Refer("store item", "DailyRewards/" + name.Text(), name.Where());
    }
    for (const Node& id : body["ItemPromo"].Items()) {
        if (id.IsScalar())
            job.Refer("store item id", id.Text(), id.Where());
    }
}

}  // namespace

void CheckConfiguration(Job& job, const std::string& name, Node& body)
{
    const std::string_view sector = SectorOf(name);
    // Without class descriptions there is nothing to hold the document to, so even the checks that
    // need no class are left out.
    if (sector != kConfiguration || !job.GetClasses())
        return;
    // First of all, so that a slip in a key or a type is told as such before the checks below,
    // which would pass over it in silence.
    CheckDocumentAs(job, name, body, kConfiguration);
    CheckPrizes(body);
    CheckHunts(body["WeeklyHunt"]);
    CheckChestTiers(body);
    CheckSeason(body);
    ReferStoreItems(job, body);
}

}  // namespace pack

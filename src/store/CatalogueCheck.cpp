/*
 * Checks store records by serialising them and comparing the named members with tables of
 * permitted ranges. The search goes down through nested records and lists, and ends at the first
 * problem. Each check returns that problem as text, and an empty text means that none was found.
 * LeaveOutUnfitItems uses the result to remove items from the fronts in place.
 */
#include "store/CatalogueCheck.h"

#include "TessNet/wire/Store/Amounts.h"

namespace grumm::CatalogueCheck {

namespace {

using TessNetClient::TessNetSerialisable;
using TessNetClient::WireMap;
using TessNetClient::WireValue;
using TessNetClient::Store::AmountRange;

std::optional<double> NumberOf(const WireValue& value)
{
    return std::visit(
        [](const auto& held) -> std::optional<double> {
            using Held = std::remove_cvref_t<decltype(held)>;
            // A bool counts as arithmetic in C++, so it is excluded by name; otherwise true would
            // be checked as the amount 1.
            if constexpr (std::is_arithmetic_v<Held> && !std::is_same_v<Held, bool>)
                return static_cast<double>(held);
            return std::nullopt;
        },
        static_cast<const WireValue::variant&>(value));
}

// The records that a member holds: one, or a list of them.
std::vector<const TessNetSerialisable*> RecordsIn(const WireValue& value)
{
    // The pointers are borrowed from the shared pointers inside the value, so they must not be
    // used after it is gone or changed. Null records are dropped.
    std::vector<const TessNetSerialisable*> records;
    if (const auto* record = value.As<std::shared_ptr<TessNetSerialisable>>(); record && *record)
        records.push_back(record->get());
    if (const auto* list = value.As<std::vector<WireValue>>()) {
        for (const WireValue& element : *list) {
            // An element may itself be a list, so the recursion flattens any depth into one list
            // in reading order.
            const std::vector<const TessNetSerialisable*> inner = RecordsIn(element);
            records.insert(records.end(), inner.begin(), inner.end());
        }
    }
    return records;
}

// The first amount of the record, or of the records that it holds (such as a pack's parts), outside its range.
std::string AmountProblem(const TessNetSerialisable& record, std::span<const AmountRange> amounts)
{
    WireMap members;
    record.SerialiseMembers(members);
    for (const AmountRange& amount : amounts) {
        const WireValue* value = members.Find(std::string(amount.field));
        // A member that is absent or isn't a number gives no amount and passes; only numbers that
        // are present are held to the range.
        const std::optional<double> number = value ? NumberOf(*value) : std::nullopt;
        const engine::Type::Range range{amount.min, amount.max};
        if (number && !range.Holds(*number))
            return range.Problem(amount.field, *number);
    }
    // Nested records are held to the same table as the outer one. The record's own amounts come
    // first, so its problem is the one reported when both have one.
    for (const auto& [key, value] : members) {
        for (const TessNetSerialisable* inner : RecordsIn(value)) {
            if (std::string problem = AmountProblem(*inner, amounts); !problem.empty())
                return problem;
        }
    }
    return {};
}

// An entry that the reader could not make, such as one whose class the game does not know, stands as null: it would
// show as a blank price, or grant nothing.
template <class Entry>
std::string FirstProblem(std::string_view list, const std::vector<std::shared_ptr<Entry>>& entries,
                         std::span<const AmountRange> amounts)
{
    for (size_t i = 0; i < entries.size(); ++i) {
        // The index counts from zero: a null second cost is reported as "Costs[1]".
        if (!entries[i])
            return Format("{0}[{1}] names no class that the game knows", list, i);
        if (std::string problem = AmountProblem(*entries[i], amounts); !problem.empty())
            return problem;
    }
    return {};
}

}  // namespace

std::string CostProblem(const TessNetClient::Store::Core::StoreCostPackage& cost)
{
    return AmountProblem(cost, TessNetClient::Store::kPriceAmounts);
}

std::string ItemProblem(const StoreItem& item)
{
    // An empty cost list is a problem only for a consumable item; one that isn't consumable goes
    // on to the checks below.
    if (item.Consumable && item.Costs.empty())
        return "it can be bought again and again, but has no price";
    // Each later check runs only while no problem is found, so costs are reported before rewards,
    // and rewards before the item's own amounts.
    std::string problem = FirstProblem("Costs", item.Costs, TessNetClient::Store::kPriceAmounts);
    if (problem.empty())
        problem = FirstProblem("Rewards", item.Rewards, TessNetClient::Store::kRewardAmounts);
    if (problem.empty())
        problem = AmountProblem(item, TessNetClient::Store::kItemAmounts);
    return problem;
}

void LeaveOutUnfitItems(std::span<const StoreFrontPtr> fronts)
{
    for (const StoreFrontPtr& front : fronts) {
        // The lists are changed in place, and the remaining items keep their order. The fronts and
        // their items must not be null, as both are dereferenced untested.
        std::erase_if(front->Items, [&](const StoreItemPtr& item) {
            const std::string problem = ItemProblem(*item);
            if (!problem.empty())
                Log::Error(Format("[Store] Leaving out item {0} {1} of the front {2}: {3}", item->ItemId, item->Name,
                                  front->Name, problem));
            return !problem.empty();
        });
    }
}

}  // namespace grumm::CatalogueCheck

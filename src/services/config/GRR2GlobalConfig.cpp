/*
 * Turns the JSON dictionary kept by the base class into typed tuning values. When the values
 * change, OnConfigKeyValuesUpdated first drops the single numbers that lie outside the ranges
 * described in GenericConfiguration, then lets the base class go on. The getters convert anew on
 * each call; reward and level lists also run through a problem function, where an empty text means
 * that the entry may stay. A value of the wrong kind generally throws out of the getter, while a
 * number out of range costs a list just that entry.
 */
#include "services/config/GRR2GlobalConfig.h"

#include "engine/core/Strings.h"
#include "services/config/GenericConfiguration.h"

#include <algorithm>
#include <limits>

namespace grumm {

DESCRIBE(GRR2GlobalConfig)
{
    FIELD(m_SectorName);
    // So that the values are there at the first frame of those who read them.
    ORDER(-3000);
}

namespace {

// Unwraps a parse result, or throws a runtime_error that shows the offending JSON, so that a bad
// value does not pass for a default.
template <class T>
T Require(const std::optional<T>& parsed, const Json& value, std::string_view kind)
{
    if (!parsed)
        throw std::runtime_error(fmt::format("Expected {} but found {}", kind, value.Dump()));
    return *parsed;
}

int ToInteger(const Json& value)
{
    // Beyond int's ends a number is held at the end, so that a range check sees how far out it lies, and no count
    // wraps round into one that looks sound.
    if (value.IsInteger())
        return static_cast<int>(
            std::clamp<int64_t>(value.AsInteger(), std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    if (value.IsString())
        return Require(ParseInt(value.AsString()), value, "an integer");
    // A fraction is rounded, by default to the nearest whole number with halves to the even one:
    // 2.5 gives 2 and 3.5 gives 4. Unlike an integer, a number beyond int's ends is not clamped
    // but throws. The check comes before the cast because casting a double that does not fit is
    // undefined.
    const double rounded = std::nearbyint(value.AsNumber());
    const bool fits = std::abs(rounded) <= std::numeric_limits<int>::max();
    return Require(fits ? std::optional(static_cast<int>(rounded)) : std::nullopt, value, "a 32-bit integer");
}

bool ToFlag(const Json& value)
{
    if (value.IsString())
        return Require(ParseBool(value.AsString()), value, "true or false");
    return value.IsNumber() ? value.AsNumber() != 0 : value.AsBool();
}

// The element type follows from what convert returns. An exception from one element ends the whole
// conversion, and no partial list comes back.
template <class Convert>
auto ToList(const Json& list, Convert convert)
{
    std::vector<decltype(convert(list))> converted;
    for (const Json& element : list.AsArray())
        converted.push_back(convert(element));
    return converted;
}

// More than any reward of the game; beyond it a sum could near the end of int.
constexpr int kPlenty = 999'999'999;

std::string RangeProblem(std::string_view field, double value, double least, double most)
{
    const engine::Type::Range range{least, most};
    return range.Holds(value) ? std::string() : range.Problem(field, value);
}

std::string LevelProblem(const ScoreProgressLevel& level)
{
    return ScoreProgressLevel::StaticType().RangeProblem(&level, "ScoreProgressLevel");
}

std::string SigninRewardProblem(const FacebookSigninRewards& reward)
{
    return RangeProblem("quantity", reward.quantity, 0, kPlenty);
}

// The checks stop at the first problem. The maximum is held against the prize's own minimum, so 5
// to 3 is a problem while 5 to 5 is not.
std::string PrizeProblem(const PrizeData& prize)
{
    std::string problem = RangeProblem("quantityMin", prize.quantityMin, 0, kPlenty);
    if (problem.empty())
        problem = RangeProblem("quantityMax", prize.quantityMax, prize.quantityMin, kPlenty);
    if (problem.empty())
        problem = RangeProblem("probability", prize.probabilityWeight, 0, kPlenty);
    return problem;
}

// The list's elements, converted; one whose numbers lie outside their ranges is left out with an error line.
template <class Convert, class Problem>
auto ToCheckedList(std::string_view key, const Json& list, Convert convert, Problem problem)
{
    auto converted = ToList(list, convert);
    std::erase_if(converted, [&](const auto& entry) {
        const std::string found = problem(entry);
        if (!found.empty())
            Log::Error(Format("[GRR2GlobalConfig] Leaving out an entry of {0}: {1}", key, found));
        return !found.empty();
    });
    return converted;
}

// By a name alone: ParseEnum would take a number too.
template <class E>
std::optional<E> FindByName(std::predicate<std::string_view> auto matches)
{
    for (const EnumNames::Entry& entry : NamesOf<E>().Entries()) {
        if (matches(entry.name))
            return static_cast<E>(entry.value);
    }
    return std::nullopt;
}

// Matches the case of the name exactly. An unknown name or a value that is no text does not throw
// but gives Tier0 with an error line, so the entry itself is kept.
EMysteryBoxType ToBoxType(const Json& value)
{
    const std::string text = value.IsString() ? value.AsString() : "";
    if (const auto type = FindByName<EMysteryBoxType>([&](std::string_view name) { return name == text; }))
        return *type;
    Log::Error(Format("Could not parse mysteryBoxType: {0} with exception: {1} defaulting to: {2}", text,
                      "There is no such type.", EMysteryBoxType::Tier0));
    return EMysteryBoxType::Tier0;
}

ScoreProgressLevel ToLevel(const Json& level)
{
    if (!level.IsObject())
        throw std::runtime_error("Expected an object but found " + level.Dump());
    // A level without targetPoints gets 0, which is below the least of 1 in ScoreProgressLevel's
    // description, so LevelProblem later has it left out.
    const Json* points = level.Find("targetPoints");
    return {points ? ToInteger(*points) : 0, ToBoxType(level["mysteryBoxType"])};
}

FacebookSigninRewards ToSigninReward(const Json& reward)
{
    const Json& type = reward["rewardType"];
    // Unlike ToBoxType this ignores case, and an unknown name throws, which fails the whole list.
    const auto named =
        FindByName<ERewardType>([&](std::string_view name) { return EqualsIgnoreCase(name, type.AsString()); });
    return {ToInteger(reward["quantity"]), Require(named, type, "a reward type")};
}

PrizeData ToPrize(const Json& prize)
{
    PrizeData data;
    data.localisedName = prize["id"].AsString();
    data.probabilityWeight = static_cast<float>(prize["probability"].AsNumber());
    data.quantityMin = ToInteger(prize["quantityMin"]);
    data.quantityMax = ToInteger(prize["quantityMax"]);
    return data;
}

// A tuning number may come as a text, as the getters read it ("3"), and is held to its range all the same; a text that
// is no number would make the getter throw.
std::string TuningProblem(const engine::Type::Field& field, const Json& value)
{
    // Anything but a number or a text, such as a list, leaves this empty and counts as no problem
    // here. The caller must have made sure that field.range is set.
    std::optional<double> number = value.IsNumber() ? std::optional(value.AsNumber()) : std::nullopt;
    if (value.IsString()) {
        number = ParseDouble(value.AsString());
        if (!number)
            return Format("{0} is {1}, which is no number", field.name, value.Dump());
    }
    return number && !field.range->Holds(*number) ? field.range->Problem(field.name, *number) : std::string();
}

}  // namespace

// Works on a copy of the dictionary and writes it back only if something was erased. For example,
// 500 for MaxFreeVideos lies outside 0 to 100, so the key goes and MaxFreeVideos() gives its
// default of 0.
void GRR2GlobalConfig::OnConfigKeyValuesUpdated()
{
    std::optional<Json> values = Dictionary();
    if (values && values->IsObject()) {
        bool isSifted = false;
        for (const engine::Type::Field& field : GenericConfiguration::StaticType().Fields()) {
            const Json* value = values->Find(field.name);
            const std::string problem = field.range && value ? TuningProblem(field, *value) : std::string();
            if (problem.empty())
                continue;
            Log::Error(Format("[GRR2GlobalConfig] Leaving out a value: {0}", problem));
            values->Erase(field.name);
            isSifted = true;
        }
        if (isSifted)
            SetDictionary(std::move(values));
    }
    // Comes after the sifting, so that whatever the base class sets off reads the values that
    // remain.
    Super::OnConfigKeyValuesUpdated();
}

std::optional<std::vector<ScoreProgressLevel>> GRR2GlobalConfig::GetScoreProgressLevels() const
{
    const Json* levels = Find("ScoreProgressLevels");
    // A missing or null key gives no list at all, which callers can tell from a list that is
    // present but empty.
    if (!levels || levels->IsNull())
        return std::nullopt;
    return ToCheckedList("ScoreProgressLevels", *levels, ToLevel, LevelProblem);
}

std::vector<BoxData> GRR2GlobalConfig::GetMysteryBoxRewards() const
{
    std::vector<BoxData> boxes;
    for (const EMysteryBoxType type : EnumValues<EMysteryBoxType>()) {
        // Tier0 is read from MysteryBox_Tier0, and so on; a key that is missing or holds no array
        // yields no box. Weights are normalised after the unfit prizes are gone, so those left
        // share the whole: weights 1 and 3 become 0.25 and 0.75.
        const std::string key = "MysteryBox_" + EnumName(type);
        if (const Json* prizes = Find(key); prizes && prizes->IsArray())
            boxes.emplace_back(type, ToCheckedList(key, *prizes, ToPrize, PrizeProblem)).Normalise();
    }
    return boxes;
}

std::vector<FacebookSigninRewards> GRR2GlobalConfig::FacebookRewards() const
{
    if (const Json* rewards = Find("FacebookRewards"))
        return ToCheckedList("FacebookRewards", *rewards, ToSigninReward, SigninRewardProblem);
    Log::Error("Expected to get FacebookRewards from Dictionary");
    return {};
}

std::vector<std::string> GRR2GlobalConfig::DailyRewardList() const
{
    const Json* names = Find("DailyRewards");
    return names ? ToList(*names, [](const Json& name) { return name.AsString(); }) : std::vector<std::string>();
}

std::optional<std::vector<int>> GRR2GlobalConfig::ItempPromoList() const
{
    const Json* ids = Find("ItemPromo");
    return ids ? std::optional(ToList(*ids, ToInteger)) : std::nullopt;
}

const Json* GRR2GlobalConfig::MessageManagementData() const
{
    const Json* data = Find("MessageManagement");
    return data && data->IsObject() ? data : nullptr;
}

int GRR2GlobalConfig::Integer(std::string_view key, int fallback) const
{
    const Json* value = Find(key);
    return value ? ToInteger(*value) : fallback;
}

bool GRR2GlobalConfig::Flag(std::string_view key, bool fallback) const
{
    const Json* value = Find(key);
    return value ? ToFlag(*value) : fallback;
}

// Read in 64 bits, since present-day epoch milliseconds are far beyond int's 2,147,483,647.
int64_t GRR2GlobalConfig::Epoch(std::string_view key) const
{
    const Json* value = Find(key);
    return value ? value->AsInteger() : -1;
}

}  // namespace grumm

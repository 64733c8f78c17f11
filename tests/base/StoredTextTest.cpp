/*
 * Fixes the exact text in which preferences, versions, JSON and saved records are stored, and what
 * reading makes of damaged or foreign text. Stored data outlives the program that wrote it, so a
 * changed digit or key order would show here. Writing goes through the preferences adaptor,
 * JSONBuilder or SaveRecord. The ways back differ in strictness: some give a default, some log,
 * some throw, and records are refused as a whole.
 */
#include "base/VersionNumber.h"
#include "base/json/JSONBuilder.h"
#include "base/json/JSONDictHelper.h"
#include "base/json/JSONPresentationFormatter.h"
#include "base/json/JsonConversions.h"
#include "base/json/SavedRecord.h"
#include "base/prefs/DefaultPrefsAdaptor.h"
#include "base/random/MinMaxRangeInt.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using PrefsAdaptor = WorldTest;
using Versions = WorldTest;
using JsonHelpers = WorldTest;

TEST_F(PrefsAdaptor, KeepsWideValuesAsTheseExactTexts)
{
    DefaultPrefsAdaptor prefs;
    // Doubles are written with at most 15 significant digits, and exponents with a sign and at
    // least two digits.
    const std::pair<double, std::string> doubles[] = {
        {0.1, "0.1"}, {-2.5, "-2.5"}, {1e20, "1E+20"}, {1.5e-5, "1.5E-05"}, {1.0 / 3, "0.333333333333333"}};
    for (const auto& [value, text] : doubles) {
        prefs.SetDouble("d", value);
        EXPECT_EQ(prefs.GetString("d"), text);
        // Compared with the text and not the value: 1/3 loses its last digits on the way and does
        // not come back exactly.
        EXPECT_EQ(prefs.GetDouble("d"), std::stod(text));
    }
    // This is -(2^53 + 1), which a double cannot hold, so a detour through one would change the
    // last digit.
    prefs.SetLong("l", -9007199254740993);
    EXPECT_EQ(prefs.GetString("l"), "-9007199254740993");
    EXPECT_EQ(prefs.GetLong("l"), -9007199254740993);
    prefs.SetBool("b", true);
    EXPECT_EQ(prefs.GetString("b"), "True");
}

TEST_F(PrefsAdaptor, GivesTheDefaultForWhatDoesNotParse)
{
    DefaultPrefsAdaptor prefs;
    // Returns the interface, so the calls below go through IPrefsAdaptor and use its default
    // arguments.
    const auto holding = [&](std::string_view text) -> IPrefsAdaptor& {
        prefs.SetString("key", text);
        return prefs;
    };
    EXPECT_TRUE(holding(" true ").GetBool("key"));
    EXPECT_FALSE(holding("yes").GetBool("key"));
    EXPECT_EQ(holding("many").GetDouble("key", 7), 7);
    // Outer spaces, a plus sign and thousands commas are accepted.
    EXPECT_EQ(holding(" +1,234.5 ").GetDouble("key"), 1234.5);
    // One more than the largest 64-bit value: overflow gives the default and is not clamped.
    EXPECT_EQ(holding("9223372036854775808").GetLong("key", 7), 7);
    // A key that holds empty text is still found, unlike one that was never set.
    EXPECT_EQ(holding("").FindString("key"), "");
    EXPECT_EQ(prefs.FindString("other"), std::nullopt);
}

TEST_F(Versions, CompareByNumberAndThenByLength)
{
    // Parts compare as numbers, so 1.9 comes before 1.10. When the shared parts are equal the
    // shorter version is the lower, which makes 1.0 and 1.0.0 different.
    for (const auto& [lower, higher] : {std::pair{"1.9.9", "2.0"}, {"1.9", "1.10"}, {"1.0", "1.0.0"}, {"", "0.1"}}) {
        const VersionNumber a(lower), b(higher);
        EXPECT_TRUE(a < b && b > a && a != b && !(a > b) && !(b < a)) << lower;
    }
    EXPECT_TRUE(VersionNumber("1. 2") == VersionNumber("1.2"));
    // Versions that compare equal must hash alike, however they were spelled.
    EXPECT_EQ(VersionNumber("1. 2").GetHashCode(), VersionNumber("1.2").GetHashCode());
    EXPECT_EQ(VersionNumber("").ToString(), "0");
    EXPECT_TRUE(VersionNumber::RunVersioNumberTests());
}

TEST_F(Versions, AnInvalidOneEqualsEveryOther)
{
    const VersionNumber invalid("1.x.3"), valid("2");
    // The second part is a number but does not fit an int, which also makes the version invalid.
    EXPECT_FALSE(VersionNumber("1.99999999999").IsValid());
    ExpectErrors({"Format Exception: Unable to parse component x of version number string 1.x.3", "99999999999"});
    // The unreadable part becomes 0 and the others keep their places.
    EXPECT_EQ(invalid.Components(), std::vector({1, 0, 3}));
    // By default an invalid version equals whatever it is compared with, so neither a less-than
    // nor a greater-than check fires.
    EXPECT_TRUE(invalid == valid && !(invalid < valid) && !(invalid > valid));
    VersionNumber::SetInvalidResponseMode(VersionNumber::FallbackResult::LessThan);
    // The mode is static and also governs versions made before it was set. Each is now less than
    // the other, which is no valid order for sorting.
    EXPECT_TRUE(invalid < valid && valid < invalid && invalid != valid);
}

TEST_F(JsonHelpers, BuilderWritesOneLine)
{
    JSONBuilder json(64);
    json.BeginObject();
    json.AppendValue("text", "word");
    json.AppendValue("truth", true);
    json.AppendValue("int", 7);
    // Numbers in a vector go without the ".0" that a single float gets, as 3.0 does below.
    json.AppendValue("vector", Vec3(0, 1.5f, -2));
    json.BeginArray("none");
    json.EndArray();
    json.BeginArray("two");
    for (const float value : {2.5f, 3.0f}) {
        // The element calls let the builder place the comma between the two objects, and an array
        // without them stays "[]".
        json.BeginArrayElement();
        json.BeginObject();
        json.AppendValue("f", value);
        json.EndObject();
        json.EndArrayElement();
    }
    json.EndArray();
    json.EndObject();
    EXPECT_EQ(json.ToString(),
              R"({"text":"word","truth":true,"int":7,"vector":[0,1.5,-2],"none":[],"two":[{"f":2.5},{"f":3.0}]})");
    // The outer object is already closed, so there is nothing left to end.
    EXPECT_THROW(json.EndObject(), std::out_of_range);
}

TEST_F(JsonHelpers, EveryFloatReadsBackAsOne)
{
    // Floats keep seven significant digits, so 37/3 is 12.33333. From 1e7 up and for very small
    // values an exponent is used. There is always a decimal point, which tells a float from an
    // integer, and infinity, which JSON cannot write, becomes 0.0.
    const std::pair<float, std::string> cases[] = {
        {5, "5.0"},           {0.0001f, "0.0001"},    {123.4567f, "123.4567"}, {1234567, "1234567.0"},
        {1e7f, "1.0E+07"},    {1.5e-5f, "1.5E-05"},   {-2e-9f, "-2.0E-09"},    {kInfinity, "0.0"},
        {100000, "100000.0"}, {37.0f / 3, "12.33333"}};
    JSONBuilder json;
    for (const auto& [value, text] : cases) {
        json.Clear();
        json.BeginObject();
        json.AppendValue("f", value);
        json.EndObject();
        EXPECT_EQ(json.ToString(), "{\"f\":" + text + "}");
        double readBack = 0;
        EXPECT_TRUE(DictionaryUtils::TryGetValue(Json::Parse(json.ToString()).value(), "f", readBack));
        // A float that a description shows is written the same way.
        json.Clear();
        json.BeginObject();
        json.AppendScalar("f", InspectField(value));
        json.EndObject();
        EXPECT_EQ(json.ToString(), "{\"f\":" + text + "}");
    }
}

struct Progress {
    RECORD(Progress);
    std::string Name;
    int Count = 0;
    bool Done = false;
    std::vector<int64_t> Days;
};

// The order here is the order of the keys in the saved text, so moving a line changes what is
// written.
DESCRIBE(Progress)
{
    FIELD(Name);
    FIELD(Count);
    FIELD(Done);
    FIELD(Days);
}

TEST_F(JsonHelpers, ARecordIsSavedByItsDescriptionAndReadBackWhole)
{
    // The quotes in the name need escaping, and the day is too large for 32 bits.
    const Progress progress{"week \"1\"", 7, true, {1803859200000}};
    const std::string text = SaveRecord(progress).Dump();
    EXPECT_EQ(text, R"({"Name":"week \"1\"","Count":7,"Done":true,"Days":[1803859200000]})");
    const std::optional<Progress> read = LoadRecord<Progress>(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(SaveRecord(*read).Dump(), text);

    constexpr std::string_view kSome[] = {"Done", "Name"};
    // A list of names chooses the fields and also sets their order, so Done comes before Name.
    EXPECT_EQ(SaveRecord(progress, kSome).Dump(), R"({"Done":true,"Name":"week \"1\""})");
    Progress partly{"old", 3, false, {}};
    EXPECT_TRUE(LoadRecord(partly, Json::Parse(R"({"Done":true})").value(), kSome));
    // Fields that the text does not mention keep what the record held, here "old" and 3.
    EXPECT_EQ(SaveRecord(partly).Dump(), R"({"Name":"old","Count":3,"Done":true,"Days":[]})");

    // Each refused as a whole, and the record left as it was.
    const std::string_view refused[] = {
        R"({"Count":"7"})", R"({"Count":7,"Other":1})", R"({"Days":[1.5]})", R"([1])", R"({"Done":1})", R"({"Name":5})",
        "not JSON"};
    for (const std::string_view saved : refused) {
        Progress kept = progress;
        EXPECT_FALSE(LoadRecord(kept, Json::Parse(saved).value_or(Json()))) << saved;
        EXPECT_EQ(SaveRecord(kept).Dump(), SaveRecord(progress).Dump()) << saved;
    }
    Progress some = progress;
    // Count is a field of the record but not among the chosen ones, so it is refused like an
    // unknown key.
    EXPECT_FALSE(LoadRecord(some, Json::Parse(R"({"Count":1})").value(), kSome));
}

TEST_F(JsonHelpers, ASavedListMayLoseOnlyItsDamagedElements)
{
    constexpr auto kLeaveOut = DamagedElements::LeaveOut;
    Progress read;
    // The empty field list stands for the whole description. Of the five days, the quoted, broken
    // and null ones go, and 1 and 4 remain.
    EXPECT_TRUE(LoadRecord(read, Json::Parse(R"({"Name":"w","Days":[1,"2",3.5,null,4]})").value(), {}, kLeaveOut));
    EXPECT_EQ(SaveRecord(read).Dump(), R"({"Name":"w","Count":0,"Done":false,"Days":[1,4]})");
    // The index counts from 0 in the saved list, not in the shortened one.
    EXPECT_TRUE(Logged("Of a saved Progress, Days 1 is left out: \"2\""));

    // What is not a list of them, or a damaged value beside the list, still refuses the whole.
    for (const std::string_view saved : {R"({"Days":7})", R"({"Name":5,"Days":[1]})", R"({"Days":[1],"Other":1})"}) {
        Progress kept = read;
        EXPECT_FALSE(LoadRecord(kept, Json::Parse(saved).value(), {}, kLeaveOut)) << saved;
        EXPECT_EQ(kept.Days, read.Days) << saved;
    }
}

TEST_F(JsonHelpers, FormatterBreaksLinesOnlyOutsideStrings)
{
    // A comma or brace inside a string breaks no line. An escaped quote does not end the string,
    // but a quote after an escaped backslash does. Closing brackets without an opening one and a
    // string that never ends must also pass through.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"a":[1,2],"b":[]})", "{\n\t\"a\":[\n\t\t1,\n\t\t2\n\t],\n\t\"b\":[]\n}"},
        {R"({"a":"it's, {x}","b":1})", "{\n\t\"a\":\"it's, {x}\",\n\t\"b\":1\n}"},
        {R"(["a\",b","c\\",1])", "[\n\t\"a\\\",b\",\n\t\"c\\\\\",\n\t1\n]"},
        {"", ""},
        {"]}\"open\\", "]\n}\"open\\"},
    };
    for (const auto& [json, laidOut] : cases) {
        EXPECT_EQ(JSONPresentationFormatter::Format(json), laidOut);
        // Text that is already laid out comes back unchanged, so formatting twice adds no further
        // breaks.
        EXPECT_EQ(JSONPresentationFormatter::Format(laidOut), laidOut);
    }
}

TEST_F(JsonHelpers, SafeLookUpsLeaveTheValueAloneWhenTheyFail)
{
    using namespace JSONDictHelper;
    const Json map = ParseYaml("{half: -2.75, word: soon, yes: ' TRUE ', nothing: null}");
    int number = 9;
    bool truth = false;
    // The two look-ups of the absent key log one error between them, so the last argument decides
    // whether absence is reported. A value of the wrong kind is logged even with false.
    EXPECT_FALSE(SafeTryGet(map, "absent", number, false) || SafeTryGet(map, "absent", number, true) ||
                 SafeTryGet(map, "word", number, false) || SafeTryGet(map, "half", truth, false));
    EXPECT_EQ(GetAsFloat(map["word"], 4), 4);
    ExpectErrors({"Expected dictionary to have key: absent", "word", "half", "Expected a number"});
    EXPECT_EQ(number, 9);

    std::string text = "old";
    EXPECT_TRUE(SafeTryGet(map, "half", number) && SafeTryGet(map, "yes", truth) && SafeTryGet(map, "half", text));
    // The fraction is cut towards zero, -2.75 to -2, and ' TRUE ' is read in spite of its spaces
    // and capitals.
    EXPECT_EQ(std::tuple(number, truth, text), std::tuple(-2, true, ""));
    EXPECT_EQ(GetAsFloat(map["nothing"], 4), 4);
}

TEST_F(JsonHelpers, ConversionsAreStrictAboutKinds)
{
    const auto maps = ArrayUtils::ConvertArray<Json>(ParseYaml("[{a: 1}, stray, null]").AsArray());
    // Elements that are not maps leave an empty place, so the others keep their index.
    EXPECT_TRUE(maps.at(0) && !maps.at(1) && !maps.at(2));
    EXPECT_TRUE(Logged("Could not cast stray"));
    EXPECT_EQ(ArrayUtils::ConvertElement<float>(3), 3.0f);
    // A whole number may become a float, but it is not turned into text.
    EXPECT_THROW(ArrayUtils::ConvertElement<std::string>(3), std::invalid_argument);

    using Dictionary_Extensions::GetValueOrDefault;
    const Json map = ParseYaml("{text: '12', whole: 12, point: 12.5}");
    std::int64_t whole = 1;
    EXPECT_FALSE(DictionaryUtils::TryGetValue(map, "point", whole));
    // Unlike SafeTryGet, a failed TryGetValue overwrites the variable: the 1 is gone.
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(GetValueOrDefault(map, "text", 5), 12);
    EXPECT_TRUE(GetValueOrDefault(map, "text", true));
    // The number is parsed from text, so '12' works while a real 12 throws; the default does not
    // cover a value of the wrong kind.
    EXPECT_THROW(GetValueOrDefault(map, "whole", 5), std::runtime_error);
    EXPECT_THROW(GetValueOrDefault<Json::Elements>(map, "whole"), std::runtime_error);

    const MinMaxRangeInt range{1, 2};
    EXPECT_EQ(ObjectToDictionaryHelper::ToDictionary(&range).Dump(), R"({"rangeStart":1,"rangeEnd":2})");
    EXPECT_THROW(ObjectToDictionaryHelper::ToDictionary<MinMaxRangeInt>(nullptr), std::invalid_argument);
}

}  // namespace

}  // namespace grumm

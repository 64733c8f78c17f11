/*
 * Parses text into Json values, edits and compares them, and writes them back. Failed parsing
 * gives an empty result, whereas wrong use of a value throws.
 */
#include "engine/core/Json.h"

#include <gtest/gtest.h>

#include <cmath>

namespace engine {
namespace {

TEST(Json, TextSurvivesARoundTripInItsOrder)
{
    // The big number is 2^53 + 1, which a double can't hold, so it shows that integers are kept
    // apart from reals. For the same reason 2.0 must keep its fraction.
    const std::string text = R"({"z":[1,2.0,-0.5,1e+300,null,true],"a":{"":"é\"\\\n\u0001"},"big":9007199254740993})";
    const Json json = Json::Parse(text).value();
    EXPECT_EQ(json.Dump(), text);
    EXPECT_EQ(Json::Parse(json.Dump(2)), json);
    EXPECT_EQ(json["big"].AsInteger(), 9007199254740993);
    EXPECT_FALSE(json["z"][1].IsInteger());
}

TEST(Json, BadTextGivesNothing)
{
    for (const char* text : {"", "{", "[1,]", "{\"a\":}", "1 2", "nul", "\"\xFF\"", "1e999"})
        EXPECT_FALSE(Json::Parse(text)) << text;
    // The explicit length keeps the zero byte and what follows it; a parser that stopped at the
    // zero would accept the 1.
    EXPECT_FALSE(Json::Parse(std::string_view("1\0junk", 6)));
}

TEST(Json, NestingIsLimited)
{
    const auto nested = [](size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::Parse(nested(Json::kMaxDepth)));
    EXPECT_FALSE(Json::Parse(nested(Json::kMaxDepth + 1)));
    EXPECT_FALSE(Json::Parse(nested(100'000)));
}

TEST(Json, RepeatedKeysAndHugeIntegers)
{
    // A repeated key keeps its first place but takes its last value.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})")->Dump(), R"({"a":3,"b":2})");
    // Too large for a signed 64-bit integer, so it is read as a real.
    EXPECT_GT(Json::Parse("18446744073709551615")->AsNumber(), 1e19);
}

TEST(Json, WhatItWritesAlwaysParses)
{
    EXPECT_EQ(Json::Array({std::nan(""), "a\xFF", 0.1f}).Dump(), "[null,\"a\uFFFD\",0.1]");
}

TEST(Json, EditingAndComparing)
{
    Json json;
    json["list"].Append(1);
    json.Set("name", "Grumm");
    json.Set("gone", true);
    EXPECT_TRUE(json.Erase("gone"));
    EXPECT_FALSE(json.Erase("gone"));
    // Reading through a const value gives null for a missing key at any depth.
    EXPECT_TRUE(std::as_const(json)["missing"]["deeper"].IsNull());
    EXPECT_EQ(json, Json::Object({{"name", "Grumm"}, {"list", Json::Array({1.0})}}));
    EXPECT_NE(json, Json::Object({{"name", "Grumm"}, {"list", Json::Array({2})}}));

    // The new value lies inside the one being replaced, so it must be kept until the assignment is
    // done.
    json = json["list"];
    EXPECT_EQ(json.Dump(), "[1]");
    EXPECT_THROW(json[1], std::out_of_range);
    EXPECT_THROW(json.AsString(), std::runtime_error);
}

}  // namespace
}  // namespace engine

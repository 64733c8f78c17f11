/*
 * Exercises the small helpers for time spans, colours, text, digests, debug drawing, web queries,
 * job logs and assertions with literal inputs and results. The tests share no data, and each runs
 * in the WorldTest fixture, whose host supplies the files and whose log is read back through
 * Logged and ExpectErrors.
 */
#include "base/DateTime_Epoch.h"
#include "base/DebugUtil.h"
#include "base/JobStackLogger.h"
#include "base/authoring/Attributes.h"
#include "base/text/Color_Extensions.h"
#include "base/text/TimespanExtension.h"
#include "base/text/WebUtils.h"
#include "base/utils/QWUtils.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Quality.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using Utilities = WorldTest;

// Puts the requested id itself into the text, so a result such as "4 Days" shows both which id was
// chosen and that the number replaced {0}.
struct EchoedIds : Tracked, ITextSource {
    std::string LocalisedText(std::string_view id) override { return "{0} " + std::string(id); }
};

TEST_F(Utilities, CountdownsRoundDaysUp)
{
    using TimespanExtension::ToReadableString;
    // This has to come before SetTextSource: with no source set, a span of one day gives an empty
    // text.
    EXPECT_EQ(ToReadableString({1, 0, 0, 0}), "");
    EchoedIds texts;
    TimespanExtension::SetTextSource(texts);
    // A started day counts as a whole one: 3 days 4 hours gives 4, exactly one day stays 1, and
    // one second more gives 2. Below a day a clock is shown, and a negative span stops at zero.
    const std::pair<TimeSpan, std::string> cases[] = {{{3, 4, 0, 0}, "4 Days"},
                                                      {{1, 0, 0, 0}, "1 Day"},
                                                      {{1, 0, 0, 1}, "2 Days"},
                                                      {{23, 59, 59}, "23:59:59"},
                                                      {{0, 0, -5}, "00:00:00"}};
    for (const auto& [span, text] : cases)
        EXPECT_EQ(ToReadableString(span), text);
    EXPECT_EQ(ToReadableString({100, 2, 3}, false), "100:02:03");
    // 548 days are just over one and a half years, which round to 2.
    EXPECT_EQ(TimespanExtension::ToReadableAgeString({548, 0, 0, 0}), "2");
    EXPECT_EQ(DateTime_Epoch::ToUnixTime(DateTime_Epoch::FromUnixTime(2500, true), false), 2);
    // 13:00 on the second day is 133200 seconds after the epoch, but the property drops the time
    // of day and leaves 86400.
    EXPECT_EQ(DateTimeProperty(DateTime(1970, 1, 2, 13)).GetEpoch(), 86400);
}

TEST_F(Utilities, ColoursFromHex)
{
    const Color halfRed = Color32(255, 0, 0, 128);
    EXPECT_EQ(Color_Extensions::FromHex("FF000080"), halfRed);
    // A bad digit is logged and counts as zero, so GG leaves red at 0 and the rest still makes
    // blue.
    EXPECT_EQ(Color_Extensions::FromHex("GG00ff"), Color::Blue());
    EXPECT_TRUE(Logged("Invalid HEX char G"));
    EXPECT_EQ(Color_Extensions::FromHex("#FF0000"), Color::Black());
    ExpectErrors({"Invalid hex string #FF0000"});

    EXPECT_EQ(QWUtils::RGBAHexToColor("##FF000080"), halfRed);
    EXPECT_EQ(QWUtils::ARGBHexToColor("#80FF0000"), halfRed);
    // Four digits give one digit to each channel, and f stays 15 instead of being widened to 255.
    EXPECT_EQ(QWUtils::RGBAHexToColor("ff00"), Color(Color32(15, 15, 0, 0)));
    EXPECT_THROW(QWUtils::RGBAHexToColor("12345"), std::invalid_argument);
    EXPECT_THROW(QWUtils::ARGBHexToColor("12x"), std::invalid_argument);
}

TEST_F(Utilities, Casing)
{
    using namespace QWUtils;
    EXPECT_EQ(CapitalizeText("  hELLO. wORLD.. é "), "Hello. World.. É");
    EXPECT_EQ(CapitalizeNames(" ab  cd "), "Ab  Cd ");
    EXPECT_EQ(CamelCaseSplitToString("LoadLevel2"), "Load Level 2");
    LogArray(std::vector{1, 2});
    LogDictionary(std::map<int, bool>{{1, true}, {2, false}});
    EXPECT_TRUE(Logged("ArrayData: (1, 2)") && Logged("[1, True]\n[2, False]"));
}

TEST_F(Utilities, DigestsAndMasks)
{
    using namespace QWUtils;
    EXPECT_EQ(HashString(""), "D41D8CD98F00B204E9800998ECF8427E");
    // Characters outside ASCII are hashed as "?", so these two strings share a digest.
    EXPECT_EQ(HashString("né"), HashString("n?"));
    const std::string file = host.files.SaveFolder() + "/digits";
    std::string digits;
    for (int i = 0; i < 8; ++i)
        digits += "1234567890";
    // Only the low byte of the key matters: 0x1A5 and 0xA5 mask alike, so the second pass restores
    // the digits.
    host.files.Write(file, XORBytes(digits, 0x1A5));
    EXPECT_TRUE(XORFile(file, 0xA5));
    EXPECT_EQ(ReadTextFile(file), digits);
    EXPECT_EQ(GenerateChecksum(file), "57edf4a22be3c955ac49da2e2107b67a");
    EXPECT_FALSE(XORFile(file + "?", 1));
}

TEST_F(Utilities, DebugShapesHaveTheirLines)
{
    DebugLines::SetShown(true);
    const Vec3 points[] = {kZero, kUp, kRight};
    // A single point draws nothing even as a closed path, so the three segments counted below all
    // come from the triangle.
    QWUtils::DrawPath(std::span(points, 1), Color::Red(), true);
    QWUtils::DrawPath(points, Color::Red(), true);
    EXPECT_EQ(DebugLines::Segments().size(), 3u);
    QWUtils::DrawEllipse(kZero, kForward, 1, kUp);
    EXPECT_EQ(DebugLines::Segments().size(), 3u + 24 + 24 + 1 + 4);
    EXPECT_TRUE(Approximately(DebugLines::Segments()[3].from, kZero) && DebugLines::Segments()[3].to.y > 0);

    QWUtils::SetQualityLevelByName(Quality::Names().back());
    QWUtils::SetQualityLevelByName("nonsense");
    EXPECT_EQ(Quality::Level(), std::ssize(Quality::Names()) - 1);
}

TEST_F(Utilities, QueriesGoThereAndBack)
{
    using namespace WebUtils;
    const std::string query = QueryString({{"a b", "1&2=é"}, {"c", ""}});
    EXPECT_EQ(query, "?a+b=1%262%3d%c3%a9&c=");
    EXPECT_EQ(GetQueryParams("page" + query).at("a b"), "1&2=é");
    EXPECT_TRUE(GetQueryParams("page?").empty());
    // A repeated key is refused and does not overwrite the first value.
    EXPECT_THROW(ParseQueryString("?a=1&a=2"), std::invalid_argument);
    EXPECT_EQ(GetDomain("https://host.test:80/page?x=1"), "https://host.test");
}

TEST_F(Utilities, JobsNestAndAssertionsLog)
{
    JobStackLogger jobs;
    jobs.PushJobStarted("Outer");
    jobs.PushJobStarted("Inner");
    jobs.PopJobFinished();
    EXPECT_EQ(jobs.PeekTopJob(), "Outer");
    EXPECT_TRUE(Logged("Started Job: Outer") && Logged(" Job: Inner"));

    DebugUtil::Assert(false, "only for developers");
    EXPECT_THROW(DebugUtil::Assert(false, std::range_error("too far")), std::range_error);
    ExpectErrors({"Assert Failed: too far"});
}

}  // namespace

}  // namespace grumm

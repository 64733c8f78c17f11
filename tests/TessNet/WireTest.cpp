/*
 * Pins how messages are written as JSON text and read back from it. Expected and incoming texts
 * are sketches that Bytes expands, Read turns a sketch into a message, and ThroughClass sends JSON
 * through the class that a tag names. One test walks over every tag the factory lists, so a class
 * added there is covered at once. The tests on odd input show that the cost of a bad value depends
 * on where it stands: it can be the whole message, one list element or one entry of a cloud
 * document.
 */
#include "TessNet/model/JsonText.h"
#include "TessNet/model/TessNetObjectCreator.h"
#include "TessNet/wire/AdPriority/AdPriority.h"
#include "TessNet/wire/CloudDocument/Core.h"
#include "TessNet/wire/Facebook/SignIn.h"
#include "TessNet/wire/GrummRumble2/Challenge.h"
#include "TessNet/wire/GrummRumble2/DailyEventBulletins.h"
#include "TessNet/wire/GrummRumble2/EventChallengeLeaderboards.h"
#include "TessNet/wire/GrummRumble2/FriendChallenge.h"
#include "TessNet/wire/GrummRumble2/GameBulletins.h"
#include "TessNet/wire/GrummRumble2/StoreItems.h"
#include "TessNet/wire/PushNotifications/PushNotifier.h"
#include "TessNet/wire/Session/Simple.h"
#include "TessNet/wire/Store/FlashSales.h"
#include "engine/core/Strings.h"

#include <gmock/gmock.h>

namespace TessNetClient {
namespace {

using engine::Json;
using testing::ElementsAre;
namespace Cloud = CloudDocument::Core;
namespace Game = GrummRumble2;

// Writes ' for " and | for the separator of members, to keep the expected bytes readable.
std::string Bytes(std::string_view sketch)
{
    // For example {'a': 1|'b': 2} becomes {"a": 1, then a comma, a line break and "b": 2}. Both
    // marks are replaced wherever they stand, so a sketch cannot hold a literal ' or |.
    return engine::Replace(engine::Replace(sketch, "'", "\""), "|", ",\r\n");
}

// Uses Deserialise, which throws on a value of the wrong kind, where TryDeserialise reports it as
// false. The tests of bad input rely on the throw.
template <class T>
T Read(std::string_view sketch)
{
    T message;
    message.Deserialise(Json::Parse(Bytes(sketch)).value());
    return message;
}

Shared<Store::Core::StoreItem> Hat()
{
    const auto price = std::make_shared<Game::StoreItems::GemPackage>();
    price->Gems = 4;
    const auto item = std::make_shared<Store::Core::StoreItem>();
    item->ItemId = 9;
    item->Name = "Hat";
    item->Costs = {price};
    return item;
}

// Two styles of nesting are pinned. The items of a store front are written compactly with the
// class tag last, whereas the costs of a bulletin are written like an outer message, with the tag
// first and line breaks between members. A peer that reads the text by position or compares it
// would notice a change from one to the other.
TEST(Wire, PinsTheBytesOfEachFamily)
{
    Store::Core::StoreFront front;
    front.Items = {Hat()};
    Game::StoreItems::GrummUpgrade upgrade;
    upgrade.Level = 3;
    Game::GameBulletins::PushSalesBulletin sale;
    sale.OldCosts = Hat()->Costs;
    Cloud::SetDocument upload;
    const auto document = std::make_shared<Cloud::CloudDocument>();
    // Each value in a document's content is wrapped with the name of its type, so 3 becomes
    // {"$content":3,"$classname":"Int32"}. Text in it is escaped to ASCII, and the emoji becomes a
    // pair of surrogates, while the error message in the cases below keeps its é as it is.
    document->Content = std::make_shared<WireMap>(WireMap{{"Coins", 3}, {"Name", "é😀"}, {"Pitch", 2.0f}});
    upload.Content = document;
    namespace Push = PushNotifications::PushNotifier;

    const std::pair<std::string, std::string_view> cases[] = {
        {VoidResponse().Serialise(), "{'$classname': 'TessNetClient.VoidResponse'}"},
        {TessnetNetworkAccessError("a\"\\\n\b é").Serialise(),
         R"({'$classname': 'TessNetClient.TessNetError'|'message': 'a\"\\\n\u0008 é'})"},
        {front.Serialise(),
         "{'$classname': 'TessNetClient.Store.Core.StoreFront'|'StoreFrontId': 0|'Name': null|'Items': [{'ItemId':9,"
         "'Name':'Hat','ItemEnabled':false,'Consumable':false,'Costs':[{'Gems':4,'$classname':'TessNetClient."
         "GrummRumble2."
         "StoreItems.GemPackage'}],'CostsAlt':null,'Rewards':null,'MetaTag':null,'IsDiscounted':false,'DiscountValue':"
         "0.0,"
         "'$classname':'TessNetClient.Store.Core.StoreItem'}]|'MetaTag': null}"},
        {upgrade.Serialise(), "{'$classname': 'TessNetClient.GrummRumble2.StoreItems.GrummUpgrade'|'Level': 3}"},
        {sale.Serialise(),
         "{'$classname': 'TessNetClient.GrummRumble2.GameBulletins.PushSalesBulletin'|'UniqueIdentifier': "
         "0|'Identifier': "
         "null|'Priority': 0|'StartTimestamp': 0|'EndTimestamp': 0|'OldCosts': [{'$classname': "
         "'TessNetClient.GrummRumble2."
         "StoreItems.GemPackage'|'Gems': 4}]|'RewardItem': null|'TimeWindow': 0}"},
        {Session::Simple::SimpleSignIn("").Serialise(),
         "{'$classname': 'TessNetClient.Session.Simple.SimpleSignIn'|'Identifier': ''|'IsFirstUseOfIdentifier': "
         "false}"},
        {Push::RegisterDevice("d", Push::PushNotificationPlatform::GoogleCloud).Serialise(),
         "{'$classname': 'TessNetClient.PushNotifications.PushNotifier.RegisterDevice'|'DeviceId': 'd'|'Platform': "
         "'GoogleCloud'}"},
        {upload.Serialise(),
         "{'$classname': 'TessNetClient.CloudDocument.Core.SetDocument'|'Name': null|'Timestamp': 0|'Content': "
         "{'Name':null,"
         "'Timestamp':0,'Content':{'Coins':{'$content':3,'$classname':'Int32'},'Name':{'$content':'"
         "\\u00e9\\ud83d\\ude00',"
         "'$classname':'String'},'Pitch':{'$content':2.0,'$classname':'Single'},'$classname':'Map'},'$classname':"
         "'TessNetClient.CloudDocument.Core.CloudDocument'}|'DataStructureVersion': 0}"},
        {Game::EventChallengeLeaderboards::SubmitChallengeLeaderboardEntry().Serialise(),
         "{'$classname': "
         "'TessNetClient.GrummRumble2.EventChallengeLeaderboards.SubmitChallengeLeaderboardEntry'|'Score': 0|"
         "'LeaderboardKey': null|'Ascending': false|'ChallengeId': 0}"},
        {Game::FriendChallenge::CompleteFriendChallenge(5, 1200).Serialise(),
         "{'$classname': 'TessNetClient.GrummRumble2.FriendChallenge.CompleteFriendChallenge'|'ChallengeId': "
         "5|'Result': "
         "1200}"},
        {Facebook::SignIn::ConnectFacebook("u").Serialise(),
         "{'$classname': 'TessNetClient.Facebook.SignIn.ConnectFacebook'|'UserId': 'u'|'AccessToken': null}"},
        {AdPriority::AdPriority::GetAdPriority("GooglePlay").Serialise(),
         "{'$classname': 'TessNetClient.AdPriority.AdPriority.GetAdPriority'|'Platform': 'GooglePlay'|'DataVersion': "
         "-1|"
         "'UseVoidResponses': 1}"},
    };
    // The comparison is of whole strings, so the order of members, the spaces and the line breaks
    // all count.
    for (const auto& [written, expected] : cases)
        EXPECT_EQ(written, Bytes(expected));
}

TEST(Wire, WritesMapsWithEscapedKeysAndNumbersThatReadBack)
{
    Store::FlashSales::GetFlashSales request;
    *request.ClientUserInfo = {{"a\"b", std::vector<WireValue>{1, true}}, {"big", 1e20}, {"small", 1e-5}, {"f", 0.1f}};
    // Such a map has a space on both sides of the colon and no line breaks. A float is widened to
    // double before it is written with 15 significant digits, which turns 0.1f into
    // 0.100000001490116; exponents have a capital E, a sign and at least two digits.
    EXPECT_THAT(
        request.Serialise(),
        testing::HasSubstr(Bytes(R"({'a\"b' : [1,true],'big' : 1E+20,'small' : 1E-05,'f' : 0.100000001490116})")));

    // The exponent form has to read back as the same double, not merely as a near one.
    Store::FlashSales::GetFlashSales copy;
    ASSERT_TRUE(copy.TryDeserialise(request.Serialise()));
    EXPECT_EQ(copy.ClientUserInfo->at("big"), WireValue(1e20));
    EXPECT_EQ(copy.ClientUserInfo->at("small"), WireValue(1e-5));
}

// Values of every kind that a member can have.
std::vector<Json> Samples()
{
    // Four plain values come first, then one default object for each tag, then each of these again
    // as a list of one. With 125 tags that makes 129 values and 258 samples.
    std::vector<Json> samples{true, 2.5, 7, "text"};
    for (const std::string& tag : TessNetObjectCreator::Tags())
        samples.push_back(Json::Parse(TessNetObjectCreator::CreateObject(tag)->Serialise()).value());
    // Loops over a copy, because push_back can move the vector's storage and would leave the loop
    // with dangling iterators.
    for (const Json& sample : std::vector(samples))
        samples.push_back(Json::Array({sample}));
    return samples;
}

// Reads the JSON as the class of the tag and writes it out again. A refusal gives an empty Json
// and not a failure, so that the search for a fitting sample can try values that the class does
// not take.
Json ThroughClass(const std::string& tag, const Json& json)
{
    const auto message = TessNetObjectCreator::CreateObject(tag);
    return message->TryDeserialise(json.Dump()) ? Json::Parse(message->Serialise()).value() : Json();
}

TEST(Wire, EveryMemberOfEveryReplyClassSurvivesARoundTrip)
{
    const std::vector<Json> samples = Samples();
    // The count is pinned so that a class lost from the factory, which the loop below could not
    // miss, fails the test. It has to be changed along with the factory's list.
    ASSERT_EQ(TessNetObjectCreator::Tags().size(), 125u);
    for (const std::string& tag : TessNetObjectCreator::Tags()) {
        SCOPED_TRACE(tag);
        // An empty object leaves the members at their defaults, and writing the message then
        // yields the names of its members, with the class tag in front.
        Json filled = ThroughClass(tag, Json::Object());
        EXPECT_EQ(filled.AsObject().front(), Json::Member(kClassTagKey, tag));
        for (auto& [key, value] : filled.AsObject() | std::views::drop(1)) {
            // A sample fits when it comes back unchanged as the only member set. For a
            // whole-number member such as EventDay the sample 2.5 is refused and 7 comes back as
            // 7. A member that is written but never read returns its default and so finds no
            // fitting sample.
            const auto fitting = std::ranges::find_if(samples, [&](const Json& sample) {
                return ThroughClass(tag, Json::Object({{key, sample}}))[key] == sample;
            });
            // An ASSERT, because the end of the samples must not be dereferenced in the next line.
            // It ends the whole test at the first such member.
            ASSERT_NE(fitting, samples.end()) << key;
            value = *fitting;
        }
        // The search set one member at a time. With all of them set together, a member that
        // overwrites another shows up.
        EXPECT_TRUE(ThroughClass(tag, filled) == filled);
    }
}

TEST(Wire, TheFactoryKnowsExactTagsOfRepliesOnly)
{
    // An empty tag, a wrong case, a trailing space and the tag of a request each give null.
    for (const char* tag : {"", "tessnetclient.VoidResponse", "TessNetClient.VoidResponse ",
                            "TessNetClient.Vellum.LoadBalancing.GetServerList"})
        EXPECT_FALSE(TessNetObjectCreator::CreateObject(tag)) << tag;
}

TEST(Wire, ReadsMissingAndOddValuesAsDefaults)
{
    using Game::DailyEventBulletins::DailyEventItemDiscount;
    // EventDay is 2^32 + 5, which cut to 32 bits would be 5. In the other members a whole number
    // serves for a double and null for an absent value.
    const auto event = Read<DailyEventItemDiscount>("{'EventDay': 4294967301, 'gemDiscount': 3, 'Priority': null, "
                                                    "'itemIds': [1, 'x', 2.5], 'EventParameterDictionary': "
                                                    "[], 'itemSets': [{'$classname': 'Unknown'}, {}]}");
    EXPECT_EQ(event.EventDay, std::numeric_limits<int32_t>::max());  // held at the end, not wrapped round to 5
    EXPECT_EQ(event.gemDiscount, 3.0);
    // Elements that are not whole numbers become 0 and are not dropped, so the others keep their
    // positions. The same 2.5 as a member of its own would make the reading throw.
    EXPECT_THAT(event.itemIds, ElementsAre(1, 0, 0));
    EXPECT_THAT(event.itemSets, ElementsAre(nullptr, nullptr));
    EXPECT_TRUE(event.EventTag.IsAbsent());
    // An empty list is read as an empty map, which differs from an absent one. A list with
    // something in it is refused below.
    EXPECT_FALSE(event.EventParameterDictionary.IsAbsent());
    EXPECT_TRUE(Read<AdPriority::AdPriority::GetAdPriorityResponse>("{}").Sectors.IsAbsent());

    // Each of these makes the whole reading throw. In itemSets an unknown class gives null, as
    // above, but a known class that does not belong there is an error.
    for (const char* wrong :
         {"{'EventTag': 3}", "{'EventDay': 1.5}", "{'itemIds': 1}", "{'EventParameterDictionary': [1]}",
          "{'itemSets': [{'$classname': 'TessNetClient.VoidResponse'}]}"})
        EXPECT_THROW(Read<DailyEventItemDiscount>(wrong), std::runtime_error) << wrong;
}

TEST(Wire, AFrontLosesOnlyTheItemsAndPackagesThatCannotBeRead)
{
    const auto front = Read<Store::Core::StoreFront>(
        "{'Items': [{'Name': 'Hat', 'Costs': [{'$classname': 'New'}, {'$classname': "
        "'TessNetClient.GrummRumble2.StoreItems.CoinPackage', 'Coins': 5}]}, {'Name': 3}, 4, {'$classname': "
        "'TessNetClient.Store.Core.ClientStoreItem'}]}");
    // The three bad items are one with a number for its name, one that is no object, and one of
    // another class. Each leaves null in its place, so callers must expect null among Items, and
    // among Costs as well.
    ASSERT_THAT(front.Items, ElementsAre(testing::NotNull(), nullptr, nullptr, nullptr));
    EXPECT_FALSE(front.Items[0]->Costs[0]);
    EXPECT_EQ(As<Game::StoreItems::CoinPackage>(front.Items[0]->Costs[1])->decryptedCoins(), 5);
}

TEST(Wire, ACloudDocumentKeepsTheTypeAndTextOfEachValue)
{
    // The values 3 and int64_t 3 differ only in type, and both must come back as they were. The
    // key $type is an ordinary entry at this level. The odd text needs its length, since it begins
    // with a zero byte: 1 + 1 + 1 for the first three characters, 2 for é and 4 for the emoji make
    // 9 bytes.
    const WireMap content{{"int", 3},
                          {"long", int64_t{3}},
                          {"float", 0.1f},
                          {"double", 1e20},
                          {"flag", true},
                          {"$type", "$type $classname"},
                          {"odd", std::string("\0\a\"é😀", 9)}};
    Cloud::GetDocumentResponse sent, received;
    sent.Document = std::make_shared<Cloud::CloudDocument>();
    sent.Document->Content = std::make_shared<WireMap>(content);
    ASSERT_TRUE(received.TryDeserialise(sent.Serialise()));
    EXPECT_TRUE(*received.Document->Content == content);

    // A map in a list keeps its types too, however often the document goes back and forth.
    const auto owned = std::make_shared<WireMap>(WireMap{{"id", 7}, {"name", "hat"}});
    // The same map stands in the list directly and again one list deeper, next to plain text, so
    // both depths are covered.
    sent.Document->Content = std::make_shared<WireMap>(
        WireMap{{"owned", std::vector<WireValue>{owned, std::vector<WireValue>{owned}, "loose"}}});
    ASSERT_TRUE(received.TryDeserialise(sent.Serialise()));
    EXPECT_EQ(received.Serialise(), sent.Serialise());
    const auto& list = *received.Document->Content->at("owned").As<std::vector<WireValue>>();
    ASSERT_EQ(list.size(), 3u);
    // The first star follows the pointer that As returns, the second the shared pointer held in
    // the value.
    const WireMap& first = **list[0].As<Shared<WireMap>>();
    // Just id and name are left: the entries that carry the type in the text must not turn up as
    // content.
    EXPECT_EQ(first.size(), 2u);
    EXPECT_EQ(first.at("id"), WireValue(7));

    using Reply = Cloud::GetDocumentResponse;
    // A map in a list, however it stands, reads without the keys that the typed form keeps for itself, and so
    // writes back as it was read.
    for (const std::string content :
         {"{'i': {'': [{'$classname': {}}]}}", "{'l': [[{'$id': 1, '$version': 2, 'k': 3}]]}"}) {
        const Reply first = Read<Reply>("{'Document': {'Content': " + content + "}}");
        Reply second;
        ASSERT_TRUE(second.TryDeserialise(first.Serialise())) << content;
        // Compares the texts of two successive passes, because keys dropped by the first reading
        // must not change what the second one yields.
        EXPECT_EQ(second.Serialise(), first.Serialise()) << content;
        EXPECT_EQ(first.Document->Content->size(), 1u) << content;
    }
    // The part before the last dot does not matter, so Other.Int32 is read as Int32.
    EXPECT_EQ(Read<Reply>("{'Document': {'Content': {'a': {'$content': 1, '$classname': 'Other.Int32'}}}}")
                  .Document->Content->at("a"),
              WireValue(1));

    // A value that does not fit its type costs only itself: the rest of the player's document still comes down.
    const Reply mixed = Read<Reply>("{'Document': {'Content': {'a': {'$content': 'x', '$classname': 'Int32'}, 'b': "
                                    "{'$content': 2147483648, '$classname': 'Int32'}, 'c': {'$content': 1, "
                                    "'$classname': 'Cheese'}, 'd': {'$content': 7, '$classname': 'Int32'}}}}");
    // Here a is text under a number's type, b is one above the largest int32, 2147483647, and c
    // names an unknown type. The number that is too large is dropped, not held at the end as a
    // plain member such as EventDay is.
    ASSERT_TRUE(mixed.Document);
    EXPECT_EQ(mixed.Document->Content->size(), 1u);
    EXPECT_EQ(mixed.Document->Content->at("d"), WireValue(7));
}

TEST(Wire, ChallengeDatesMustMatchThePattern)
{
    Game::Challenge::TessnetEventChallenge challenge;
    challenge.m_EndDate = "2024/02/29 23:59";
    EXPECT_EQ(challenge.GetEndTime(), engine::DateTime(2024, 2, 29, 23, 59));
    // The same day with a one-digit month. The pattern wants two digits and throws, although the
    // date could be understood.
    challenge.m_EndDate = "2024/2/29 23:59";
    EXPECT_THROW(challenge.GetEndTime(), std::invalid_argument);
}

TEST(Wire, AdvertListsAreSearchedWithoutRegardToCase)
{
    using namespace AdPriority::AdPriority;
    GetAdPriorityResponse list;
    // The null in front shows that the search steps over sectors that could not be read.
    list.Sectors = {nullptr, std::make_shared<AdSector>(Read<AdSector>("{'Name': 'Video', '_providers': ['A', 'B']}"))};
    list.ProviderTiers = {std::make_shared<ProviderTier>(Read<ProviderTier>("{'provider': 'A', 'tier': 4}"))};
    // The priority is the position in the provider list, counted from 0: b matches B at 1. A
    // provider that is not in the list gives -1.
    EXPECT_EQ(list.GetSector("video")->GetPriority("b"), 1);
    EXPECT_EQ(list.GetSector("video")->GetPriority("c"), -1);
    EXPECT_TRUE(list.GetSector("video")->GetProvider(2).IsAbsent());
    EXPECT_EQ(list.GetProviderTier("a"), 4);
    // A provider without a tier of its own counts as tier 1.
    EXPECT_EQ(list.GetProviderTier("b"), 1);

    AdSectorMetaData settings;
    // Settings without any extra text give an empty map, which is a success. Text that is not an
    // object, as at the end of this test, gives no value at all.
    EXPECT_TRUE(settings.ParsePluginTags().value().empty());
    settings.additionalMisc = Bytes("{'PluginTags': {'A': 'tag', 'B': 1}}");
    EXPECT_EQ(settings.ParsePluginTag("A"), "tag");
    // A tag that is not text stays in the map as an absent value, so finding a key does not mean
    // that there is a tag.
    EXPECT_TRUE(settings.ParsePluginTags()->at("B").IsAbsent());
    settings.additionalMisc = "[]";
    EXPECT_FALSE(settings.ParsePluginTags());
}

}  // namespace
}  // namespace TessNetClient

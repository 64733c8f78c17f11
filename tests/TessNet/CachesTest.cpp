/*
 * Checks which copy of cached server data wins: the one shipped in the package, the one stored on
 * the device or the one a scripted server sends. The fixtures add small shipped files with known
 * versions, and their helpers boil an outcome down to a short text, so that a test reads as a list
 * of replies and results. Within a test the steps build on each other, as what one adopts is what
 * the next compares with. Further tests cover the metadata's text, the registry of named managers
 * and the files that really ship.
 */
#include "TessNet/ScriptedBackend.h"
#include "TessNet/caches/CacheManager.h"
#include "TessNet/caches/StaticDataManager.h"
#include "TessNet/caches/StoreDataCacheManager.h"
#include "TessNet/client/TessNetterManager.h"
#include "base/prefs/DefaultPrefsAdaptor.h"
#include "engine/device/Prefs.h"

namespace grumm {
namespace {

using testing::HasSubstr;

class Caches : public ScriptedBackend {
protected:
    Caches()
    {
        // The manager is asked for the server's type only: a sender of its own would draw on the script.
        AddDocument("TessNetterDefinitions", "{type: TessNetterDefinitions}");
    }

    static std::string Data(int timeStamp, std::string_view data)
    {
        // The data is spliced in as it stands, so it must be JSON text itself.
        return Element(
            "StaticDataAPI.Core.GetStaticDataResponse",
            fmt::format(R"("TimeStamp": {}, "VariationName": "Default", "StaticData": {})", timeStamp, data));
    }
    // The answer that carries a time stamp and no data.
    static std::string Stamp(int timeStamp)
    {
        return Element("StaticDataAPI.Core.GetStaticDataTimeStampResponse",
                       fmt::format(R"("TimeStamp": {})", timeStamp));
    }
};

class Sectors : public Caches {
protected:
    static constexpr std::string_view kSector = "GenericConfiguration";

    Sectors()
    {
        // The shipped copy has format 1 and time stamp 10, so in the tests below 10 is no news and
        // 11 is newer.
        AddDocument("PreCache/Default/GenericConfiguration", "{_StaticDataVersion: 1, From: package}");
        AddDocument("PreCache/Default/GenericConfiguration.metadata",
                    "{VariationName: A, Timestamp: 10, StaticDataVersion: 1}");
    }

    // Tells which copy was loaded by the mark "From" that each one carries.
    std::string Origin()
    {
        std::optional<Json> data;
        CacheManager::Instance()->LoadStaticData(*store, kSector, data);
        return data ? (*data)["From"].AsString() : "nowhere";
    }

    std::string Refresh(const std::string& reply)
    {
        // Stays "none" if the callback is never called; otherwise it holds the time stamp in use
        // and whether data came with it, as in "11 new".
        std::string report = "none";
        Script({reply});
        CacheManager::Instance()->UpdateStaticData(
            *sender, store, kSector, [&](const CacheMetaData& meta, const auto& data) {
                report = fmt::format("{} {}", meta.Timestamp, data ? "new" : "old");
            });
        // The callback writes to a local variable, so the exchange has to end before the return.
        Settle();
        return report;
    }

    std::shared_ptr<IPrefsAdaptor> store = std::make_shared<DefaultPrefsAdaptor>();
};

TEST_F(Sectors, OnlyNewerDataOfAUsableFormatIsAdopted)
{
    EXPECT_EQ(Refresh(Stamp(10)), "10 old");
    // The request names the copy at hand, here the shipped one, so that the server can tell
    // whether it has a newer one.
    EXPECT_THAT(*posted[0].body, HasSubstr("\"TimeStamp\": 10,\r\n\"VariationName\": \"A\""));
    EXPECT_EQ(Refresh(Data(10, R"({"_StaticDataVersion": 1})")), "10 old");
    // Time stamp 11 is newer, but the version is written as 2.0 and the data is not adopted.
    EXPECT_EQ(Refresh(Data(11, R"({"_StaticDataVersion": 2.0})")), "10 old");
    EXPECT_EQ(Refresh(kVoid), "10 old");
    // An error from the server is the one case here in which the callback is not called.
    EXPECT_EQ(Refresh(Element("TessNetError")), "none");
    ExpectErrors({"Defaulting to version 0", "Ignoring latest static data", "Unexpected response", "from server:Live"});
    EXPECT_EQ(Origin(), "package");

    EXPECT_EQ(Refresh(Data(11, R"({"_StaticDataVersion": 1, "From": "server"})")), "11 new");
    EXPECT_EQ(Origin(), "server");
    // The stored metadata takes its variation from the reply, "Default", and no longer the shipped
    // "A".
    EXPECT_EQ(store->GetString("Cache.GenericConfiguration.metadata"),
              R"({"ServerType":"Live","VariationName":"Default","Timestamp":11,"StaticDataVersion":1})");
}

TEST_F(Sectors, AStoredCopyIsPassedOverOnlyForItsFormat)
{
    const StaticDataDescriptor sector{std::string(kSector)};
    // Format 0 is not the shipped format 1, so the stored copy is passed over; the same data under
    // format 1 is used.
    CacheManager::SavePrefsFile(*store, sector, {.StaticDataVersion = 0}, Json::Object({{"From", "store"}}));
    EXPECT_EQ(Origin(), "package");
    CacheManager::SavePrefsFile(*store, sector, {.StaticDataVersion = 1}, Json::Object({{"From", "store"}}));
    EXPECT_EQ(Origin(), "store");
    store->SetString("Cache.GenericConfiguration.file", "");
    // The metadata still fits, so the stored copy is chosen, and when its file cannot be loaded
    // the package is not tried in its place.
    EXPECT_EQ(Origin(), "nowhere");
    ExpectErrors({"Unable to load data for cache: GenericConfiguration"});
}

// The metadata's text, as the store keeps it and a shipped copy gives it: every value is read, and the stored text is
// written again to the byte. One that is no such record is refused.
TEST(CacheMetaDataText, ReadsEveryValueAndWritesTheSameText)
{
    constexpr std::string_view kStored =
        R"({"ServerType":"Dev","VariationName":"Spring","Timestamp":1803859200000,"StaticDataVersion":3})";
    const std::optional<CacheMetaData> stored = CacheMetaData::FromJson(kStored);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->ServerType, "Dev");
    EXPECT_EQ(stored->VariationName, "Spring");
    // Milliseconds of this size do not fit in 32 bits.
    EXPECT_EQ(stored->Timestamp, 1803859200000);
    EXPECT_EQ(stored->StaticDataVersion, 3);
    EXPECT_EQ(stored->ToJson(), kStored);

    const std::optional<CacheMetaData> shipped =
        CacheMetaData::FromJson(R"({"VariationName":"A","Timestamp":10,"StaticDataVersion":1})");
    ASSERT_TRUE(shipped);
    // A missing server type is no damage: it is read as empty and then written out.
    EXPECT_EQ(shipped->ToJson(), R"({"ServerType":"","VariationName":"A","Timestamp":10,"StaticDataVersion":1})");

    // A member of the wrong type is refused and not replaced by a default, be it a number in
    // quotes or a name that is a number.
    for (const std::string_view damaged : {"", "[]", "{\"Timestamp\":\"10\"}", "{\"VariationName\":7}"})
        EXPECT_FALSE(CacheMetaData::FromJson(damaged)) << damaged;
}

class Catalogue : public Caches {
protected:
    Catalogue()
    {
        // Revision 5 with critical version 1 is what the replies below are measured against.
        AddFile("PreCache/Default/PreCached_StoreVersion.json", Version(5, 1));
        AddFile("PreCache/Default/PreCached_StoreFronts.json", Fronts("shipped"));
    }

    static std::string Version(int revision, int critical)
    {
        return Element("Store.Cache.GetStoreDataVersionResponse",
                       fmt::format(R"("RevisionNumber": {}, "CriticalVersion": {})", revision, critical));
    }
    static std::string Fronts(std::string_view name)
    {
        const std::string front = Element("Store.Core.StoreFront", fmt::format(R"("Name": "{}")", name));
        return Element("Store.Core.GetStoreFrontsResponse", R"("StoreFronts": [)" + front + "]");
    }

    // The first front's name of every delivery. With no replies, there is no sender.
    std::string Delivered(const std::vector<std::string>& replies)
    {
        std::string names;
        // Each reply answers a request of its own: the first one for the version, the second one
        // for the store fronts.
        for (const std::string& reply : replies)
            Script({reply});
        StoreDataCacheManager::GetCachedStoreData(replies.empty() ? nullptr : sender.get(), [&](const auto& catalogue) {
            // Names are appended, so a second delivery would show, as in "shippedshipped".
            names += catalogue->StoreFronts.empty() ? "empty" : catalogue->StoreFronts[0]->Name;
        });
        Settle();
        return names;
    }
};

TEST_F(Catalogue, IsDeliveredOnceAndReplacedOnlyByANewerOneThatCanBeRead)
{
    EXPECT_EQ(Delivered({}), "shipped");
    EXPECT_EQ(Delivered({Version(5, 1)}), "shipped");
    // A higher revision is not enough: with critical version 2 in place of 1 the shipped catalogue
    // stays.
    EXPECT_EQ(Delivered({Version(9, 2)}), "shipped");
    EXPECT_EQ(Delivered({kVoid}), "shipped");
    // The version is newer, but the store fronts do not arrive, so the old catalogue is delivered
    // and kept.
    EXPECT_EQ(Delivered({Version(6, 1), kVoid}), "shipped");
    EXPECT_EQ(Delivered({Version(6, 1), Element("TessNetError")}), "shipped");
    EXPECT_EQ(Delivered({Version(6, 1), Fronts("online")}), "online");
    // Revision 6 is now the one at hand, so the same version brings no download and the one reply
    // is enough.
    EXPECT_EQ(Delivered({Version(6, 1)}), "online");

    // A stored revision of 4 is older than the shipped 5, which takes over again.
    Prefs::SetInt("CachedStoreData_Version.v2", 4);
    EXPECT_EQ(Delivered({}), "shipped");
    // A number stands where the list belongs. The caller still gets its one delivery, without
    // store fronts.
    Prefs::SetString("CachedStoreData_GetStoreFrontsResponse.v2", R"({"StoreFronts": 3})");
    EXPECT_EQ(Delivered({}), "empty");
}

TEST_F(Catalogue, IsDeliveredEvenWithoutTheShippedVersion)
{
    AddFile("PreCache/Default/PreCached_StoreVersion.json", "");
    // Even now the callback is called once, so nobody is left waiting for a catalogue.
    EXPECT_EQ(Delivered({Version(6, 0)}), "empty");
    ExpectErrors({"this should never happen"});
}

TEST_F(Caches, ADocumentIsDownloadedWhenNewerAndServedFromTheCacheOffline)
{
    AddFile("PreCache/StaticDataPreCache_News_Default.json", Data(1, "{}"));
    TessNetStaticDataCache cache(sender.get(), "News", "Default");
    const auto latest = [&] {
        std::string outcome;
        cache.GetLatestStaticData([&](const auto& error, const auto& document) {
            // Appended for the same reason as above: two callbacks for one request would show as
            // "22".
            outcome += error ? "error" : std::to_string(document->TimeStamp);
        });
        Settle();
        return outcome;
    };
    // The server's stamp equals that of the shipped document, so no second request follows. Stamp
    // 2 below is newer and leads to a download.
    Script({Stamp(1)});
    EXPECT_EQ(latest(), "1");
    script = {Reply({Stamp(2)}), Reply({Data(2, "{}")})};
    EXPECT_EQ(latest(), "2");
    ScriptOutage();
    EXPECT_EQ(latest(), "2");
    // A newer document is announced but cannot be read: this is reported as an error, and the
    // older one is not passed off as the latest.
    script = {Reply({Stamp(3)}), Reply({kVoid})};
    EXPECT_EQ(latest(), "error");

    Prefs::SetString("StaticDataCache_News", Data(7, "{}"));
    // This cache object last served 2, so 7 can only come from Prefs.
    EXPECT_EQ(cache.GetCachedStaticData()->TimeStamp, 7) << "the copy that an earlier start stored is served";
}

TEST_F(Caches, TheFirstManagerOfANameKeepsIt)
{
    const auto first = SpawnWith<StaticDataManager>("{m_ManagerName: News}");
    const auto second = SpawnWith<StaticDataManager>("{m_ManagerName: News}");
    RunFrames();
    ExpectErrors({"Duplicate name detected for StaticDataManager > 'News'"});
    // The duplicate goes first, to show that its end does not remove the entry of the manager that
    // holds the name.
    DestroyNow(second);
    EXPECT_EQ(StaticDataManager::Managers()["News"], first);
    DestroyNow(first);
    EXPECT_FALSE(StaticDataManager::Managers().ContainsKey("News"));
}

using ShippedCaches = WorldTest;

TEST_F(ShippedCaches, CanBeRead)
{
    // The store is new and the test adds no documents, so the sectors have to come from the
    // shipped files.
    DefaultPrefsAdaptor store;
    for (const StaticDataDescriptor& sector : CacheManager::Instance()->staticDataSectors) {
        std::optional<Json> data;
        EXPECT_TRUE(CacheManager::Instance()->LoadStaticData(store, sector.SectorName, data));
        EXPECT_TRUE(CacheManager::LoadCachedMetaData(sector.SectorName));
    }
    StoreDataCacheManager::InitialisedShippedVersionOfCache();
    // Asks whether the list was present in the text; an empty one would pass.
    EXPECT_FALSE(StoreDataCacheManager::FetchCurrentlyCachedGetStoreFrontsResponse()->StoreFronts.IsAbsent());
}

}  // namespace
}  // namespace grumm

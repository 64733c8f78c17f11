/*
 * Plays one profile on several simulated devices that share a cloud, and checks that coins survive
 * conflicts, failed calls, power cuts and wrong clocks. Start puts a named device in play,
 * SetSettingCloud makes a change to be sent, and Drive answers what the cloud manager asks for
 * until it wants nothing. CoinsInCloud then reads the outcome through a device that has no data of
 * its own. It replaces the running user, so a check on the current device has to come before it.
 */
#include "engine/device/Prefs.h"
#include "profile/settings/LocalDocumentState.h"
#include "profile/settings/TestUser.h"

namespace grumm {
namespace {

using enum eCloudActionRequired;

class CloudSave : public CloudWorld<TestUser> {
protected:
    enum class Side { Local, Remote };

    // Does what the menus do until the cloud wants nothing more. Without a side to keep, a conflict fails the test.
    void Drive(std::optional<Side> keep = {})
    {
        // The limit makes a state that never clears a failure instead of an endless loop.
        // NotifyClientUpdateRequired is one, since TakeTurn does nothing for it.
        for (int turn = 0; turn < 20; ++turn) {
            Settle();
            if (user->CloudActionRequired() == None)
                return;
            TakeTurn(keep);
        }
        ADD_FAILURE() << "Stuck in " << EnumName(user->CloudActionRequired());
    }

    // Answers one request. A plain download takes two turns, first ProcessDownloadedDataPending
    // and then DownloadedDataReady, so Drive has to come round again.
    void TakeTurn(std::optional<Side> keep)
    {
        if (user->CloudActionRequired() == ProcessDownloadedDataPending) {
            user->ProcessDownloadedData();
        } else if (user->CloudActionRequired() == DownloadedDataReady) {
            user->ApplyDownloadedData();
        } else if (user->CloudActionRequired() == ConflictResolution) {
            EXPECT_TRUE(keep) << "A conflict";
            // The check above only records a failure. With no side given this comparison is false,
            // so the cloud's document is accepted and Drive can go on.
            user->accept(keep == Side::Local ? user->local : user->remote);
        }
    }

    // The first Drive takes the cloud's side, so the device starts from what the cloud holds. The
    // second names no side, so a conflict over the new value fails the test.
    void Earn(const std::string& device, int coins)
    {
        Start(device);
        Drive(Side::Remote);
        user->SetSettingCloud("Coins", coins);
        Drive();
    }

    // Leaves "a" running with 3 coins of its own, while the cloud has the 2 of "b".
    void Diverge()
    {
        Earn("a", 1);
        Earn("b", 2);
        Start("a");
        // Set before the 2 of "b" has been applied here, so both documents have moved on from the
        // 1 they shared.
        user->SetSettingCloud("Coins", 3);
    }

    // As a new device finds them.
    int CoinsInCloud()
    {
        // A new name each time, "new 1" and then "new 2", so that no earlier stored document can
        // colour the answer.
        Start(Format("new {0}", ++m_NewDevices));
        Drive(Side::Remote);
        return user->GetInt("Coins");
    }

private:
    int m_NewDevices = 0;
};

TEST(LocalState, KeepsItsStoredForm)
{
    LocalDocumentState state{.changedKeys{"Coins"}, .name = "UserBase", .lastSaveTime = 9, .dataStructureVersion = 1};
    (*state.content)["Coins"] = 250;
    // The text is compared whole, so the order of the keys, the $classname tags and the -1 for a
    // lastSyncTime that was not given all belong to the stored form.
    EXPECT_EQ(state.Serialise(),
              R"({"changedKeys":{"$content":["Coins"],"$classname":"List"},"name":"UserBase",)"
              R"("content":{"Coins":{"$content":250,"$classname":"Int32"},"$classname":"Map"},"lastSyncTime":-1,)"
              R"("lastSaveTime":9,"dataStructureVersion":1,"$classname":"CloudDocumentManager+LocalDocumentState"})");

    *state.content = {{"long", int64_t{1}}, {"small", 1e-5f}, {"big", 1e20}, {"text", "\"é\a\n"}, {"flag", true}};
    EXPECT_EQ(*LocalDocumentState::Deserialise(state.Serialise()).value().content, *state.content);
}

TEST_F(CloudSave, ProgressTravelsBetweenDevicesWithItsTypes)
{
    Earn("a", 1);
    // Needs more than 32 bits, so it arrives intact only if it travels as a long.
    user->SetSettingCloud("Date", int64_t{1} << 40);
    user->SetSettingCloud("AccountVersion", 99);
    user->SetSetting("Volume", 3);
    Drive();

    Earn("b", 2);
    EXPECT_EQ(user->GetLong("Date"), int64_t{1} << 40);
    // The 99 set on "a" does not arrive: "b" reads 1, the same as TestUser's own local structure
    // version.
    EXPECT_EQ(user->GetInt("AccountVersion"), 1);
    EXPECT_FALSE(user->HasKey("Volume"));

    Start("a");
    Settle();
    EXPECT_EQ(user->CloudActionRequired(), ProcessDownloadedDataPending);
    // Processing alone changes no setting: Coins stays 1 until the download is applied.
    user->ProcessDownloadedData();
    EXPECT_EQ(user->GetInt("Coins"), 1);
    // A cloud write between processing and applying is reported, and the 7 then gives way to the
    // downloaded 2.
    user->SetSettingCloud("Coins", 7);
    ExpectErrors({"Did not expect to do any cloud writes during state: DownloadedDataReady"});
    user->ApplyDownloadedData();
    EXPECT_EQ(user->GetInt("Coins"), 2);
    EXPECT_EQ(user->downloads, 1);
}

TEST_F(CloudSave, AConflictIsSettledEitherWay)
{
    Diverge();
    Drive(Side::Remote);
    EXPECT_EQ(user->GetInt("Coins"), 2);
    EXPECT_EQ(CoinsInCloud(), 2);

    Diverge();
    Drive(Side::Local);
    EXPECT_EQ(user->GetInt("Coins"), 3);
    EXPECT_EQ(user->downloads, 0);
    // Accepting again after the conflict is settled is reported as an error, and must change
    // neither the state nor the 3 in the cloud.
    user->accept(user->remote);
    ExpectErrors({"Expected CloudActionRequired state to be ConflictResolution"});
    EXPECT_EQ(user->CloudActionRequired(), None);
    EXPECT_EQ(CoinsInCloud(), 3);
}

TEST_F(CloudSave, AnOlderDocumentIsUpgradedOnceAndANewerOneAsksForAnUpdate)
{
    Earn("a", 1);
    // The first start at version 2 finds a version 1 document and upgrades it. The second finds it
    // upgraded already, so the hook is not called again.
    for (const int upgrades : {1, 0}) {
        Start("a", Ending::Quit, "{cloudVersion: 2}");
        Drive();
        EXPECT_EQ(user->upgrades, upgrades);
    }
    // Started without the override, the client is at version 1 again while the device holds a
    // version 2 document.
    Start("a");
    EXPECT_EQ(user->CloudActionRequired(), NotifyClientUpdateRequired);
    EXPECT_EQ(CoinsInCloud(), 1);
    // This reads the device that CoinsInCloud has just started, so the mark, the old version 1,
    // has come through the cloud.
    EXPECT_EQ(user->GetInt("Upgraded"), 1);
}

TEST_F(CloudSave, AServerThatRefusesTheClientHoldsSynchronisationUntilTheNoticeIsSeen)
{
    Earn("a", 1);
    server.FailNext("GetTimestamp", "TessNetClient.CloudDocument.Core.IncompatibleClientError");
    user->SetSettingCloud("Coins", 2);
    Settle();
    EXPECT_EQ(user->updateNotices, 1);

    std::optional<bool> answer;
    user->CloudSync([&](bool success) { answer = success; });
    // Already answered before a frame has run: while the notice is outstanding the call is refused
    // on the spot.
    EXPECT_EQ(answer, false);
    user->Cloud_OnRequireUpdateNotified();
    user->CloudSync([&](bool success) { answer = success; });
    Settle();
    EXPECT_EQ(answer, true);
}

TEST_F(CloudSave, CallsDuringASynchronisationShareOneMore)
{
    Earn("a", 1);
    int runs = 0;
    int answers = 0;
    // The comma makes the lambda return nullopt, which lets the request go on to the server while
    // runs counts the batches that ask for a timestamp.
    intercept = [&](const std::string& body) { return runs += Asks(body, "GetTimestamp"), std::nullopt; };
    for (int call = 0; call < 4; ++call)
        user->CloudSync([&](bool success) { answers += success; });
    Settle();
    // The first call starts a run. The other three come while it is under way and share a second
    // one, so two runs answer four callers.
    EXPECT_EQ(std::pair(runs, answers), std::pair(2, 4));
    // The lambda refers to locals of this test, while intercept belongs to the fixture and
    // outlives them.
    intercept = nullptr;
}

TEST_F(CloudSave, AFailureOfAnyCallLosesNothing)
{
    // Each is well-formed JSON that the client cannot use: an error, an answer of another kind, a
    // document that is missing or incomplete, or a time out of range.
    const std::string kReplies[]{
        R"({"$classname": "TessNetClient.TessNetError", "message": "no"})",
        R"({"$classname": "TessNetClient.VoidResponse"})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.GetDocumentResponse"})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.GetDocumentResponse", "Document": {"Timestamp": 9}})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.DocumentConflictError"})",
        // Times before 1970 or past the calendar's end, which no server keeps.
        R"({"$classname": "TessNetClient.CloudDocument.Core.TimestampResponse", "Timestamp": -2147483648})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.TimestampResponse", "Timestamp": 9223372036854775807})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.GetDocumentResponse", "Document": {"Name": "UserBase",)"
        R"( "Timestamp": -2, "Content": {"Coins": {"$content": 5, "$classname": "Int32"}}}})",
        R"({"$classname": "TessNetClient.CloudDocument.Core.TimestampMismatchConflictError", "Document": {"Name":)"
        R"( "UserBase", "Timestamp": -2, "Content": {"Coins": {"$content": 5, "$classname": "Int32"}}}})",
    };
    for (const std::string_view call : {"GetTimestamp", "GetDocument", "SetDocument"}) {
        for (const std::string& reply : kReplies) {
            SCOPED_TRACE(fmt::format("{} answered by {}", call, reply));
            Diverge();
            intercept = [&](const std::string& body) {
                // Only the call under test gets the bad reply, as the single entry of a batch.
                // Other requests still reach the server.
                return Asks(body, call) ? std::optional(HttpReply{.body = "{\"r\": [" + reply + "]}"}) : std::nullopt;
            };
            Drive(Side::Local);
            EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Cloud synchronization error")));
            EXPECT_EQ(user->GetInt("Coins"), 3);

            intercept = nullptr;
            // With the server answering normally again, the 3 coins still on the device must reach
            // the cloud.
            user->CloudSync();
            Drive(Side::Local);
            EXPECT_EQ(CoinsInCloud(), 3);
        }
    }
}

TEST_F(CloudSave, APowerCutInAnyFrameOfAnUploadLosesNothing)
{
    for (int frames = 1; frames < 30; ++frames) {
        SCOPED_TRACE(frames);
        Start("a");
        // Each round stores its own number, so a value left from the round before cannot pass for
        // this one.
        user->SetSettingCloud("Coins", frames);
        RunFrames(frames);
        Start("a", Ending::PowerCut);
        Drive(Side::Local);
        EXPECT_EQ(CoinsInCloud(), frames);
    }
}

// An upload that lands just before the power goes leaves nothing to choose between: the cloud holds what the device
// does, though the device never heard so.
TEST_F(CloudSave, AnUploadThatLandedUnheardOfAsksNothing)
{
    for (int frames = 1; frames < 30; ++frames) {
        SCOPED_TRACE(frames);
        Start("a");
        user->SetSettingCloud("Coins", frames);
        RunFrames(1);
        // The frame before this lets the new value be stored. From here on the device saves
        // nothing, so after the cut it cannot know of an upload that landed.
        user->savingEnabled = false;
        RunFrames(frames);
        Start("a", Ending::PowerCut);
        Drive();
        EXPECT_EQ(user->GetInt("Coins"), frames);
        EXPECT_EQ(CoinsInCloud(), frames);
    }
}

TEST_F(CloudSave, APowerCutAtAnyTurnOfADownloadLosesNothing)
{
    Earn("a", 0);
    // The power goes with the download waiting, then after it is processed, then after it is
    // applied. The expected coins are 10, 11 and 12.
    for (int turns = 0; turns <= 2; ++turns) {
        Earn("b", 10 + turns);
        Start("a");
        Settle();
        for (int turn = 0; turn < turns; ++turn)
            TakeTurn({});
        Start("a", Ending::PowerCut);
        Drive();
        EXPECT_EQ(user->GetInt("Coins"), 10 + turns);
        EXPECT_FALSE(user->HasKey("User.UnappliedDownload"));
    }
}

TEST_F(CloudSave, WhatOthersSaveDuringARunStillReachesTheCloud)
{
    for (const Ending ending : {Ending::Quit, Ending::PowerCut}) {
        Earn("a", 1);
        user->savingEnabled = false;
        user->SetSettingCloud("Coins", 2);
        // A power cut drops what is unsaved, so here the store is written out on behalf of some
        // other part of the game, as the user itself is not saving.
        if (ending == Ending::PowerCut)
            Prefs::Save();
        Start("a", ending);
        Drive();
        EXPECT_EQ(CoinsInCloud(), 2);
    }
}

TEST_F(CloudSave, AValueSetDuringAnUploadGoesWithTheNext)
{
    Earn("a", 1);
    bool isUploading = false;
    intercept = [&](const std::string& body) { return isUploading |= Asks(body, "SetDocument"), std::nullopt; };
    user->SetSettingCloud("Coins", 2);
    ASSERT_TRUE(RunUntil([&] { return isUploading; }));
    intercept = nullptr;
    // The upload carrying the 2 has just gone out, so its answer must not make the 3 count as
    // sent.
    user->SetSettingCloud("Coins", 3);
    Drive();
    EXPECT_EQ(CoinsInCloud(), 3);
}

TEST_F(CloudSave, ADeviceClockThatIsAnHourOffLosesNothing)
{
    for (const int hours : {-1, 1}) {
        host.clock.SetDate(VirtualClock::DefaultDate().AddHours(hours));
        Earn("a", 1);
        Earn("a", 2);
        EXPECT_EQ(CoinsInCloud(), 2);

        Earn("b", 4);
        Start("a");
        // No side is given, so a clock that is off must not turn the newer 4 of "b" into a
        // conflict.
        Drive();
        EXPECT_EQ(user->GetInt("Coins"), 4);
    }
}

TEST_F(CloudSave, ADroppedManagerStoresNothingAndAnswersItsCallers)
{
    Earn("a", 1);
    std::optional<bool> answer;
    user->CloudSync([&](bool success) { answer = success; });
    user->DeinitialiseCloud();
    // Emptied after the manager is dropped, so a document key found later could only have been
    // written by that manager.
    host.store->DeleteAll();
    Settle();
    EXPECT_EQ(answer, false);
    EXPECT_FALSE(user->HasKey("CloudDocument_UserBase"));
}

}  // namespace
}  // namespace grumm

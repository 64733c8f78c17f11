/*
 * Runs the message scheduler against a small menu and three pop-ups, A, B and C, and reads which
 * of them come up and in what order. Begin builds the screens and the scheduler from YAML, Serve
 * lays the server's rules over the built ones, Queue asks for messages by their letters, and Visit
 * opens the space anew and closes pop-ups until none is left. Begin must come first, because the
 * other helpers use the scheduler and the singletons that it sets up. Most rules are covered by
 * one table of cases, and the timing and the direct calls by tests of their own.
 */
#include "services/messages/MessageManager.h"

#include "TessNet/config/TessNetTime.h"
#include "profile/user/User.h"
#include "services/config/GRR2GlobalConfig.h"
#include "ui/InterfaceTest.h"

namespace grumm::MessageScreens {
namespace {

class Lobby : public UIScreen, public IMessageManagerSpace {
    TYPE(Lobby, UIScreen);

public:
    std::string_view ScreenName() const override { return Name(); }
    std::string_view MessageManagerSpaceName() const override { return "Menu"; }
    // A test clears the flag to act as if the player had left the menu, without closing the
    // screen.
    bool AllowMessageManagerMessages() const override { return allows; }

    bool allows = true;
};

class Notice : public UIScreen, public IMessage {
    TYPE(Notice, UIScreen);

public:
    // Visit tells a message from the lobby by this flag, so its loop would end at once without it.
    Notice() { m_Popup = true; }
    std::string_view ScreenName() const override { return Name(); }
    void MessageSetup(const MessageData& message) override { data = message.messageData; }
    bool ReadyToDisplayMessage() override { return isReady; }

    std::any data;
    bool isReady = true;
};

DESCRIBE(Lobby) {}
DESCRIBE(Notice) {}

// The types A, B and C by priority, in a space that takes two in a visit.
class MessageManagerTest : public InterfaceTest {
protected:
    // The first text is spliced into A's priority entry and the second into A's screen entry, so a
    // test can change A's rules while B and C keep the plain ones. Braces meant for the YAML are
    // doubled, since the text goes through Format.
    void Begin(std::string_view rulesOfA = "", std::string_view screenOfA = "")
    {
        SpawnWith<User>();
        SpawnWith<GRR2GlobalConfig>();
        RunSeconds(1);
        TakeErrors();                         // both have asked for a server
        User::Instance()->SetEnabled(false);  // or each cloud setting would ask again
        Build(Format(R"(
Lobby: {{components: {{Panel: {{}}, Lobby: {{}}}}}}
A: &notice {{components: {{Panel: {{}}, Notice: {{}}}}}}
B: *notice
C: *notice
Scheduler:
  components:
    MessageManager:
      m_MsgSpaceData: [{{m_SpaceName: Menu, m_MaxMessagesPerSpace: 2}}]
      MessagePriorities:
        - {{typeName: A, screenData: [{{presentationSpaceName: Menu, messagePanelName: A, {1}}}], {0}}}
        - {{typeName: B, screenData: [{{presentationSpaceName: Menu, messagePanelName: B}}]}}
        - {{typeName: C, screenData: [{{presentationSpaceName: Menu, messagePanelName: C}}]}})",
                     rulesOfA, screenOfA));
        scheduler = MessageManager::Instance();
        scheduler->SetTutorialComplete(true);
        // Two runs, and a first game five hours ago, are what the cases measure their limits
        // against: firstShownRuns 2 and firstShownHours 4.9 let A through, while 3 and 5.1 hold it
        // back.
        User::Instance()->SetSettingCloud("NumberOfRuns", 2);
        User::Instance()->SetSettingCloud("FirstPlayedDate",
                                          TessNetTime::ConvertToEpoch(DateTime::Now().AddHours(-5), true));
        Get<Lobby>("Lobby")->ShowMenu();
    }

    void Queue(std::string_view types)
    {
        // Each letter is a whole type name, passed as a view of length one into the given text.
        for (const char& type : types)
            scheduler->CreateMessage({&type, 1});
    }

    // Closes each pop-up as it comes, and gives their names.
    std::string Visit()
    {
        // A new visit starts the count of shown messages again; otherwise the limit of two, once
        // reached, would hold back the rest of the queue for good.
        scheduler->MarkSpaceAsVisited("Menu");
        std::string names;
        // The scheduler gets two frames to bring up the next pop-up after each closing. The loop
        // ends when the top screen is no pop-up, so the lobby must lie beneath them.
        for (RunFrames(2); UIScreen::TopScreen()->m_Popup; RunFrames(2)) {
            names += UIScreen::TopScreen()->Name();
            PressBack();
        }
        return names;
    }

    void Serve(std::string_view overrides)
    {
        // The dictionary holds nothing but the message rules, and the event that follows tells
        // listeners to take up the new values.
        GRR2GlobalConfig::Instance()->SetDictionary(Json::Object({{"MessageManagement", ParseYaml(overrides)}}));
        GRR2GlobalConfig::Instance()->OnValuesUpdated.Raise();
    }

    Ref<MessageManager> scheduler;
};

struct Case {
    const char* rulesOfA;
    const char* screenOfA;
    const char* overrides;
    // A bar parts the two visits: "AB|C" shows A and B in the first and C in the second, and "BC|"
    // shows nothing in the second.
    const char* visits;  // what two visits show
    size_t errors = 0;
};

// Literals side by side are joined, so this adds three zero limits to an override, which then
// holds nothing back by runs or hours.
#define DATES "MinHours: 0, MinRuns: 0, FrequencyHours: 0"

// Some results are less than obvious. A limit of 1.9 counts as 1, and null as 0. A served
// MessageData list sets the order and leaves out types it does not name, so c before A gives "CA"
// and no B. Message types match in either case, but space names do not: the entry for "menu"
// leaves A enabled in "Menu". Unreadable space rules keep the built ones, so "AB|C" stays, with
// three errors.
constexpr Case kCases[] = {
    {"", "", "{}", "AB|C"},
    {"ignoreMessageLimit: true", "", "{}", "ABC|"},
    {"disabled: true", "", "{}", "BC|"},
    {"", "enabled: false", "{}", "BC|"},
    {"firstShownRuns: 2, firstShownHours: 4.9", "", "{}", "AB|C"},
    {"firstShownRuns: 3", "", "{}", "BC|"},
    {"firstShownHours: 5.1", "", "{}", "BC|"},
    {"", "showOnFirstVisit: false", "{}", "BC|A"},
    {"removeIfNotReady: true", "showOnFirstVisit: false", "{}", "BC|"},

    {"", "", "{MessageSpaceData: [{SpaceName: Menu, MaxMessagesPerSpace: 1.9}]}", "A|B"},
    {"", "", "{MessageSpaceData: [{SpaceName: Menu, MaxMessagesPerSpace: null}]}", "|"},
    {"", "", "{MessageData: [{MessageType: c, " DATES "}, {MessageType: Z}, {MessageType: A, " DATES "}]}", "CA|"},
    {"disabled: true, firstShownRuns: 9", "", "{MessageData: [{MessageType: A, " DATES "}]}", "A|"},
    {"", "", "{MessageData: [{MessageType: A, Disabled: 'TRUE', " DATES "}]}", "|"},
    {"", "", "{MessageData: [{MessageType: A, ScreenData: [{SpaceName: menu, Enabled: false}], " DATES "}]}", "A|"},
    {"", "enabled: false",
     "{MessageData: [{MessageType: A, ScreenData: [{SpaceName: Menu, Enabled: true, ShowOnFirstVisit: false}], " DATES
     "}]}",
     "|A"},

    {"", "", "{MessageSpaceData: [7, {SpaceName: Menu, MaxMessagesPerSpace: many}], MessageData: none}", "AB|C", 3},
    {"", "", "{MessageData: [{MessageType: 4}, {MessageType: B, Disabled: maybe, ScreenData: 1, " DATES "}]}", "B|", 3},
    {"firstShownRuns: 3", "", "{MessageData: [{MessageType: A, MinRuns: [], MinHours: 0}]}", "|", 2},
};

class MessageRulesTest : public MessageManagerTest, public testing::WithParamInterface<Case> {};

TEST_P(MessageRulesTest, DecideWhatAVisitShows)
{
    const Case& given = GetParam();
    Begin(given.rulesOfA, given.screenOfA);
    Serve(given.overrides);
    // The order is the reverse of the priorities, and C comes twice, so the cases also show that
    // the queue is sorted and a repeated type is shown once.
    Queue("CBAC");
    // The first visit needs a statement of its own, because C++ does not fix the order in which
    // the operands of + are evaluated.
    const std::string first = Visit();
    EXPECT_EQ(first + "|" + Visit(), given.visits) << given.rulesOfA << given.screenOfA << given.overrides;
    EXPECT_EQ(TakeErrors().size(), given.errors);
}

INSTANTIATE_TEST_SUITE_P(All, MessageRulesTest, testing::ValuesIn(kCases));

TEST_F(MessageManagerTest, ABlackoutRunsFromTheClosingAndATestIgnoresIt)
{
    Begin("displayBlackout: 24");
    Queue("A");
    EXPECT_EQ(Visit(), "A");
    Queue("A");
    host.clock.ShiftDate(TimeSpan::FromHours(23));
    EXPECT_EQ(Visit(), "");
    // This makes 24 hours in full since A was closed, and the end of the blackout counts as
    // outside it. The A queued before the wait is still there to be shown.
    host.clock.ShiftDate(TimeSpan::FromHours(1));
    EXPECT_EQ(Visit(), "A");

    Queue("B");
    // The second closing of A has just started another blackout, yet the tested A comes up, and
    // ahead of B.
    scheduler->TestMessage("A");
    EXPECT_EQ(Visit(), "AB");
}

TEST_F(MessageManagerTest, TheTutorialAndThePopUpItselfHoldMessagesBack)
{
    Begin("allowBeforeTutorial: true");
    scheduler->SetTutorialComplete(false);
    Get<Notice>("B")->isReady = false;
    Queue("ABC");
    scheduler->OnNewRunStarted();
    // A may come before the tutorial is done, C may not, and B is not ready in either visit.
    EXPECT_EQ(Visit(), "A");
    scheduler->SetTutorialComplete(true);
    scheduler->OnNewRunStarted();
    EXPECT_EQ(Visit(), "C");
    // Begin stored 2 and two runs were started, but one was added: a run begun before the tutorial
    // is done does not count.
    EXPECT_EQ(User::Instance()->GetInt("NumberOfRuns"), 3);
}

TEST_F(MessageManagerTest, ADelayedMessageWhoseSpaceIsLeftWaitsAgain)
{
    Begin("", "showDelay: 2");
    Queue("AB");
    RunSeconds(1);
    Get<Lobby>("Lobby")->allows = false;
    RunSeconds(2);
    // One second of A's delay had passed when the space closed. B has no delay, but it does not
    // overtake A while A waits.
    EXPECT_FALSE(IsShown("A") || IsShown("B"));
    Get<Lobby>("Lobby")->allows = true;
    RunSeconds(2.1f);
    EXPECT_TRUE(IsShown("A"));
}

TEST_F(MessageManagerTest, ACallerCanStackTheScreensItself)
{
    Begin();
    Queue("ABC");
    scheduler->CreateMessage("A", 7);
    // The second request for A hands its data to the screen although A is queued already and not
    // yet shown. The cast throws if the data is not exactly an int.
    EXPECT_EQ(std::any_cast<int>(Get<Notice>("A")->data), 7);

    std::string names;
    // The loop ends on the empty reference returned once the space's limit of two is reached, so C
    // stays in the queue. The screens are handed over without being shown.
    while (const Ref<UIScreen> screen = scheduler->TryPrepareNextMessageScreen("Menu"))
        names += screen->Name();
    EXPECT_EQ(names, "AB");
    EXPECT_FALSE(IsShown("A"));
    scheduler->CreateMessage("Z");
    EXPECT_FALSE(scheduler->TryPrepareNextMessageScreen("Attic"));
    ExpectErrors({"Unknown messageType: Z", "Unknown message space name:Attic"});
}

}  // namespace
}  // namespace grumm::MessageScreens

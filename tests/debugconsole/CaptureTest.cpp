/*
 * Checks what the debug console captures: which lines it stores, which go on to the engine's log,
 * how tags become page bits and how custom entries are numbered and placed. The fixture spawns no
 * console itself, so a test does that before it reads the model, which is looked up through the
 * singleton. Stored lines are compared as text in store order, while lines that reach the engine
 * are checked apart, with Logged and ExpectErrors.
 */
#include "debugconsole/Starwick.h"
#include "debugconsole/StarwickLogHandler.h"
#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/model/LogMail.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Capture : public WorldTest {
protected:
    static ConsoleModel& Model() { return Starwick::Instance()->Model(); }

    static std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        // EmailLog starts an entry with a line break and a colon; substr(2) cuts both off and
        // leaves text such as "<Error>kept".
        for (int i = 0; i < Model().log.Count(); ++i)
            lines.push_back(LogMail::EmailLog({}, Model().log[i], eLogPassage::None).substr(2));
        return lines;
    }

    // Joins the names without a separator in snapshot order, so the result also shows which slot
    // an entry holds.
    static std::string FunctionNames()
    {
        std::string names;
        for (const auto& [id, function] : Model().user.m_CustomFunctions.Snapshot())
            names += function.m_DisplayName;
        return names;
    }
};

TEST_F(Capture, LinesGoToTheConsoleOrThroughTheEngine)
{
    Starwick::Log("early");
    const Ref<Starwick> console = SpawnWith<Starwick>();
    SpawnWith<Starwick>();
    Starwick::LogError("kept");
    Starwick::LogWarning("passed on", true);
    Log::Info("engine's", console.Get());
    console->m_ForceToConsole = true;
    Starwick::Log("forced");
    Model().pauseLog = true;
    // m_ForceToConsole is still set here, so the line reaches the engine's log although the paused
    // model drops it.
    Starwick::Log("paused");
    EXPECT_THAT(Lines(), ElementsAre("<Error>kept", "<Warning>passed on",
                                     testing::StartsWith("<Log>engine's\nSTACK - "), "<Log>forced"));
    EXPECT_TRUE(Logged("early") && !Logged("kept") && Logged("passed on") && Logged("forced") && Logged("paused"));
}

TEST_F(Capture, TheShippedConsoleLetsTheHostSeeErrors)
{
    Instantiate(Resources::Load<Starwick>("Core/System/DebugConsole"));
    Starwick::LogError("broken");
    ExpectErrors({"broken"});
    EXPECT_THAT(Lines(), ElementsAre("<Error>broken"));
}

TEST_F(Capture, TagsOpenPages)
{
    LogStore log;
    const std::pair<const char*, int> cases[] = {
        {"[User] a", 2}, {"[User][Cloud] [User]", 6}, {"[user]", 8}, {"[]", 16}, {"[a[b]", 32},
        {"] [open", 1},  {"[Cloud] [open", 4},        {"plain", 1}};
    for (const auto& [text, mask] : cases)
        EXPECT_EQ(log.PageMaskOf(text), mask) << text;
    EXPECT_THAT(log.Pages(), ElementsAre("User", "Cloud", "user", "", "a[b"));
    // Five tags already hold bits 1 to 5. These 25 take bits 6 to 30, which leaves bit 31, the
    // sign bit of an int, for "[last]". After that a new tag gets no page and its line falls back
    // to mask 1.
    for (int page = 5; page < 30; ++page)
        log.PageMaskOf(Format("[{0}]", page));
    EXPECT_EQ(log.PageMaskOf("[last]"), std::numeric_limits<int>::min());
    EXPECT_EQ(log.PageMaskOf("[one too many]"), 1);
    EXPECT_EQ(log.Pages().size(), 31u);
}

TEST_F(Capture, TheStoreIsARingOutsideTheEditor)
{
    SpawnWith<Starwick>("{m_MaxLogs: 3}");
    for (const char* text : {"1", "2", "3", "4"})
        Starwick::Log(text);
    // A marker takes up a place like a line does: five entries went into a ring of three, so "1"
    // and "2" are gone.
    Model().log.AddMarker();
    EXPECT_THAT(Lines(), ElementsAre("<Log>3", "<Log>4", "<Marker>>>>   MARKER 0   <<<"));

    Model().log.Clear();
    host.shell.launch.isEditor = true;
    for (int i = 0; i < 5; ++i)
        Starwick::Log("line");
    EXPECT_EQ(Model().log.Count(), 5);
}

TEST_F(Capture, OnlyAPassiveConsoleCanBeSwitchedOff)
{
    const Ref<Starwick> on = SpawnWith<Starwick>();
    Starwick::State(Starwick::eBehaviors::Off);
    EXPECT_EQ(on->m_State, Starwick::eBehaviors::On);
    DestroyNow(on);

    SpawnWith<Starwick>("{m_State: Passive}");
    Starwick::Log("before");
    Starwick::AddFunction(-1, "button", {});
    const int variable = Starwick::AddVariable(-1, "slider", 0, 0, 1, {});
    Starwick::State(Starwick::eBehaviors::Off);
    // Going back to On does not resume the capture, so "after" is not stored. Off has also dropped
    // the earlier line and the function, but the variable can still be found.
    Starwick::State(Starwick::eBehaviors::On);
    Starwick::Log("after");
    EXPECT_THAT(Lines(), IsEmpty());
    EXPECT_EQ(FunctionNames(), "");
    EXPECT_TRUE(Model().user.m_CustomVariables.Find(variable));
}

TEST_F(Capture, TheHaltThrowsAtTheCaller)
{
    SpawnWith<Starwick>();
    Starwick::ExceptionPopup(true, true);
    Starwick::LogWarning("harmless");
    EXPECT_THROW(Starwick::LogError("direct"), std::runtime_error);
    EXPECT_THROW(Log::Error("by the engine"), std::runtime_error);
    ExpectErrors({"by the engine"});
    Log::Info("still listening");
    // Both errors are stored before the throw, so they count along with the warning and the last
    // line.
    EXPECT_EQ(Model().log.Count(), 4);
}

TEST_F(Capture, EntriesTakeTheSlotVacatedLast)
{
    EXPECT_EQ(Starwick::AddFunction(-1, "a", {}), -1);
    SpawnWith<Starwick>();
    std::string called;
    const auto add = [&](int id, std::string name) {
        return Starwick::AddFunction(id, name, [&, id] { called += ToText(id); });
    };
    EXPECT_EQ(Starwick::AddToggle(-1, "t", false, {}), 1'000'000);
    EXPECT_EQ(add(-1, "a"), 1'000'001);
    for (const int id : {1, 2, 3})
        add(id, ToText(id));
    Starwick::RemoveFunction(1);
    Starwick::RemoveFunction(2);
    // The slot freed last is filled first: 4 goes where 2 was and 5 where 1 was. Adding 3 again
    // replaces it in place, which gives a, y, x, x. CallFunction then runs just the first "x",
    // which is id 4.
    add(4, "x");
    add(5, "y");
    add(3, "x");
    EXPECT_EQ(FunctionNames(), "ayxx");
    Starwick::CallFunction("x");
    EXPECT_EQ(called, "4");

    // Once the table is empty, filling starts from the front again. Reusing the slot vacated last
    // would give "qp" here.
    for (const int id : {1'000'001, 5, 4, 3})
        Starwick::RemoveFunction(id);
    add(6, "p");
    add(7, "q");
    EXPECT_EQ(FunctionNames(), "pq");
}

TEST_F(Capture, TheHandlerFormatsTagsAndSurvivesBadFormats)
{
    SpawnWith<Starwick>();
    StarwickLogHandler handler("Cloud");
    const int five = 5;
    const FormatArgument arguments[] = {FormatArgument(five)};
    handler.LogFormat(LogType::Assert, nullptr, "x={0}", arguments);
    handler.LogException(std::runtime_error("own"), nullptr);
    handler.SetTag("");
    // A format that cannot be parsed stores two entries, the exception first and then the raw
    // text, so the message itself is not lost.
    handler.LogFormat(LogType::Log, nullptr, "a { b", {});
    ExpectErrors({"Format Exception with message: a { b"});
    EXPECT_THAT(Lines(),
                ElementsAre("<Error>[Cloud] x=5", "<Exception>own", testing::StartsWith("<Exception>"), "<Log>a { b"));
}

}  // namespace

}  // namespace grumm

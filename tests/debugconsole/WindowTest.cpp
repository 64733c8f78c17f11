/*
 * Drives the console's window as a user would, with keys, fingers, clicks and drags, and checks
 * the text and the layout that come out. The fixture spawns one console, and a GuiDriver finds its
 * controls by their labels. Tests usually log or register entries first, then open the window and
 * click down to a page. The order of the clicks matters, since a label can be found just while its
 * page is shown.
 */
#include "debugconsole/Starwick.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/device/Application.h"
#include "engine/render/Quality.h"
#include "engine/render/Texture.h"
#include "support/GuiDriver.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using testing::Contains;
using testing::EndsWith;
using testing::StartsWith;

class Console : public WorldTest {
protected:
    void OpenAt(std::initializer_list<std::string_view> clicks)
    {
        Starwick::Show();
        gui.ClickEach(clicks);
    }

    // Puts the fingers down in the given order, holds them for two frames and lets go before it
    // reads the result. Init_Inital starts each attempt afresh, since attempts that must fail
    // follow others that opened the window.
    bool OpensOn(std::vector<Vec2> fingers)
    {
        window.Init_Inital();
        for (int id = 0; const Vec2 finger : fingers)
            host.input.MoveFinger(id++, TouchPhase::Began, finger);
        RunFrames(2);
        host.input.ReleaseAll();
        RunFrames(3);
        return window.IsShown();
    }

    // The next two members are built from this one, so the order of declaration has to stay.
    const Ref<Starwick> console = SpawnWith<Starwick>(
        "{m_LogPassage: None, m_DefaultEmailAddress: qa@grumm.test, m_DefaultSubject: Crash report}");
    ConsoleWindow& window = console->Window();
    GuiDriver gui{*this, window.View()};
};

TEST_F(Console, OpensOnItsChordAndAgainAfterClosing)
{
    const auto press = [&](Key key) {
        host.input.Press(key);
        host.input.Release(key);
        RunFrames(2);
    };
    press(Key::Digit0);
    EXPECT_FALSE(window.IsShown());
    // Right Alt is held from here to the end, so the later press of the digit completes the chord
    // again.
    host.input.Press(Key::RightAlt);
    press(Key::Digit0);
    gui.ClickEach({"Quality", "X"});
    EXPECT_FALSE(window.IsShown());
    press(Key::Digit0);
    EXPECT_TRUE(gui.Shows("Hierarchy"));
    EXPECT_NEAR(window.WindowRect().Center().y, 480, 1);
}

TEST_F(Console, OpensOnThreeFingersAtThreeEdges)
{
    host.device.platform = Platform::Android;
    const Vec2 left(10, 400), right(530, 400), top(300, 950), corner(10, 10);
    EXPECT_TRUE(OpensOn({left, right, top}));
    // The corner lies at both the left and the bottom edge. After a finger on the left it can
    // count for the bottom; when it comes first, as in the next case, it uses up the left edge and
    // the finger at "left" finds none free.
    EXPECT_TRUE(OpensOn({left, corner, right}));
    EXPECT_FALSE(OpensOn({corner, left, right}));
    EXPECT_FALSE(OpensOn({left, right, {300, 400}}));
    EXPECT_FALSE(OpensOn({left, right}));
    EXPECT_FALSE(OpensOn({left, right, top, corner}));
    // The edges keep the width that they had when the console started.
    host.display.width = 1400;
    // The two cases differ in the first finger alone: the left band takes x = 50 but not 80.
    EXPECT_FALSE(OpensOn({{80, 400}, {1390, 400}, top}));
    EXPECT_TRUE(OpensOn({{50, 400}, {1390, 400}, top}));
}

TEST_F(Console, ScalesMinimisesAndIsDragged)
{
    host.display.width = 1400;
    OpenAt({"^"});
    EXPECT_EQ(window.InterfaceSize(), Vec2(700, 480));
    // Measured while the window is folded, yet equal in size to the unfolded window below, so
    // WindowRect does not shrink with folding.
    const Rect before = window.WindowRect();
    EXPECT_FALSE(gui.Shows("Main"));
    // At 1400 x 960 the interface is 700 x 480, a scale of 2, so a drag of 100 pixels moves the
    // window by 50 units.
    gui.Drag("Starwick v1.27", {-100, 0});
    gui.Click("v");
    EXPECT_EQ(window.WindowRect(), Rect(before.Min() - Vec2(50, 0), before.Size()));
    gui.Click("-2");
    EXPECT_NEAR(window.InterfaceSize().x, 900, 1);
}

TEST_F(Console, ErrorsPopUpUnlessAWindowIsShown)
{
    Starwick::ExceptionPopup(true, false);
    Starwick::LogWarning("mild");
    EXPECT_FALSE(window.IsShown());
    Starwick::LogError("first");
    // The window is already up with the first error, and the second does not replace it.
    Starwick::LogError("second");
    EXPECT_TRUE(gui.Shows(": Error") && gui.Shows("first") && !gui.Shows("second"));
    gui.Click("X");
    EXPECT_FALSE(window.IsShown());
    // The pop-up came before the console's first frame, and the gesture is armed all the same.
    host.input.Press(Key::RightAlt);
    host.input.Press(Key::Digit0);
    RunFrames(2);
    EXPECT_TRUE(gui.Shows("Hierarchy"));
}

TEST_F(Console, LogPageFiltersFoldsAndClears)
{
    // The % and ## have to be shown as written, not taken as formatting.
    Starwick::Log("100% ## plain");
    Starwick::Log("[Track] tagged");
    console->EngineLogCallback("deep", "its stack", LogType::Warning);
    OpenAt({"Console", "Marker", "Stack", "Pause"});
    Starwick::Log("missed");
    EXPECT_TRUE(gui.Shows("100% ## plain") && gui.Shows(">>>   MARKER 0   <<<") && gui.Shows("its stack"));
    EXPECT_FALSE(gui.Shows("[Track] tagged") || gui.Shows("missed"));
    // Switches the tag's page on, warnings off and frame numbers on. A tagged line stays hidden
    // until its page is chosen.
    gui.ClickEach({"UnPause", "Filter", "Track", "Warning", "Frame"});
    // The count includes hidden lines: plain, tagged, deep and the marker. "missed" came during
    // the pause and was never stored.
    EXPECT_TRUE(gui.Shows("Logs: 4/500 "));
    gui.Click("Console");
    EXPECT_TRUE(gui.Shows("0 ~ [Track] tagged") && !gui.Shows("0 ~ deep"));
    gui.ClickEach({"Clear", ">"});
    EXPECT_FALSE(gui.Shows("0 ~ [Track] tagged"));
    EXPECT_EQ(window.WindowRect(), Rect(0, 0, 432, 480));
}

TEST_F(Console, MailsTheLog)
{
    Starwick::LogWarning("[A] é&");
    OpenAt({"Console", "E-Mail", "E-Mail Filter"});
    ASSERT_EQ(host.shell.openedUrls.size(), 2u);
    EXPECT_THAT(host.shell.openedUrls[0], StartsWith("mailto:qa@grumm.test?subject=Crash+report&body=Version+%3d+"));
    // The é becomes its two UTF-8 bytes, c3 and a9, and the & is escaped because it would
    // otherwise begin a new field of the URL.
    EXPECT_THAT(host.shell.openedUrls[0], EndsWith("%0a%3a%3cWarning%3e%5bA%5d+%c3%a9%26"));
    host.shell.launch.isEditor = true;
    gui.Click("E-Mail Filter");
    // In the editor the mail goes to the clipboard unescaped. The text ends after the run time,
    // because the page of tag A is not chosen and the filter leaves its line out.
    EXPECT_THAT(host.shell.clipboard,
                testing::MatchesRegex("Version = .*\nDevice Name = .*\nOS = Linux\nRun Time = [0-9.]+"));
}

TEST_F(Console, AnOffConsoleShowsAnEmptyLog)
{
    console->m_State = Starwick::eBehaviors::Passive;
    Starwick::State(Starwick::eBehaviors::Off);
    // With the console off, markers are not stored either, and none of these buttons may fail on
    // the empty log.
    OpenAt({"Console", "Marker", "Clear", "Marker", "E-Mail", "Filter"});
    EXPECT_TRUE(gui.Shows("Logs: 0/500 "));
}

TEST_F(Console, UserEntriesMayReplaceThemselves)
{
    float volume = 0;
    Starwick::AddToggle(1, "Bend: off", false, [](bool on) {
        // The callback removes the entry it is being called from, so the caller must not rely on
        // that entry afterwards.
        Starwick::RemoveToggle(1);
        Starwick::AddToggle(2, Format("Bend: {0}", on), on, {});
    });
    Starwick::AddVariable(-1, "Volume", 2, 0, 10, [&](float value) { volume = value; });
    OpenAt({"User"});
    EXPECT_TRUE(gui.Shows("NO CUSTOM FUNCTIONS"));
    EXPECT_EQ(window.WindowRect().height, 332);
    gui.ClickEach({"Toggle", "Bend: off"});
    EXPECT_TRUE(gui.Shows("Bend: True") && !gui.Shows("Bend: off"));
    gui.Click("Variable");
    gui.Drag("", {500, 0});
    // The drag goes far beyond the end of the range, and the value stops at the maximum of 10.
    EXPECT_EQ(volume, 10);
}

TEST_F(Console, MenuSetsQualityAndFrameRate)
{
    OpenAt({});
    gui.Drag("", {-300, 0});
    gui.ClickEach({"Quality", Quality::Names()[1]});
    EXPECT_EQ(std::pair(Application::TargetFrameRate(), Quality::Level()), std::pair(10, 1));
}

TEST_F(Console, InformationPages)
{
    Starwick::ApplicationData(1, "hello");
    Starwick::ApplicationData(3, "lost");
    OpenAt({"Application"});
    EXPECT_TRUE(gui.Shows("NO DATA!"));
    gui.Click("Page 1");
    EXPECT_TRUE(gui.Shows("hello"));
    gui.ClickEach({"X", "System", "Device"});
    EXPECT_TRUE(gui.Shows("Display : 540 x 960"));

    const Ref<Texture> large = CreateAsset<Texture>(2048, 2048);
    gui.ClickEach({"X", "Objects", "Type:AnimationClip (0)", "Texture (2)", "Sort"});
    // After sorting, the large texture is in the second text from the end. It was created without
    // a name, hence the placeholder.
    EXPECT_EQ(gui.Texts().rbegin()[1], "?NAME? - 2048x2048");
}

TEST_F(Console, HierarchyUnfoldsAndSwitches)
{
    const Ref<SceneObject> cart =
        Spawn("{position: [1, 0, 0], children: {Wheel: {position: [0, 2, 0], children: {Bolt: {}}}}}", "Cart");
    OpenAt({"Hierarchy", "Cart", "Wheel", "Local Transform"});
    // World position is the sum of the offsets here: (1, 0, 0) for Cart plus (0, 2, 0) for Wheel.
    EXPECT_TRUE(gui.Shows("  WorldPos (1.000, 2.000, 0.000)") && gui.Shows("Bolt"));
    gui.Click("Refresh");
    EXPECT_FALSE(gui.Shows("Wheel"));
    gui.Click("Cart");
    // Refresh folded Cart, but Wheel remembers that it was unfolded, so one click brings Bolt
    // back.
    EXPECT_TRUE(gui.Shows("Bolt"));
    // A click on an entry that is already unfolded switches its object off, and the next refresh
    // no longer lists it.
    gui.Click("Cart");
    EXPECT_FALSE(cart->IsActiveSelf());
    gui.Click("Refresh");
    EXPECT_FALSE(gui.Shows("Cart"));
}

TEST_F(Console, HelpersShowTheChosenSections)
{
    OpenAt({"Helper", "Frame Rate", "Helpers"});
    // Frame Rate starts out chosen, so the click above turned it off. With no section left,
    // Helpers stays on the menu.
    EXPECT_TRUE(gui.Shows("Main"));
    Starwick::EndTimer(0);
    Starwick::StartTimer(5);
    Starwick::StartTimer(2);
    EXPECT_EQ(Starwick::CustomText(6, "lost"), 0);
    gui.ClickEach({"Frame Rate", "Code Timers", "Custom Text", "Helpers"});
    // Timer 2 is running but has not ended, and a timer is listed after its end.
    EXPECT_TRUE(gui.Shows("~ NO CODE TIMERS ~") && gui.Shows("~ NO CUSTOM TEXT ~"));
    const float height = window.WindowRect().height;
    Starwick::StartTimer(0);
    Starwick::EndTimer(0);
    Starwick::EndTimer(2);
    Starwick::CustomText(5, "five");
    RunSeconds(1);
    EXPECT_THAT(gui.Texts(), AllOf(Contains(StartsWith("T2:")), Contains("C5:five"), Contains("60.0")));
    EXPECT_EQ(window.WindowRect().height, height);
    gui.Click("X");
    EXPECT_TRUE(gui.Shows("Mouse Position"));
}

TEST_F(Console, TimeControlsStepOneFrame)
{
    OpenAt({"Helper", "Time Controls", "Helpers", "x8"});
    EXPECT_TRUE(gui.Shows("800"));
    EXPECT_EQ(Time::Scale(), 8);
    gui.Click("II");
    const double paused = Time::PreciseNow();
    gui.Click(">I");
    RunFrames(5);
    // Of the five frames one advances the time, and by a plain frame step, not by eight times
    // that, although x8 was chosen before.
    EXPECT_NEAR(Time::PreciseNow() - paused, HeadlessHost::kFrameSeconds, 1e-6);
}

TEST_F(Console, ProfilerRemembersTheLongestOfTheLastFrames)
{
    OpenAt({"Record", "Profiler"});
    RunFrames(1, 0.04f);
    EXPECT_TRUE(gui.Shows("Delta Time = 0.0400 ---- FPS = 25.0"));
    // After 128 ordinary frames the long one has dropped out of the memory, and the reading
    // returns from 1 / 0.04 = 25 to 60.
    RunFrames(128);
    EXPECT_TRUE(gui.Shows("Delta Time = 0.0167 ---- FPS = 60.0"));
}

}  // namespace

}  // namespace grumm

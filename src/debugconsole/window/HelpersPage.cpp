/*
 * Stacks small sections in a narrow window, each switched by a flag in the settings. One table
 * ties a section's name to its flag and its draw method, and Draw walks that table in order.
 * Update feeds the shared frame meter, whose reports also set the pace for measuring memory, so
 * the drawing code only shows text prepared earlier. The time controls act on the game's own time
 * scale and finish a single step in a later frame.
 */
#include "debugconsole/window/HelpersPage.h"

#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/window/ConsolePages.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/input/Input.h"

namespace grumm {

namespace {

constexpr float kWidth = 260;

struct Speed {
    std::string_view name;
    float timeScale;
    bool isSingleStep = false;
};

// A scale of 0 pauses. The single step runs at full speed until DrawTimeControls sets the scale
// back to 0.
constexpr Speed kSpeeds[] = {{"<", 0.015f}, {">", 1}, {"II", 0}, {">I", 1, true}, {"x2", 2}, {"x4", 4}, {"x8", 8}};

void DrawColored(Gui& gui, std::string_view text, Color color)
{
    gui.SetTextColor(color);
    gui.Label(text);
    // White is put back so that the labels that follow are not tinted.
    gui.SetTextColor(Color::White());
}

// The colour stands for the sign.
void DrawMagnitude(Gui& gui, float value, std::string_view format)
{
    // So -3 and 3 give the same text, the first in red and the second in green.
    DrawColored(gui, ToText(std::abs(value), format),
                value == 0 ? Color::White() : (value < 0 ? Color::Red() : Color::Green()));
}

void DrawReadings(Gui& gui, std::string_view rowName, std::initializer_list<float> values, std::string_view format)
{
    static constexpr std::string_view kAxes[] = {"X", "Y", "Z"};
    const bool hasAxes = values.size() > 1;
    // One cell for the name and two for each value: a pair takes 5 cells and a triple 7. A single
    // value takes 3, with its axis label blank. There are names for three axes, so no more than
    // three values may be passed.
    gui.Row(static_cast<int>(1 + 2 * values.size()), [&] {
        gui.Label(rowName, {20});
        const std::string_view* axis = kAxes;
        for (const float value : values) {
            gui.Label(hasAxes ? *axis++ : "", {16});
            DrawMagnitude(gui, value, format);
        }
    });
}

// The text is reached through std::invoke, so a pointer to a member serves for the timers and
// std::identity for plain strings. Empty slots are skipped but still counted: with slots 0 and 2
// filled, the labels carry the numbers 0 and 2.
template <class Slots, class TextOf>
void DrawNumbered(Gui& gui, std::string_view pattern, const Slots& slots, TextOf textOf, std::string_view whenNone)
{
    bool any = false;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (const std::string& text = std::invoke(textOf, slots[index]); !text.empty()) {
            gui.Label(Format(pattern, index, text));
            any = true;
        }
    }
    if (!any)
        gui.Label(whenNone);
}

}  // namespace

std::span<const HelpersPage::Section> HelpersPage::Sections()
{
    // The table sits inside a member function because most of the draw methods it points to are
    // private.
    static constexpr Section kSections[] = {
        {"Frame Rate", &ConsoleSettings::m_FPS, &HelpersPage::DrawFrameRate},
        {"Time Controls", &ConsoleSettings::m_TimeControls, &HelpersPage::DrawTimeControls},
        {"Game Time", &ConsoleSettings::m_GameTime, &HelpersPage::DrawStopwatches},
        {"Memory", &ConsoleSettings::m_Memory, &HelpersPage::DrawMemory},
        {"Mouse Position", &ConsoleSettings::m_Position, &HelpersPage::DrawPointer},
        {"Code Timers", &ConsoleSettings::m_Timer, &HelpersPage::DrawCodeTimers},
        {"Custom Text", &ConsoleSettings::m_Custom, &HelpersPage::DrawCustomText},
        {"Screenshot", &ConsoleSettings::m_Screenshot, &HelpersPage::Draw_HelpersScreenshot},
    };
    return kSections;
}

Rect HelpersPage::Open(const Rect& present, Vec2)
{
    // The meter starts afresh, and memory is measured at once so that its lines need not wait for
    // the meter's first report.
    m_Model.meter.ResetFPS();
    MeasureMemory();
    // The height of 0 makes the window fit itself to the first pass and then centre itself from
    // top to bottom, so only the x of the old place lasts.
    return {present.x, present.y, kWidth, 0};
}

void HelpersPage::Update()
{
    // Unscaled time keeps the frame rate true while the time controls slow or pause the game.
    if (m_Model.meter.CountFrame(Time::UnscaledDelta()))
        MeasureMemory();
}

void HelpersPage::MeasureMemory()
{
    constexpr double kMegabyte = 1024 * 1024;
    // While the section is off nothing is measured, and the strings keep their last text.
    if (!m_Settings.m_Memory)
        return;
    const MemoryUse use = Application::MeasureMemory();
    const auto megabytes = [](std::int64_t bytes) { return static_cast<double>(bytes) / kMegabyte; };
    m_MemString1 = Format("Heap {0:f1} / {1:f1} MB", megabytes(use.heapUsed), megabytes(use.heapSize));
    m_MemString2 = Format("Resident {0:f1} MB", megabytes(use.resident));
}

void HelpersPage::Close()
{
    m_Window.Init_Menu();
    // The tab is chosen after the menu opens, because opening a page rewinds it to its first tab.
    m_Window.Pages().menu.SelectTab(MenuPage::kHelper);
}

void HelpersPage::Draw(Gui& gui)
{
    for (const Section& section : Sections()) {
        if (!(m_Settings.*section.isOn))
            continue;
        // Sections() gives the same static array at each call, so comparing addresses finds the
        // first entry, which gets no line above it.
        if (&section != &Sections().front())
            Separator(gui);
        (this->*section.draw)(gui);
    }
}

void HelpersPage::DrawFrameRate(Gui& gui)
{
    // The blank button lies under the four figures, so a click on their row resets the meter.
    if (gui.ButtonAt({0, gui.NextTop(), kWidth, 28}, ""))
        m_Model.meter.ResetFPS();
    const FrameRateMeter::Figures& figures = m_Model.meter.Shown();
    gui.Row(4, [&] {
        DrawColored(gui, figures.current, Color::White());
        DrawColored(gui, figures.lowest, Color::Red());
        DrawColored(gui, figures.average, Color::Yellow());
        DrawColored(gui, figures.highest, Color::Green());
    });
}

void HelpersPage::DrawTimeControls(Gui& gui)
{
    // A step clicked in frame 20 sets the scale to 1 and notes 20. The game then moves on in frame
    // 21, and this check pauses it again when that frame is drawn. Further passes within frame 20
    // change nothing.
    if (m_TimeStep && Time::FrameCount() > *m_TimeStep) {
        m_TimeStep.reset();
        Time::SetScale(0);
    }
    // The extra cell holds the present speed in percent, where a scale of 2 reads 200.
    gui.Row(1 + std::size(kSpeeds), [&] { DrawSpeedButtons(gui); });
    if (float scale = Time::Scale(); gui.Slider(scale, 0, 2))
        Time::SetScale(scale);
}

void HelpersPage::DrawSpeedButtons(Gui& gui)
{
    gui.Label(ToText(Time::Scale() * 100, "0"), {32, kButtonHeight});
    for (const Speed& speed : kSpeeds) {
        if (!gui.Button(speed.name, {0, kButtonHeight}))
            continue;
        Time::SetScale(speed.timeScale);
        if (speed.isSingleStep)
            m_TimeStep = Time::FrameCount();
    }
}

void HelpersPage::DrawStopwatches(Gui& gui)
{
    gui.Row(FrameRateMeter::kStopwatchCount, [&] {
        for (int index = 0; index < FrameRateMeter::kStopwatchCount; ++index) {
            if (gui.Button(m_Model.meter.Stopwatches()[index].shown, {0, kButtonHeight}))
                m_Model.meter.RestartStopwatch(index);
        }
    });
}

void HelpersPage::DrawMemory(Gui& gui)
{
    gui.Label(m_MemString1);
    gui.Label(m_MemString2);
}

// In pixels: from the top left, and from the middle.
void HelpersPage::DrawPointer(Gui& gui)
{
    const Vec2 pointer = Input::MousePosition();
    // The pointer's y counts up from the bottom and is turned over here. On a screen of 800 x 600,
    // a pointer at (500, 100) gives (500, 500) from the corner and (100, 200) from the middle, so
    // positive values lie right of the middle and below it.
    const Vec2 fromCorner = glm::trunc(Vec2(pointer.x, static_cast<float>(Screen::Height()) - pointer.y));
    const Vec2 fromMiddle = fromCorner - Vec2(Screen::Width() / 2, Screen::Height() / 2);
    const Vec3 acceleration = Input::Acceleration();
    DrawReadings(gui, "1", {fromCorner.x, fromCorner.y}, "0000");
    DrawReadings(gui, "2", {fromMiddle.x, fromMiddle.y}, "0000");
    DrawReadings(gui, "3", {static_cast<float>(Input::Touches().size())}, "0");
    DrawReadings(gui, "4", {acceleration.x, acceleration.y, acceleration.z}, "0.00");
}

void HelpersPage::DrawCodeTimers(Gui& gui)
{
    DrawNumbered(gui, "T{0}:{1}", m_Model.user.m_CodeTimer, &CodeTimer::m_DisplayString, "~ NO CODE TIMERS ~");
}

void HelpersPage::DrawCustomText(Gui& gui)
{
    DrawNumbered(gui, "C{0}:{1}", m_Model.user.m_CustomText, std::identity(), "~ NO CUSTOM TEXT ~");
}

void HelpersPage::Draw_HelpersScreenshot(Gui& gui)
{
    static constexpr int kScales[] = {1, 2, 4};
    gui.Row(std::size(kScales), [&] {
        for (const int scale : kScales) {
            // This takes the page off the window in the middle of its own pass, which DrawPage
            // notices before it measures the height.
            if (gui.Button(Format("Take x{0}", scale), {0, kButtonHeight}))
                m_Window.HelpersInitScreenshot(scale);
        }
    });
}

}  // namespace grumm

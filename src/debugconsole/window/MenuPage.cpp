/*
 * Draws the main menu from the selected tab: links to the other pages, scale and frame rate,
 * helper switches, the quality level and the controls the game has registered. Most controls edit
 * a local copy, which is then written back to its owner. For registered toggles and variables that
 * happens before the callback runs, so a callback that looks up its own entry finds the new value.
 * UserMenu can be drawn in a window of another size, since its width and foot are passed in.
 */
#include "debugconsole/window/MenuPage.h"

#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/window/ConsolePages.h"
#include "debugconsole/window/ConsoleWindow.h"
#include "engine/device/Application.h"
#include "engine/gui/GuiState.h"
#include "engine/render/Quality.h"

namespace grumm {

namespace {

constexpr float kWidth = MenuPage::kWidth;
constexpr float kUserTabFoot = 328;  // with the window's margin, 332
constexpr float kUserButtonWidth = 0.85f * kWidth;
constexpr float kCaptionWidth = 90;
constexpr float kCaptionSpace = 4;  // above a captioned row
constexpr Color kBackgroundColor = Color::White() * 0.75f;

struct ScaleStep {
    std::string_view name;
    int screenScaleWidth;
};

// The widths fall as the labels rise, because a smaller reference width makes the interface
// larger.
constexpr ScaleStep kScaleSteps[] = {{"-2", 900}, {"-1", 800}, {"0", 700}, {"+1", 600}, {"+2", 500}};

// Draws the name and value above a slider between its limits. The slider writes into the variable
// passed in, and the result tells the caller whether to store it.
bool DrawVariable(Gui& gui, CustomVariables& variable)
{
    constexpr float kNameWidth = 150;
    constexpr float kNumberWidth = 50;
    bool moved = false;
    gui.Row(2, [&] {
        gui.Label(variable.m_DisplayName, {kNameWidth});
        gui.Label(ToText(variable.m_Value), {kNumberWidth});
    });
    gui.Row(3, [&] {
        gui.Label(ToText(variable.m_Min), {kNumberWidth});
        // The negative width keeps 50 free at the right for the maximum.
        moved = gui.Slider(variable.m_Value, variable.m_Min, variable.m_Max, {-kNumberWidth});
        gui.Label(ToText(variable.m_Max));
    });
    return moved;
}

}  // namespace

Rect MenuPage::Open(const Rect& present, Vec2 screen)
{
    // An x of 0 counts as not yet placed. Otherwise the menu keeps its position and height, and
    // only the width is set.
    if (present.x != 0)
        return {present.x, present.y, kWidth, present.height};
    // Truncated to a whole position: on a screen 1001 wide, 300.5 becomes 300.
    return {std::trunc((screen.x - kWidth) / 2), screen.y / 2, kWidth, 0};
}

void MenuPage::Close()
{
    m_Window.Init_Inital();
}

void MenuPage::Draw(Gui& gui)
{
    // The tabs differ in height, so a change of tab asks for a new window size.
    if (DrawTabs(gui, {"Main", "Helper", "Quality", "User"}))
        m_Window.RequestWindowSize();
    Separator(gui);
    // The tint is for the tab's contents only, and is set back to white at the end.
    gui.SetBackgroundTint(kBackgroundColor);
    switch (m_ToolbarIndex) {
    case kMain: DrawMainTab(gui); break;
    case kHelper: DrawHelperTab(gui); break;
    case kQuality: DrawQualityTab(gui); break;
    case kUser: UserMenu(gui, kUserButtonWidth, kUserTabFoot); break;
    }
    gui.SetBackgroundTint(Color::White());
}

void MenuPage::DrawMainTab(Gui& gui)
{
    ConsolePages& pages = m_Window.Pages();
    // Opening a page does not leave the function, so the rest of the menu is still drawn in this
    // pass.
    const auto link = [&](std::string_view name, ConsolePage& page) {
        if (gui.Button(name, {0, kLargeButtonHeight}))
            m_Window.Open(page);
    };
    gui.Row(2, [&] {
        link("Console", pages.log);
        link("Application", pages.application);
    });
    gui.Row(2, [&] {
        link("Hierarchy", pages.hierarchy);
        link("System", pages.system);
    });
    gui.Row(2, [&] { link("Objects", pages.objects); });
    Separator(gui);
    gui.Row(2, [&] {
        link("Profiler", pages.profiler);
        // The profiler page draws its own toggle here, so both places show and change the same
        // recording state.
        pages.profiler.DrawRecordToggle(gui, {0, kLargeButtonHeight});
    });
    Separator(gui);
    gui.Space(kCaptionSpace);
    DrawScaleButtons(gui);
    Separator(gui);
    gui.Space(kCaptionSpace);
    DrawFrameRateSlider(gui);
}

void MenuPage::DrawScaleButtons(Gui& gui)
{
    gui.Row(1 + std::size(kScaleSteps), [&] {
        gui.Label("UI Scale", {kCaptionWidth, kButtonHeight});
        for (const ScaleStep& step : kScaleSteps) {
            if (!gui.Button(step.name, {0, kButtonHeight}))
                continue;
            // The new width has to be set before the menu is set up again with it.
            m_Window.SetScreenScaleWidth(step.screenScaleWidth);
            m_Window.Init_Menu();
        }
    });
}

void MenuPage::DrawFrameRateSlider(Gui& gui)
{
    auto rate = static_cast<float>(Application::TargetFrameRate());
    gui.Row(2, [&] {
        gui.Label(Format("FPS {0}", rate), {kCaptionWidth});
        gui.Slider(rate, 10, 60);
    });
    // Written back in each pass, not only after a move, and rounded down: 59.7 becomes 59.
    Application::SetTargetFrameRate(FloorToInt(rate));
}

void MenuPage::DrawHelperTab(Gui& gui)
{
    // isOn is a pointer to a member of the settings, so the section says which flag to read and
    // this page supplies the object.
    const auto isOn = [this](const HelpersPage::Section& section) { return m_Settings.*section.isOn; };
    // The button works only when at least one section is on.
    GuiState::SetEnabled(std::ranges::any_of(HelpersPage::Sections(), isOn));
    if (gui.Button("Helpers", {0, kButtonHeight}))
        m_Window.Open(m_Window.Pages().helpers);
    // Enabled again before the toggles, or with no section on there would be no way to switch one
    // on.
    GuiState::SetEnabled(true);
    gui.Indented(32, [&] {
        for (const HelpersPage::Section& section : HelpersPage::Sections())
            gui.Toggle(section.name, m_Settings.*section.isOn);
    });
}

void MenuPage::DrawQualityTab(Gui& gui)
{
    int level = Quality::Level();
    if (gui.SelectionGrid(level, Quality::Names(), kButtonHeight))
        Quality::SetLevel(level);
}

void MenuPage::UserMenu(Gui& gui, float buttonWidth, float foot)
{
    static constexpr std::string_view kSubTabs[] = {"Function", "Toggle", "Variable"};
    gui.Tabs(m_SubToolbarIndex, kSubTabs);
    gui.Space(2);
    // The foot is measured from the window's top, so what is left is the scroll view's height: a
    // foot of 328 with the next control at 100 gives 228.
    gui.ScrollView(m_ScrollPos, foot > 0 ? foot - gui.NextTop() : 0, [&] { UserMenuTabs(gui, buttonWidth); });
}

void MenuPage::UserMenuTabs(Gui& gui, float buttonWidth)
{
    switch (m_SubToolbarIndex) {
    case 0: return DrawFunctions(gui, {buttonWidth, kButtonHeight});
    case 1: return DrawToggles(gui, {buttonWidth, kButtonHeight});
    default: return DrawVariables(gui);
    }
}

void MenuPage::DrawFunctions(Gui& gui, GuiSize size)
{
    // The loop runs over a local copy, so a callback may add or remove entries without disturbing
    // it.
    const auto functions = m_Model.user.m_CustomFunctions.Snapshot();
    if (functions.empty())
        gui.Label("NO CUSTOM FUNCTIONS");
    for (const auto& [id, function] : functions) {
        // The button stands first in the condition, so an entry without a callback is still drawn.
        if (gui.Button(function.m_DisplayName, size) && function.m_Callback)
            function.m_Callback();
    }
}

void MenuPage::DrawToggles(Gui& gui, GuiSize size)
{
    auto toggles = m_Model.user.m_CustomToggles.Snapshot();
    if (toggles.empty())
        gui.Label("NO CUSTOM TOGGLES");
    for (auto& [id, toggle] : toggles) {
        // The toggle writes the new state into the local copy. Until Set is called the registered
        // entry is unchanged.
        if (!gui.Toggle(toggle.m_DisplayName, toggle.m_State, size))
            continue;
        m_Model.user.m_CustomToggles.Set(id, toggle);
        if (toggle.m_Callback)
            toggle.m_Callback(toggle.m_State);
    }
}

void MenuPage::DrawVariables(Gui& gui)
{
    auto variables = m_Model.user.m_CustomVariables.Snapshot();
    if (variables.empty())
        gui.Label("NO CUSTOM VARIABLES");
    for (auto& [id, variable] : variables) {
        // A slider being dragged can report a move in one pass after another, and the callback
        // runs for each of them.
        if (!DrawVariable(gui, variable))
            continue;
        m_Model.user.m_CustomVariables.Set(id, variable);
        if (variable.m_Callback)
            variable.m_Callback(variable.m_Value);
    }
}

}  // namespace grumm

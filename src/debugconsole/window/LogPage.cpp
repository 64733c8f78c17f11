/*
 * Draws the captured log with its filters, and a popup for a single error. What a press changes is
 * kept outside the drawing code: the filter masks and the pause flag in the model, the stamp style
 * in the settings, the foldout in the log entry. The list on the Console tab and the filtered mail
 * read the same filter, so a change on the Filter tab reaches both. ErrorPopup needs SetEntry
 * before it is drawn, and again after Close.
 */
#include "debugconsole/window/LogPage.h"

#include "debugconsole/model/ConsoleModel.h"
#include "debugconsole/model/ConsoleSettings.h"
#include "debugconsole/model/LogMail.h"
#include "debugconsole/window/ConsoleWindow.h"

namespace grumm {

namespace {

constexpr float kRowHeight = 30;
// Minus one has all 32 bits set, so "All" also covers bits that have no name yet.
constexpr std::int32_t kAllBits = -1;

Color ColorOf(const ConsoleLog& entry)
{
    switch (entry.m_Type) {
    case ConsoleLog::LogType::Error:
    case ConsoleLog::LogType::Assert: return Color::Red();
    case ConsoleLog::LogType::Warning: return {1, 235 / 255.0f, 4 / 255.0f};
    case ConsoleLog::LogType::Exception: return Color::Magenta();
    case ConsoleLog::LogType::Marker: return Color::Green();
    case ConsoleLog::LogType::Log: break;
    }
    // Plain lines from a page above the default are drawn at 0.9 of white, to set them apart.
    return Color::White() * (entry.m_Page > ConsoleLog::kDefaultPage ? 0.9f : 1);
}

// Three buttons for the whole mask, and a toggle for each named bit.
void DrawMask(Gui& gui, std::string_view title, std::int32_t& mask, const std::vector<std::string>& bitNames)
{
    gui.Row(4, [&] {
        gui.Label(title);
        if (gui.Button("All"))
            mask = kAllBits;
        if (gui.Button("Invert"))
            mask = ~mask;
        if (gui.Button("None"))
            mask = 0;
    });
    gui.Indented(32, [&] {
        for (std::size_t bit = 0; bit < bitNames.size(); ++bit) {
            // The shift binds tighter than the &, so this reads (mask >> bit) & 1.
            bool isSet = mask >> bit & 1;
            // The mask changes only when the toggle reports a change: mask 5 with bit 1 flipped
            // becomes 7.
            if (gui.Toggle(bitNames[bit], isSet))
                mask ^= 1 << bit;
        }
    });
}

// Markers have no toggle of their own.
std::vector<std::string> TypeNames()
{
    // A name's position in this list is its bit number in DrawMask, so the order matters.
    std::vector<std::string> names;
    for (const LogType type : EnumValues<LogType>())
        names.push_back(EnumName(type));
    return names;
}

std::vector<std::string> PageNames(const LogStore& log)
{
    std::vector<std::string> names = log.Pages();
    // "Default" goes in front and takes bit 0, which moves the log's own pages to bit 1 and up.
    names.insert(names.begin(), "Default");
    return names;
}

}  // namespace

Rect LogPage::Open(const Rect&, Vec2 screen)
{
    // The page opens at full size, so the flag is reset to agree with it.
    m_Compact = false;
    return {Vec2(0), screen};
}

void LogPage::OnOption()
{
    m_Compact = !m_Compact;
    // The compact window stays in the top left corner: an interface of 1000 by 600 gives 800 by
    // 300.
    ResizeLogWindow({Vec2(0), m_Window.InterfaceSize() * (m_Compact ? Vec2(0.8f, 0.5f) : Vec2(1))});
}

void LogPage::ResizeLogWindow(const Rect& rect)
{
    m_Window.SetWindowRect(rect);
    Rewind();
}

void LogPage::Draw(Gui& gui)
{
    DrawTabs(gui, {"Console", "Filter", "Search"}, kRowHeight);
    if (m_ToolbarIndex == 0)
        DrawConsoleTab(gui);
    else if (m_ToolbarIndex == 1)
        DrawFilterTab(gui);
}

void LogPage::DrawConsoleTab(Gui& gui)
{
    // The commands come before the list, so that a Clear shows in the same pass.
    gui.Row(5, [&] { DrawCommands(gui); });
    gui.ScrollView(m_ScrollPos, 0, [&] {
        // Not const, because Display flips the foldout in the entry itself.
        LogStore& log = m_Model.log;
        for (int i = 0; i < log.Count(); ++i) {
            if (m_Model.filter.Passes(log[i]))
                Display(gui, log[i]);
        }
    });
    // Display leaves the colour of the last entry set, which would tint whatever is drawn next.
    gui.SetTextColor(Color::White());
}

void LogPage::DrawCommands(Gui& gui)
{
    constexpr GuiSize kShort{72, kRowHeight};
    if (gui.Button(m_Model.pauseLog ? "UnPause" : "Pause", kShort))
        m_Model.pauseLog = !m_Model.pauseLog;
    if (gui.Button("Clear", kShort))
        m_Model.log.Clear();
    if (gui.Button("Marker", kShort))
        m_Model.log.AddMarker();
    if (gui.Button("E-Mail", kShort))
        SendEmail();
    if (gui.Button("E-Mail Filter", {0, kRowHeight}))
        SendEmailFilter();
}

void LogPage::Display(Gui& gui, ConsoleLog& entry) const
{
    constexpr float kStackButtonWidth = 80;
    const std::string stamp = entry.Stamp(m_Settings.m_LogPassage);
    const std::string text = stamp.empty() ? entry.m_Text : Format("{0} ~ {1}", stamp, entry.m_Text);
    gui.SetTextColor(ColorOf(entry));
    if (entry.m_Stack.empty()) {
        gui.TextArea(text);
        return;
    }
    gui.Row(2, [&] {
        // The negative width leaves 80 free at the right for the button.
        gui.TextArea(text, {-kStackButtonWidth});
        entry.m_Foldout ^= gui.Button("Stack");
    });
    if (entry.m_Foldout)
        gui.TextArea(entry.m_Stack);
}

void LogPage::DrawFilterTab(Gui& gui)
{
    static constexpr std::string_view kPassages[] = {"None", "Time", "Frame"};
    auto passage = static_cast<int>(m_Settings.m_LogPassage);
    // One cell for the count and one for each of the three passages, four in all.
    gui.Row(1 + std::size(kPassages), [&] {
        gui.Label(Format("Logs: {0}/{1} ", m_Model.log.Count(), m_Model.log.MaxLogs()), {140});
        gui.SelectionGrid(passage, kPassages);
    });
    // The grid works on an index, so kPassages must stand in the order of the eLogPassage values.
    m_Settings.m_LogPassage = static_cast<eLogPassage>(passage);
    Separator(gui);
    gui.ScrollView(m_ScrollPos, 0, [&] {
        DrawMask(gui, "Types:", m_Model.filter.m_FilterType, TypeNames());
        gui.Space(10);
        Separator(gui);
        DrawMask(gui, "Pages:", m_Model.filter.m_Filter, PageNames(m_Model.log));
    });
}

void LogPage::SendEmail() const
{
    // A filter made just for this mail, so the one on screen stays as it is.
    Mail({kAllBits, kAllBits});
}

void LogPage::SendEmailFilter() const
{
    Mail(m_Model.filter);
}

void LogPage::Mail(const LogFilter& filter) const
{
    LogMail::Deliver(m_Settings.m_DefaultEmailAddress, m_Settings.m_DefaultSubject,
                     LogMail::Compose(m_Model.log, filter, m_Settings.m_LogPassage));
}

Rect ErrorPopup::Open(const Rect&, Vec2 screen)
{
    return {0, 0, screen.x, 150};
}

void ErrorPopup::Draw(Gui& gui)
{
    // value() throws when no entry has been set.
    const ConsoleLog& entry = m_ExceptionLog.value();
    gui.ScrollView(m_ScrollPos, 0, [&] {
        gui.SetTextColor(Color::Red());
        gui.Label(Format("{0}: {1}", entry.Stamp(m_Settings.m_LogPassage), EnumName(entry.m_Type)));
        gui.SetTextColor(Color::White());
        gui.Label(entry.m_Text);
        Separator(gui);
        gui.Label(entry.m_Stack);
    });
}

void ErrorPopup::Close()
{
    m_ExceptionLog.reset();
    m_Window.Hide();
}

}  // namespace grumm

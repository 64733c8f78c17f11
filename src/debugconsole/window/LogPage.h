#pragma once

#include "debugconsole/model/ConsoleLog.h"
#include "debugconsole/window/ConsolePage.h"

namespace grumm {

// The captured lines and their filters, over the whole screen or in a smaller window.
class LogPage : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    Rect Open(const Rect& present, Vec2 screen) override;
    void Draw(Gui& gui) override;
    bool IsDraggable() const override { return m_Compact; }
    std::string_view OptionText() const override { return m_Compact ? "<" : ">"; }
    void OnOption() override;

    void ResizeLogWindow(const Rect& rect);
    // All entries, or those that the filters let through.
    void SendEmail() const;
    void SendEmailFilter() const;

private:
    void DrawConsoleTab(Gui& gui);
    void DrawCommands(Gui& gui);
    void Display(Gui& gui, ConsoleLog& entry) const;
    void DrawFilterTab(Gui& gui);
    void Mail(const LogFilter& filter) const;

    bool m_Compact = false;
};

// One error, across the top of the screen.
class ErrorPopup : public ConsolePage {
public:
    using ConsolePage::ConsolePage;

    void SetEntry(const ConsoleLog& entry) { m_ExceptionLog = entry; }

    Rect Open(const Rect& present, Vec2 screen) override;
    void Draw(Gui& gui) override;
    void Close() override;

private:
    std::optional<ConsoleLog> m_ExceptionLog;
};

}  // namespace grumm

#pragma once

#include "Prelude.h"
#include "engine/gui/Gui.h"

namespace grumm {

class ConsoleWindow;
struct ConsoleModel;
struct ConsoleSettings;

// What the console's window shows under its title bar. A page keeps its state while others are shown.
class ConsolePage {
public:
    explicit ConsolePage(ConsoleWindow& window);
    virtual ~ConsolePage() = default;

    // Readies the page and gives the window's rectangle, which was `present`, on an interface of size `screen`.
    virtual Rect Open(const Rect& present, Vec2 screen) = 0;
    // Once a frame while the page is open, minimised or not.
    virtual void Update() {}
    virtual void Draw(Gui& gui) = 0;
    // What the title bar's "X" does. Most pages lead back to the menu.
    virtual void Close();

    // Whether the window takes its height from what was drawn, in its first pass after it opens or asks for it, and
    // keeps that height until then. Opened with a height of 0, it is then centred.
    virtual bool FitsHeight() const { return false; }
    virtual bool IsDraggable() const { return true; }
    // A third button for the title bar, where this text is not empty.
    virtual std::string_view OptionText() const { return {}; }
    virtual void OnOption() {}

    // To the first tab, scrolled to the top.
    void Rewind();

protected:
    static constexpr float kButtonHeight = 32;
    static constexpr float kLargeButtonHeight = 40;

    static void Separator(Gui& gui) { gui.Rule("Line", 2); }
    // Draws the page's tab strip, and says whether another tab was chosen. A change of tab scrolls to the top.
    bool DrawTabs(Gui& gui, std::initializer_list<std::string_view> names, float height = kButtonHeight);

    ConsoleWindow& m_Window;
    ConsoleModel& m_Model;
    ConsoleSettings& m_Settings;
    int m_ToolbarIndex = 0;
    int m_SubToolbarIndex = 0;
    float m_ScrollPos = 0;
};

}  // namespace grumm

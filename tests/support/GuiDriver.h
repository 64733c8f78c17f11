#pragma once

#include "engine/gui/GuiWindow.h"
#include "support/TestWorld.h"

namespace engine {

// Works an immediate-mode window with the mouse and the keyboard, as a person would. Controls are named by their text,
// and one that is not there throws.
class GuiDriver {
public:
    GuiDriver(TestWorld& world, const GuiWindow& window) : m_World(world), m_Window(window) {}

    void Click(std::string_view text);
    void ClickEach(std::initializer_list<std::string_view> texts);
    // From the middle of a control, by so many pixels.
    void Drag(std::string_view text, Vec2 by);
    // Replaces the contents of the text field that holds `present`.
    void Type(std::string_view present, std::string_view text);

    // What the window shows in the next frame.
    std::vector<std::string> Texts();
    bool Shows(std::string_view text);

private:
    void Tap(Key key);

    TestWorld& m_World;
    const GuiWindow& m_Window;
};

}  // namespace engine

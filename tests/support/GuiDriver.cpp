/*
 * Finds a control by its text on the screen and feeds the mouse and the keys to the host's input
 * there, with frames run between the steps so that the window sees each of them. A click is a drag
 * by nothing, and typing begins with a click that gives the field the focus.
 */
#include "support/GuiDriver.h"

namespace engine {

void GuiDriver::Click(std::string_view text)
{
    Drag(text, Vec2(0));
}

void GuiDriver::ClickEach(std::initializer_list<std::string_view> texts)
{
    for (const std::string_view text : texts)
        Click(text);
}

void GuiDriver::Drag(std::string_view text, Vec2 by)
{
    // A window that has just opened takes a frame to find its size and place.
    m_World.RunFrames(2);
    const std::optional<Vec2> point = m_Window.ScreenPointOf(text);
    if (!point)
        throw std::runtime_error(Format("The window shows no \"{0}\"", text));
    InputFeed& input = m_World.host.input;
    input.MoveMouse(*point);
    input.Press(MouseButton::Left);
    // Without a frame here the press and the move would reach the window together.
    m_World.RunFrames();
    input.MoveMouse(*point + by);
    m_World.RunFrames();
    input.Release(MouseButton::Left);
    m_World.RunFrames();
}

void GuiDriver::Type(std::string_view present, std::string_view text)
{
    Click(present);
    Tap(Key::End);
    // size() counts bytes, so there are at least as many taps as characters.
    for (size_t i = 0; i < present.size(); ++i)
        Tap(Key::Backspace);
    m_World.host.input.Type(text);
    m_World.RunFrames();
}

void GuiDriver::Tap(Key key)
{
    m_World.host.input.Press(key);
    m_World.host.input.Release(key);
    m_World.RunFrames(2);
}

std::vector<std::string> GuiDriver::Texts()
{
    m_World.RunFrames();
    std::vector<std::string> texts;
    for (const GuiItem& item : m_Window.Items())
        texts.push_back(item.text);
    return texts;
}

bool GuiDriver::Shows(std::string_view text)
{
    return std::ranges::count(Texts(), text) > 0;
}

}  // namespace engine

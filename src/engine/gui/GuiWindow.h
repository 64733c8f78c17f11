#pragma once

#include "engine/gui/Gui.h"

#include <memory>
#include <optional>

namespace engine {

class GuiContext;

// A window of immediate-mode controls over the game, for developers' tools. It is on the screen in each frame in which
// Draw is called, and costs nothing before the first.
class GuiWindow {
public:
    struct Options {
        float scale = 1;  // pixels to an interface unit
        bool draggable = true;
        Ref<GuiSkin> skin;
    };

    GuiWindow();
    ~GuiWindow();

    // One pass, before the frame is rendered. `rect` is in interface units from the screen's top left; dragging moves
    // it.
    void Draw(Rect& rect, const Options& options, const std::function<void(Gui&)>& contents);

    // What the last pass drew, scrolled out of sight or not.
    const std::vector<GuiItem>& Items() const { return m_Items; }
    // The middle of the first of them with that text, in the pixels that Input uses.
    std::optional<Vec2> ScreenPointOf(std::string_view text) const;

private:
    void NoticeGrip(const Rect& rect);
    void FollowDrag(Rect& rect);

    std::unique_ptr<GuiContext> m_Context;
    std::vector<GuiItem> m_Items;
    std::optional<Vec2> m_DragGrip;  // where the window is held, from its top left
    float m_Scale = 1;
};

}  // namespace engine

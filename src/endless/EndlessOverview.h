#pragma once

#include "Prelude.h"
#include "engine/gui/GuiWindow.h"

namespace grumm {

class EndlessTrackController;

// For developers, beside the EndlessTrackController: two windows on what it is doing, and a gizmo on the line behind
// the hero at which models are taken away.
class EndlessOverview : public Component {
    TYPE(EndlessOverview, Component);

public:
    ENUM(Window, Overview, Mini);

    void ToggleDebugWindow(Window window);
    // For whoever works it without eyes.
    const GuiWindow& GetWindow(Window window) const { return m_Windows.at(size_t(window)).gui; }

private:
    struct Pane {
        GuiWindow gui;
        Rect rect;
        bool show = false;
    };

    void OnCreated() override;
    void OnLateFrame() override;
    void DrawOverview(Gui& gui);
    void DrawDistances(Gui& gui) const;
    void DrawNodes(Gui& gui) const;
    void DrawQueue(Gui& gui) const;
    void DrawMiniOverview(Gui& gui);
    void DrawCullLine() const;

    Ref<EndlessTrackController> m_Track;
    std::array<Pane, 2> m_Windows;
    bool m_Expanded = false;
    bool m_ShowQueue = false;
};

}  // namespace grumm

#pragma once

#include "engine/gui/GuiSkin.h"
#include "engine/render/Painter.h"

struct ImDrawList;
struct ImGuiContext;

namespace engine {

// One window's share of Dear ImGui: its state, its font at one scale, and the ways in from Input and out to the screen.
class GuiContext : public Tracked {
public:
    // Without a skin it has the standard one.
    GuiContext(const Ref<GuiSkin>& skin, float scale);
    ~GuiContext() override;
    GuiContext(const GuiContext&) = delete;
    GuiContext& operator=(const GuiContext&) = delete;

    bool Suits(const Ref<GuiSkin>& skin, float scale) const
    {
        return skin == m_GivenSkin && scale == m_Scale && m_Skin;
    }
    const GuiSkin& Skin() const { return *m_Skin; }

    void BeginPass();
    // Closes whatever the pass left open, and puts its picture over this frame.
    void EndPass();

private:
    void ApplySkin();
    void BuildFont();
    void FeedInput();
    void Paint(Painter& painter);
    void PaintList(Painter& painter, const ImDrawList& list);

    ImGuiContext* m_Context;
    Ref<GuiSkin> m_GivenSkin;
    Ref<GuiSkin> m_Skin;
    Ref<Texture> m_FontTexture;
    float m_Scale;
    int m_FrameOfPass = -1;
    std::vector<Vertex2D> m_Vertices;
    std::vector<uint32_t> m_Indices;
};

}  // namespace engine

#pragma once

#include "engine/render/MeshData.h"
#include "engine/render/MeshRenderer.h"
#include "kits/widgets/core/Space.h"
#include "kits/widgets/text/TextLayout.h"

namespace kits {

// A text that stands in the scene, facing -Z. An em is a tenth of the font size times the character size, in metres.
// It is drawn with a copy of its material, or plainly see-through when it has none.
class Text3D : public MeshRenderer {
    TYPE(Text3D, MeshRenderer);

public:
    const std::string& Text() const { return m_Text; }
    void SetText(std::string_view text) { Change(m_Text, text); }
    void SetFont(const Ref<Font>& font) { Change(m_Font, font); }
    int FontSize() const { return m_FontSize; }
    void SetFontSize(int size) { Change(m_FontSize, size); }
    float CharacterSize() const { return m_CharacterSize; }
    void SetCharacterSize(float size) { Change(m_CharacterSize, size); }
    void SetAnchor(Pivot anchor) { Change(m_Anchor, anchor); }
    void SetAlignment(TextAlignment alignment) { Change(m_Alignment, alignment); }
    Color GetColor() const { return m_Color; }
    void SetColor(Color color) { Change(m_Color, color); }

    // In its own space. These follow the text at once, with or without a renderer.
    Rect LocalRect() const;
    float Width() const { return LocalRect().width; }
    Bounds WorldBounds() const override;

private:
    template <class T, class U>
    void Change(T& member, const U& value)
    {
        if (member == value)
            return;
        member = value;
        m_IsLaidOut = m_IsBuilt = false;
    }

    void OnLateFrame() override;
    const TextLayout& Layout() const;
    void Build();
    void AddGlyphs(MeshData& mesh, float outline) const;
    float Em() const { return static_cast<float>(m_FontSize) * m_CharacterSize / 10; }

    std::string m_Text;
    Ref<Font> m_Font;
    int m_FontSize = 10;
    float m_CharacterSize = 1;
    Pivot m_Anchor = Pivot::Center;
    TextAlignment m_Alignment = TextAlignment::Automatic;
    Color m_Color = Color::White();
    float m_OutlineWidth = 0;  // ems
    Color m_OutlineColor = Color::Black();

    Ref<Mesh> m_OwnMesh;
    mutable TextLayout m_Layout;  // in ems
    mutable bool m_IsLaidOut = false;
    bool m_IsBuilt = false;
    uint32_t m_BuiltOnAtlas = 0;
};

}  // namespace kits

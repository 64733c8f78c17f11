#pragma once

#include "Prelude.h"
#include "kits/widgets/text/Text3D.h"

namespace grumm {

// The daily word standing in the scene, centred on its object, with the collected letters in front and in another
// colour. It owns all its object's children, and builds them anew only when the word or the progress changes.
class DailyWord3DDisplay : public Component {
    TYPE(DailyWord3DDisplay, Component);

public:
    void SetWord(std::string_view word);
    void SetWordProgress(int count);

private:
    using Letters = std::vector<Ref<Text3D>>;

    void OnFrame() override;
    void Rebuild();
    Letters BuildLetters(std::u32string_view characters, std::string_view prefix, Color color);

    Ref<Font> m_Font;
    Ref<Material> m_Material;
    float m_CharacterSize = 1;
    int m_FontSize = 1;
    TextAlignment m_Alignment = TextAlignment::Center;
    Pivot m_Anchor = Pivot::Center;
    Color m_FGColor = Color::Black();  // collected
    Color m_BGColor = Color::White();
    float m_FGOffset = 0.1f;

    std::string m_Word;
    int m_WordProgress = 0;
    Letters m_BackgroundLetters;
    Letters m_ForegroundLetters;
    bool m_Rebuild = false;
};

}  // namespace grumm

/*
 * Builds the word as two rows of single-letter texts that share one left edge. The setters only
 * raise m_Rebuild, and OnFrame does the work, so several changes within a frame cost one rebuild.
 * The background row holds the whole word and sets the width, and the foreground row holds the
 * collected letters.
 */
#include "game/dailyword/DailyWord3DDisplay.h"

#include "base/scene/Generic.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "kits/widgets/text/Font.h"

namespace grumm {

namespace {

// Here x is the left edge of the next letter. With x at -1.5, a letter of width 1 whose rectangle
// begins at -0.5 is placed at -1, and the next one starts at -0.5.
void PlaceRow(std::span<const Ref<Text3D>> letters, float x, float depth)
{
    for (const Ref<Text3D>& letter : letters) {
        // Whatever its anchor, a letter begins where the one before it ends.
        letter->GetTransform().SetLocalPosition({x - letter->LocalRect().x, 0, depth});
        x += letter->Width();
    }
}

}  // namespace

DESCRIBE(DailyWord3DDisplay)
{
    FIELD(m_Font);
    FIELD(m_Material);
    FIELD(m_CharacterSize);
    FIELD(m_FontSize);
    FIELD(m_Alignment);
    FIELD(m_Anchor);
    FIELD(m_FGColor);
    FIELD(m_BGColor);
    FIELD(m_FGOffset);
}

void DailyWord3DDisplay::SetWord(std::string_view word)
{
    if (word == m_Word)
        return;
    m_Word = word;
    m_Rebuild = true;
}

void DailyWord3DDisplay::SetWordProgress(int count)
{
    // The |= keeps a rebuild that SetWord has already asked for, even if the count is unchanged.
    m_Rebuild |= std::exchange(m_WordProgress, count) != count;
}

void DailyWord3DDisplay::OnFrame()
{
    if (std::exchange(m_Rebuild, false))
        Rebuild();
}

void DailyWord3DDisplay::Rebuild()
{
    Generic::DestroyChildren(this);
    const std::u32string word = DecodeUtf8(m_Word);
    // Counted in decoded characters, not bytes, and clamped so that the substring and the loop
    // stay within the word: for five letters, 7 becomes 5 and -1 becomes 0.
    const size_t collected = std::clamp(m_WordProgress, 0, static_cast<int>(word.size()));
    m_BackgroundLetters = BuildLetters(word, "BG", m_BGColor);
    m_ForegroundLetters = BuildLetters(word.substr(0, collected), "FG", m_FGColor);

    float width = 0;
    for (size_t i = 0; i < word.size(); ++i) {
        width += m_BackgroundLetters[i]->Width();
        // A collected letter is hidden in the background but still takes its width, so the letters
        // after it keep their places and its foreground copy lands exactly over it.
        m_BackgroundLetters[i]->SetEnabled(i >= collected);
    }
    PlaceRow(m_BackgroundLetters, -width / 2, 0);
    PlaceRow(m_ForegroundLetters, -width / 2, -m_FGOffset);
}

DailyWord3DDisplay::Letters DailyWord3DDisplay::BuildLetters(std::u32string_view characters, std::string_view prefix,
                                                             Color color)
{
    Letters letters;
    for (size_t i = 0; i < characters.size(); ++i) {
        // Encoding one decoded character at a time keeps a letter of several UTF-8 bytes whole.
        const std::string character = EncodeUtf8(characters.substr(i, 1));
        const Ref<SceneObject> object = SceneObject::Create(Format("{0}: {1}", prefix, character), GetTransform());
        object->SetLayer(GetObject().Layer());
        Text3D& letter = *letters.emplace_back(object->AddComponent<Text3D>());
        letter.SetText(character);
        letter.SetFont(m_Font);
        letter.SetSharedMaterial(m_Material);
        letter.SetFontSize(m_FontSize);
        letter.SetCharacterSize(m_CharacterSize);
        letter.SetAnchor(m_Anchor);
        letter.SetAlignment(m_Alignment);
        letter.SetColor(color);
    }
    return letters;
}

}  // namespace grumm

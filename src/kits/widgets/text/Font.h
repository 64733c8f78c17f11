#pragma once

#include "Prelude.h"

namespace kits {

class Typeface;

// A typeface, with others behind it for the scripts that it lacks. Each is loaded when it is first needed. Authored as
//     {type: Font, m_Face: Fonts/Comfortaa-Regular}
class Font : public Asset {
    TYPE(Font, Asset);

public:
    // For a text that names none.
    static Ref<Font> Default();

    // Texts in this font are set in its replacement, when it has one.
    const Ref<Font>& Replacement() const { return m_Replacement; }
    void SetReplacement(const Ref<Font>& font);
    const Font& Resolved() const { return m_Replacement ? m_Replacement->Resolved() : *this; }

    // The first that has the character, or else the main one. Null when that cannot be loaded.
    Typeface* TypefaceFor(char32_t character) const;

    // Draws the characters ahead of their use by plain labels of this size, so that play need not stop for it.
    void Prepare(std::string_view characters, int size) const;

private:
    std::string m_Face = "Fonts/Comfortaa-Bold";
    std::vector<std::string> m_Fallbacks{"Fonts/Waree", "Fonts/wqy-microhei"};
    Ref<Font> m_Replacement;
};

}  // namespace kits

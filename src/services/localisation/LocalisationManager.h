#pragma once

#include "base/SingletonComponent.h"
#include "base/text/TimespanExtension.h"
#include "engine/core/OrderedMap.h"
#include "services/localisation/LocalisationEnum.h"

namespace kits {
class Font;
class Label;
}  // namespace kits

namespace grumm {

// A value's name is the language's code, and the resource path of its table.
ENUM(LanguageEnum, da, de, en, es, fi, fr, it, ja, ko, nl, no, pl, pt, pt_br, ru, sv, th, tr, us, vi, zh_cn, zh_tw,
     Gibberish);

struct FontLanguageOverride {
    RECORD(FontLanguageOverride);

    LanguageEnum m_Language = LanguageEnum::en;
    Ref<Font> m_Font;
};

struct FontScaleOverride {
    RECORD(FontScaleOverride);

    float m_FontScale = 1;
    LanguageEnum m_Language = LanguageEnum::en;
    std::string m_Notes;
};

// Marks a field that holds a text id, and narrows the ids that an authoring tool offers for it.
struct UILocalisationAttribute {
    std::string filterStartsWith;
};

// The id of a text, given as a LocalisationEnum value or by its name. It only views the name: never keep one.
class TextId {
public:
    TextId(LocalisationEnum id);
    TextId(const std::convertible_to<std::string_view> auto& name) : m_Name(name) {}

    std::string_view Name() const { return m_Name; }

private:
    std::string_view m_Name;
};

// The source of all that the player reads: it chooses the language, loads its table and adapts the fonts to it.
// An id that the table lacks reads "MISSING TEXT - " and the id. Most callers want Localise, below.
class LocalisationManager : public SingletonComponent<LocalisationManager>, public ITextSource {
    TYPE(LocalisationManager, SingletonComponent<LocalisationManager>);

public:
    // The key of the device store that holds the language's code. A new one takes effect at the next start.

    // Chooses the language and loads it, or the fallback language when it has no table.
    void Init();
    // Whether the game ships a table of that language's texts.
    static bool HasTable(std::string_view code);
    // Calls the load callback, also when there is no such table; but does nothing for the one that is loaded.
    void LoadLocalisation(std::string code);
    void PurgeLocalisation() { m_TextList.reset(); }
    bool IsLoaded() const { return m_TextList.has_value(); }

    std::string GetLocalisation(TextId id) const;
    // With the arguments in the place of {0}, {1}...
    template <class First, class... Rest>
    std::string GetLocalisation(TextId id, const First& first, const Rest&... rest) const
    {
        return Format(GetLocalisation(id), first, rest...);
    }
    std::string GetLocalisationComponent(TextId id, const Ref<Label>&) const { return GetLocalisation(id); }
    // For any value but 1, the text of the id followed by "s".
    std::string GetLocalisationPlural(TextId id, int value) const;
    bool HasLocalisation(TextId id) const { return m_TextList && m_TextList->contains(id.Name()); }
    static std::string MissingText(TextId id);

    // The saved choice; at the first start, the device's language, which is then saved.
    std::string GetLocalisationAs2CharCode() const;
    // The code of the last attempt to load.
    const std::string& CurrentLanguage() const { return m_CurrentLanguage; }
    // The next Init takes this language instead of choosing.
    void SetForceLanguage(std::string code) { m_TempLanguage = std::move(code); }

    float FontScale() const { return m_FontScale; }
    int GetScaledFontSize(int size) const;
    // Has the font draw the text LetterList, and the extension, ahead of their use.
    void PrepareDynamicFont(const Ref<Font>& font, int unscaledSize) const;
    virtual const std::string& LetterListExtention() const { return m_LetterListExtention; }
    virtual void SetLetterListExtention(std::string letters) { m_LetterListExtention = std::move(letters); }

    Callback<> LoadLanguageCallback;
    // Raised when Init has settled the table and the fonts.
    Event<> OnInitialised;

    Ref<Font> referenceFont;               // the labels' shared font, which gets the language's replacement
    std::vector<Ref<Font>> doNotOverride;  // a label in one of these keeps it

private:
    void OnCreated() override;
    std::string LocalisedText(std::string_view id) override { return GetLocalisation(id); }

    void FindLanguage();
    void AdaptFonts();

    bool m_Debug = false;  // puts brackets around each text that is found
    bool m_EditorOverride = false;
    LanguageEnum m_EditorLanguage = LanguageEnum::en;
    LanguageEnum m_FallbackLanguage = LanguageEnum::en;
    bool m_ForceFallbackLanguage = false;
    Ref<Font> fallbackFont;
    std::vector<FontLanguageOverride> LanguageOverrides;
    std::vector<FontScaleOverride> m_FontScaleOverrides;

    std::optional<OrderedMap<std::string, std::string>> m_TextList;
    std::string m_TempLanguage;  // the requested one
    std::string m_CurrentLanguage;
    float m_FontScale = 1;
    std::string m_LetterListExtention;
};

// A whole number as the player's language writes it, its thousands grouped by the table's "_NumberGroup": 2,500 in
// English, 2.500 in German. Without an instance or that text, by a comma.
std::string LocaliseNumber(long long number);

// The instance's GetLocalisation. Without an instance, every text is missing.
//     Localise(LocalisationEnum::Day_X, 3)      Localise(item.Name + "_sub")
std::string Localise(TextId id);
template <class First, class... Rest>
std::string Localise(TextId id, const First& first, const Rest&... rest)
{
    return Format(Localise(id), first, rest...);
}

}  // namespace grumm

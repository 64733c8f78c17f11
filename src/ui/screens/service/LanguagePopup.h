#pragma once

#include "ui/framework/UISingletonScreen.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Lists the languages of the game, with a mark on the one chosen. The choice is stored, and used from the next start
// on.
class LanguagePopup : public UISingletonScreen<LanguagePopup> {
    TYPE(LanguagePopup, UISingletonScreen<LanguagePopup>);

public:
    // In the order of the list. Japanese has a table of its own, so it is offered beside the others.
    static constexpr std::array _allLanguages{"en", "us",    "fr", "it", "de", "es", "no", "sv", "fi",   "da",
                                              "pt", "pt_br", "ru", "ja", "tr", "th", "pl", "vi", "zh_cn"};

    // Those of the list whose texts the game has: any other would be shown in English under its own name.
    static std::vector<std::string_view> OfferedLanguages();
    // The one that the list marks: the stored choice, or, where none of the offered ones is stored, the one shown now.
    static std::string CurrentChoice();

    std::string_view ScreenName() const override { return "Language"; }
    void ChooseLanguage(std::string code);

private:
    void ShowMenu_InvokeNextFrame() override;

    Ref<Table> m_table;
    Ref<SceneObject> m_RowTemplate;  // a label and a button, and a child "Current" shown on the chosen language's row
};

}  // namespace grumm

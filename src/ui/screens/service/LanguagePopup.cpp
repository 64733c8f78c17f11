/*
 * Builds one row for each language that has a text table, and stores the player's pick in the
 * device's preferences. The running game keeps its language, so a pick that differs from it brings
 * up a message about the restart. The mark follows the stored pick, which can therefore differ
 * from the language on screen.
 */
#include "ui/screens/service/LanguagePopup.h"

#include "base/scene/Generic.h"
#include "engine/device/Prefs.h"
#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/layout/Table.h"
#include "profile/settings/SettingKeys.h"
#include "services/localisation/LocalisationManager.h"
#include "ui/screens/Message.h"
#include "ui/widgets/lists/QWGrid.h"

namespace grumm {

DESCRIBE(LanguagePopup)
{
    FIELD(m_table);
    FIELD(m_RowTemplate);
    METHOD(ChooseLanguage);
}

std::vector<std::string_view> LanguagePopup::OfferedLanguages()
{
    std::vector<std::string_view> offered;
    for (const std::string_view code : _allLanguages)
        if (LocalisationManager::HasTable(code))
            offered.push_back(code);
    return offered;
}

std::string LanguagePopup::CurrentChoice()
{
    const std::string stored = Prefs::Get(keys::kGameLanguage);
    const std::vector<std::string_view> offered = OfferedLanguages();
    // A stored code counts only while its table is there; an empty or no longer offered one falls
    // through to the language in use.
    if (std::ranges::find(offered, stored) != offered.end())
        return stored;
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    // Without a manager the empty result equals no code, so no row is marked.
    return manager ? manager->CurrentLanguage() : std::string();
}

void LanguagePopup::ShowMenu_InvokeNextFrame()
{
    // The rows of an earlier showing go first, or each showing would add the list again.
    Generic::DestroyChildren(m_table);
    const std::vector<std::string_view> offered = OfferedLanguages();
    const std::string current = CurrentChoice();
    // Walked backwards because each new row is put at the top: of "en", "us", "fr", the row "fr"
    // is made first, "us" goes above it and "en" above that.
    for (auto code = offered.rbegin(); code != offered.rend(); ++code) {
        const Ref<SceneObject> row = Instantiate(m_RowTemplate, m_table->GetTransform());
        row->SetName(std::string(*code));
        row->GetTransform().SetSiblingIndex(0);  // so the list reads in the order of the codes
        row->SetActive(true);
        if (const Ref<Transform> mark = row->GetTransform().Find("Current"))
            mark->GetObject().SetActive(*code == current);
        if (const Ref<Label> label = row->GetComponentInChildren<Label>())
            label->SetText(Localise(Format("Language_{0}", *code)));
        if (const Ref<Button> button = row->GetComponentInChildren<Button>()) {
            const std::string chosen(*code);
            button->OnClicked().Set(this, [this, chosen] { ChooseLanguage(chosen); });
        }
    }
    // Laid out once all rows are in place, and only then is the scroll position reset.
    m_table->Reposition();
    if (const Ref<QWGrid> carousel = m_table->GetComponent<QWGrid>())
        carousel->ResetPosition();
}

// The language that the game already speaks needs no restart, and is not told of as if it did.
void LanguagePopup::ChooseLanguage(std::string code)
{
    HideMenu();
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    if (!manager || manager->CurrentLanguage() != code)
        Message::Instance()->DisplaySimpleMessage(Localise(LocalisationEnum::Language),
                                                  Localise(LocalisationEnum::Language_Reset));
    // Stored even when the game already speaks it. If it runs in "en" and "fr" was picked earlier,
    // picking "en" must replace "fr", though no message is shown.
    Prefs::Set(keys::kGameLanguage, code);
    Prefs::Save();
}

}  // namespace grumm

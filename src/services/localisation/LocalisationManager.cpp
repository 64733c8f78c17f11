/*
 * Chooses the player's language, loads its table of texts and answers lookups by id. Init runs the
 * steps in order: FindLanguage settles m_TempLanguage and fills m_TextList, trying a fallback
 * language when the first has no table, and AdaptFonts then picks a font replacement and a size
 * factor for the requested code. The free functions Localise and LocaliseNumber go through the
 * instance and still give a result without one.
 */
#include "services/localisation/LocalisationManager.h"

#include "base/utils/QWUtils.h"
#include "debugconsole/Starwick.h"
#include "engine/assets/Resources.h"
#include "engine/core/Find.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Prefs.h"
#include "kits/widgets/text/Font.h"
#include "profile/settings/SettingKeys.h"

namespace grumm {

DESCRIBE(FontLanguageOverride)
{
    FIELD(m_Language);
    FIELD(m_Font);
}

DESCRIBE(FontScaleOverride)
{
    FIELD(m_FontScale);
    FIELD(m_Language);
    FIELD(m_Notes);
}

DESCRIBE(LocalisationManager)
{
    FIELD(m_Debug);
    FIELD(m_EditorOverride);
    FIELD(m_EditorLanguage);
    FIELD(m_FallbackLanguage);
    FIELD(m_ForceFallbackLanguage);
    FIELD(referenceFont);
    FIELD(fallbackFont);
    FIELD(doNotOverride);
    FIELD(LanguageOverrides);
    FIELD(m_FontScaleOverrides);
    // Before the labels, which ask for their font as they are created.
    ORDER(-4000);
}

namespace {

using TextTable = OrderedMap<std::string, std::string>;

// Matched exactly and ahead of kBySystemLanguage: "pt_BR" gives pt_br here, while a locale such as
// "pt_PT" has no row and gets pt if the system language is Portuguese.
constexpr std::pair<std::string_view, LanguageEnum> kByLocale[]{
    {"pt", LanguageEnum::pt_br},
    {"pt_BR", LanguageEnum::pt_br},
    {"zh-Hans", LanguageEnum::zh_cn},
    {"zh_CN", LanguageEnum::zh_cn},
};

constexpr std::pair<SystemLanguage, LanguageEnum> kBySystemLanguage[]{
    {SystemLanguage::Danish, LanguageEnum::da},     {SystemLanguage::Finnish, LanguageEnum::fi},
    {SystemLanguage::French, LanguageEnum::fr},     {SystemLanguage::German, LanguageEnum::de},
    {SystemLanguage::Italian, LanguageEnum::it},    {SystemLanguage::Japanese, LanguageEnum::ja},
    {SystemLanguage::Norwegian, LanguageEnum::no},  {SystemLanguage::Polish, LanguageEnum::pl},
    {SystemLanguage::Portuguese, LanguageEnum::pt}, {SystemLanguage::Russian, LanguageEnum::ru},
    {SystemLanguage::Spanish, LanguageEnum::es},    {SystemLanguage::Swedish, LanguageEnum::sv},
    {SystemLanguage::Thai, LanguageEnum::th},       {SystemLanguage::Turkish, LanguageEnum::tr},
    {SystemLanguage::Vietnamese, LanguageEnum::vi},
};

LanguageEnum DeviceLanguage()
{
    const std::string deviceLocale = QWUtils::GetLanguageCode();
    Starwick::ApplicationData(0, "Device Language = " + deviceLocale);
    for (const auto& [locale, language] : kByLocale) {
        if (locale == deviceLocale)
            return language;
    }
    for (const auto& [system, language] : kBySystemLanguage) {
        if (system == DeviceInfo::Current().Language())
            return language;
    }
    return LanguageEnum::en;
}

// Lets a table hold values that are not strings: a bool goes through ToText and the rest becomes
// its JSON text, so 5 reads "5".
std::string TextOf(const Json& value)
{
    if (value.IsString())
        return value.AsString();
    return value.IsBool() ? ToText(value.AsBool()) : value.Dump();
}

std::optional<TextTable> LoadTable(const std::string& code)
{
    const Ref<TextAsset> asset = Resources::Load<TextAsset>(code);
    if (!asset)
        return std::nullopt;
    // Text that does not parse becomes a null value, so it ends in the same error as a document
    // that is no object. An empty object passes and counts as a loaded table.
    const Json document = Json::Parse(asset->Text()).value_or(Json());
    if (!document.IsObject()) {
        Log::Error("[Localisation] This is no text table: " + code);
        return std::nullopt;
    }
    TextTable table;
    for (const auto& [id, value] : document.AsObject())
        table.emplace(id, TextOf(value));
    return table;
}

// The first entry for that language, or null.
template <class Override>
const Override* FindOverride(const std::vector<Override>& overrides, std::string_view code)
{
    return FindOrNull(overrides, code, [](const Override& entry) { return EnumName(entry.m_Language); });
}

}  // namespace

TextId::TextId(LocalisationEnum id)
{
    const auto entries = NamesOf<LocalisationEnum>().Entries();
    // The value serves as an index into the entries. One outside the range leaves the name empty,
    // also a negative one, which the cast makes huge.
    if (const auto index = static_cast<size_t>(id); index < entries.size())
        m_Name = entries[index].name;
}

void LocalisationManager::OnCreated()
{
    Super::OnCreated();
    // Only the instance in use serves the time texts; a second one must not take its place.
    if (Instance() == this)
        TimespanExtension::SetTextSource(this);
    // AdaptFonts uses referenceFont without a test, so it has to be set before Init.
    if (!referenceFont)
        referenceFont = Font::Default();
}

void LocalisationManager::Init()
{
    FindLanguage();
    AdaptFonts();
    OnInitialised.Raise();
}

bool LocalisationManager::HasTable(std::string_view code)
{
    return !code.empty() && Resources::Store().Contains(code);
}

void LocalisationManager::FindLanguage()
{
    // The editor's choice beats a forced language, which beats the saved one. The result stays in
    // m_TempLanguage, so a later Init reuses it.
    if (m_EditorOverride)
        m_TempLanguage = EnumName(m_EditorLanguage);
    else if (m_TempLanguage.empty())
        m_TempLanguage = GetLocalisationAs2CharCode();
    LoadLocalisation(m_TempLanguage);
    if (!IsLoaded())
        LoadLocalisation(EnumName(m_FallbackLanguage));
}

void LocalisationManager::AdaptFonts()
{
    if (const FontLanguageOverride* font = FindOverride(LanguageOverrides, m_TempLanguage))
        referenceFont->SetReplacement(font->m_Font);
    const FontScaleOverride* scale = FindOverride(m_FontScaleOverrides, m_TempLanguage);
    m_FontScale = scale ? scale->m_FontScale : 1;
}

void LocalisationManager::LoadLocalisation(std::string code)
{
    // Only a loaded table is skipped: after a failure or a purge the same code is tried again.
    if (IsLoaded() && code == m_CurrentLanguage)
        return;
    m_CurrentLanguage = std::move(code);
    m_TextList = LoadTable(m_CurrentLanguage);
    LoadLanguageCallback();
}

std::string LocalisationManager::GetLocalisationAs2CharCode() const
{
    if (m_ForceFallbackLanguage)
        return EnumName(m_FallbackLanguage);
    // Despite the const, the first call writes to the store. The forced fallback above is not
    // saved, and a code can be longer than two characters, as "pt_br" is.
    if (!Prefs::Has(keys::kGameLanguage))
        Prefs::Set(keys::kGameLanguage, EnumName(DeviceLanguage()));
    return Prefs::Get(keys::kGameLanguage);
}

std::string LocalisationManager::GetLocalisation(TextId id) const
{
    const std::string* text = m_TextList ? m_TextList->Find(id.Name()) : nullptr;
    if (!text)
        return MissingText(id);
    return m_Debug ? Format("[{0}]", *text) : *text;
}

std::string LocalisationManager::GetLocalisationPlural(TextId id, int value) const
{
    // The joined id is a temporary that TextId only views; it lives until the call has returned
    // its own string. A value of 0 takes the "s" id too.
    return value == 1 ? GetLocalisation(id) : GetLocalisation(std::string(id.Name()) + "s");
}

std::string LocalisationManager::MissingText(TextId id)
{
    return Format("MISSING TEXT - {0}", id.Name());
}

int LocalisationManager::GetScaledFontSize(int size) const
{
    return RoundToInt(static_cast<float>(size) * m_FontScale);
}

void LocalisationManager::PrepareDynamicFont(const Ref<Font>& font, int unscaledSize) const
{
    font->Prepare(GetLocalisation(LocalisationEnum::LetterList) + LetterListExtention(),
                  GetScaledFontSize(unscaledSize));
}

std::string LocaliseNumber(long long number)
{
    constexpr std::string_view kGroupId = "_NumberGroup";
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    const std::string group = manager && manager->HasLocalisation(kGroupId) ? manager->GetLocalisation(kGroupId) : ",";
    // Negating as unsigned also works for the smallest long long, which has no positive
    // counterpart.
    const std::string digits = std::to_string(number < 0 ? -static_cast<unsigned long long>(number) : number);
    std::string text = number < 0 ? "-" : "";
    for (size_t at = 0; at < digits.size(); ++at) {
        // A group sign goes wherever a multiple of three digits remains: 1234567 gets one before
        // index 1, with 6 left, and before index 4, with 3 left, which gives 1,234,567. The minus
        // is not among the digits, so -250 stays whole.
        if (at > 0 && (digits.size() - at) % 3 == 0)
            text += group;
        text += digits[at];
    }
    return text;
}

std::string Localise(TextId id)
{
    const Ref<LocalisationManager> manager = LocalisationManager::Instance();
    return manager ? manager->GetLocalisation(id) : LocalisationManager::MissingText(id);
}

}  // namespace grumm

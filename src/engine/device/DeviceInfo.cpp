#include "engine/device/DeviceInfo.h"

#include "engine/core/Host.h"

namespace engine {
namespace {

constexpr std::pair<std::string_view, SystemLanguage> kLanguageCodes[] = {
    {"da", SystemLanguage::Danish},    {"de", SystemLanguage::German},     {"en", SystemLanguage::English},
    {"es", SystemLanguage::Spanish},   {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},
    {"it", SystemLanguage::Italian},   {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
    {"nb", SystemLanguage::Norwegian}, {"nl", SystemLanguage::Dutch},      {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},   {"sv", SystemLanguage::Swedish},    {"th", SystemLanguage::Thai},
    {"tr", SystemLanguage::Turkish},   {"vi", SystemLanguage::Vietnamese}, {"zh", SystemLanguage::Chinese},
};

}  // namespace

const DeviceInfo& DeviceInfo::Current()
{
    return Host::Get<DeviceInfo>();
}

SystemLanguage DeviceInfo::Language() const
{
    const std::string_view wanted = std::string_view(locale).substr(0, locale.find_first_of("_-"));
    for (const auto& [code, language] : kLanguageCodes)
        if (code == wanted)
            return language;
    return SystemLanguage::Unknown;
}

}  // namespace engine

/*
 * Looks up text by key in two sources: a table fixed at compile time and a JSON file named by the
 * launch options. GetData tries the table first and passes on only the keys in kSettingKeys, so an
 * unknown key never causes the file to be read. The file is read at the first such lookup and then
 * kept in s_Settings.
 */
#include "TessNet/config/BuildConfig.h"

#include "Prelude.h"
#include "engine/core/Host.h"
#include "engine/core/Json.h"
#include "engine/device/Application.h"
#include "engine/device/Files.h"

namespace grumm {

namespace {

constexpr std::pair<std::string_view, std::string_view> kConstants[] = {
    {"TessNetUseDevServer", "false"}, {"ClientBuildType", "Default"}, {"TessNetUseEncryption", "false"},
    {"AppVersion", "2.1.8"},          {"BuildNumber", "51"},          {"BundleVersionCode", "110"},
};

constexpr std::string_view kSettingKeys[] = {
    BuildConfig::kReducedAnalyticsId, BuildConfig::kCloudProjectId,       BuildConfig::kDebugCloudProjectId,
    BuildConfig::kAnalyticsApiKey,    BuildConfig::kDebugAnalyticsApiKey, BuildConfig::kAdvertAppId,
};

Static<std::optional<Json>> s_Settings;

Json ReadSettings()
{
    const std::string& path = Application::Launch().settingsFile;
    const std::optional<std::string> text = Host::Get<Files>().Read(path);
    // A file that cannot be read counts as an empty object, without an error; text that does not
    // parse becomes null and is logged below.
    const Json settings = text ? Json::Parse(*text).value_or(Json()) : Json::Object();
    if (!settings.IsObject())
        Log::Error("The settings file is not a JSON object: " + path);
    return settings;
}

std::string Setting(std::string_view key)
{
    // A failed read is kept too, so its error is not logged again at each lookup.
    if (!*s_Settings)
        *s_Settings = ReadSettings();
    const Json* value = (*s_Settings)->Find(key);
    return value && value->IsString() ? value->AsString() : "";
}

}  // namespace

std::string BuildConfig::GetData(std::string_view key)
{
    for (const auto& [name, value] : kConstants) {
        if (name == key)
            return std::string(value);
    }
    return std::ranges::count(kSettingKeys, key) > 0 ? Setting(key) : "";
}

}  // namespace grumm

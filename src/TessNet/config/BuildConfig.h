#pragma once

#include <string>
#include <string_view>

namespace grumm {

// The constants of this build ("AppVersion", "BuildNumber", "ClientBuildType", ...), and the identifiers of outside
// services, which are no part of the build: they come from the JSON settings file, under the keys below.
class BuildConfig {
public:
    static constexpr std::string_view kReducedAnalyticsId = "ReducedAnalyticsID";
    static constexpr std::string_view kCloudProjectId = "CloudProjectID";
    static constexpr std::string_view kDebugCloudProjectId = "DebugCloudProjectID";
    static constexpr std::string_view kAnalyticsApiKey = "AnalyticsAPIKey";
    static constexpr std::string_view kDebugAnalyticsApiKey = "DebugAnalyticsAPIKey";
    static constexpr std::string_view kAdvertAppId = "AdvertAppID";

    // Empty for an unknown key, and for an identifier that the settings file lacks.
    static std::string GetData(std::string_view key);
};

}  // namespace grumm

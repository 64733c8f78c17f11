#pragma once

#include "base/SingletonComponent.h"
#include "base/performance/PerformanceLevel.h"
#include "engine/device/Setting.h"

namespace engine {
class TextAsset;
}

namespace grumm {

FLAGS(PerformanceSetting, PERFORMANCE_LEVEL = 1, TARGET_FRAMERATE = 2, QUALITY_LEVEL = 4, LOD_BIAS = 8);

// Sorts the device into a performance level, and sets the quality, the level of detail and the frame rate to match. It
// starts from fallback values and then walks a list of rules, where the first that matches wins each setting:
//     {"d": [{"filters": [{"devices": ["board"]}, {"specs": {"PROCESSOR_COUNT": 4}}], "settings": {"LOD_BIAS": 1}}]}
// PerformanceRules.h lists the specs. Whatever is wrong with the rules is logged and skipped: detection always
// completes.
class PerformanceDetector : public SingletonComponent<PerformanceDetector> {
    TYPE(PerformanceDetector, SingletonComponent<PerformanceDetector>);

public:
    struct Settings {
        RECORD(Settings);

        PerformanceLevel performance = PerformanceLevel::HIGH;
        int qualityLevel = 0;
        float lodBias = 0;
        int targetFPS = 60;
    };

    // Where the settings are kept, in the device store: each under its flag's name.
    static constexpr Setting<std::string> kStoredLevel{"PERFORMANCE_LEVEL", "", Kept::Device};
    static constexpr Setting<int> kStoredFrameRate{"TARGET_FRAMERATE", 0, Kept::Device};
    static constexpr Setting<int> kStoredQuality{"QUALITY_LEVEL", 0, Kept::Device};
    static constexpr Setting<float> kStoredLodBias{"LOD_BIAS", 0, Kept::Device};
    // The console's override of the level, in the player's profile.
    static constexpr Setting<int> kLevelOverride{"PerfOverride", 0, Kept::Device};

    // Starts detection, which may complete before it returns.
    void calculatePerformanceLevel();
    bool isComplete() const { return _isComplete; }
    void SetIsComplete(bool complete);

    PerformanceLevel performanceLevel() const { return m_PerformanceLevel; }
    void SetPerformanceLevel(PerformanceLevel level) { m_PerformanceLevel = level; }

    // Takes the answer of the device's rating, as text.
    void yearClassCalculated(std::string_view calculatedYear);
    // Applies the stored values of the settings that are still open, if they were stored for that version of the rules.
    void loadSavedSettings(std::string_view version);
    // A console action. It steps through the levels and renames its own button; the detected level stays as it is.
    void _TogglePerformanceOverride();

    static int androidApiVersion();
    static std::string fetchBoardName();
    static std::string fetchDeviceModel() { return fetchBoardName(); }
    static bool isLowRamDevice();

    Event<> onDetectionComplete;
    // Gives a setting for the player's profile, and its value.
    Event<const Setting<int>&, int> onProfileSettingChanged;

    Ref<TextAsset> _config;
    Settings fallbackSetting;

    int qualityLevel = 0;
    float lodBias = 0;
    int targetFPS = 0;
    float profiledFPS = 0;
    int yearClass = -1;  // the year in which a device like this was among the best

private:
    void ApplyFallback();
    Routine Detect(Json::Elements rules);
    void calculateYearClass();
    void resolveSettingsDeviceSpec(const Json& rule);
    void ApplySettings(const Json& settings);
    void applySetting(PerformanceSetting setting, const Json& value);
    void Store(PerformanceSetting setting, const Json& value);
    void Complete();

    PerformanceSetting _outstandingSettings{};
    PerformanceLevel m_PerformanceLevel = PerformanceLevel::UNKNOWN;
    PerformanceLevel m_LevelOverride = PerformanceLevel::UNKNOWN;
    int m_StarwickIndex = 0;
    bool _yearCalPending = false;
    bool _isComplete = false;
};

}  // namespace grumm

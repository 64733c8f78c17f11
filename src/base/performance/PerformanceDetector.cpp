/*
 * Chooses performance settings for the device, applies them and stores them. Detection first
 * applies the fallback, then reopens all four settings and starts a routine that gets the year
 * class and walks the rules in order. The flags in _outstandingSettings tell which settings are
 * still open: applySetting accepts a value for an open one and closes it, so the first valid value
 * wins. Detection completes when the last one closes or the rules run out, and completion saves
 * the values and raises the event.
 */
#include "base/performance/PerformanceDetector.h"

#include "base/performance/PerformanceRules.h"
#include "debugconsole/Starwick.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "engine/render/Quality.h"

namespace grumm {

namespace {

using enum PerformanceSetting;

constexpr int kUnknownYear = -1;
constexpr Setting<int> kYearClass{"YearClass", kUnknownYear, Kept::Device};
constexpr Setting<std::string> kSettingsVersion{"SettingsConfigVersion", "", Kept::Device};
constexpr PerformanceSetting kAllSettings = PERFORMANCE_LEVEL | TARGET_FRAMERATE | QUALITY_LEVEL | LOD_BIAS;

Json::Elements RulesOf(const Ref<TextAsset>& config)
{
    if (!config)
        return {};
    // Text that does not parse becomes an empty Json, to be handled like a document without a
    // list.
    const Json document = Json::Parse(config->Text()).value_or(Json());
    if (document["d"].IsArray())
        return document["d"].AsArray();
    Log::Error("[Performance] The configuration holds no list of rules", config.Get());
    return {};
}

template <class Action>
void SkippingMistakes(std::string_view what, Action action)
{
    // An exception ends just this action, and whatever it did before the throw stays done. The
    // caller goes on with the next rule or setting.
    try {
        action();
    } catch (const std::exception& mistake) {
        Log::Error(Format("[Performance] Skipped {0}: {1}", what, mistake.what()));
    }
}

// Calls `use` with the declaration of where that setting is stored.
template <class Use>
auto WithStored(PerformanceSetting setting, Use use)
{
    using Detector = PerformanceDetector;
    // The settings differ in type, but the return type is deduced, so `use` must return the same
    // type for all of them. That is why StoredValue wraps its result in Json.
    switch (setting) {
    case PERFORMANCE_LEVEL: return use(Detector::kStoredLevel);
    case TARGET_FRAMERATE: return use(Detector::kStoredFrameRate);
    case LOD_BIAS: return use(Detector::kStoredLodBias);
    default: return use(Detector::kStoredQuality);
    }
}

Json StoredValue(PerformanceSetting setting)
{
    return WithStored(setting, [](const auto& stored) { return Json(Prefs::Get(stored)); });
}

bool IsStored(PerformanceSetting setting)
{
    return WithStored(setting, [](const auto& stored) { return Prefs::Has(stored); });
}

}  // namespace

DESCRIBE(PerformanceDetector::Settings)
{
    FIELD(performance);
    FIELD(qualityLevel);
    FIELD(lodBias);
    FIELD(targetFPS);
}

DESCRIBE(PerformanceDetector)
{
    FIELD(_config);
    FIELD(fallbackSetting);
    METHOD(yearClassCalculated);
}

void PerformanceDetector::calculatePerformanceLevel()
{
    // Cleared first, as a detector that still counts as complete would skip all the rules and
    // raise no event.
    _isComplete = false;
    ApplyFallback();
    // Reopens the four settings after the fallback, so that rules can replace its values. Those
    // that no rule sets keep the fallback.
    _outstandingSettings = kAllSettings;
    // The routine gets its own list of rules, because Complete lets go of _config.
    StartRoutine(Detect(RulesOf(_config)));
}

void PerformanceDetector::ApplyFallback()
{
    // The bits beyond the four stay open, so that this does not count as completion.
    _outstandingSettings = ~PerformanceSetting{};
    applySetting(PERFORMANCE_LEVEL, EnumName(fallbackSetting.performance));
    applySetting(QUALITY_LEVEL, fallbackSetting.qualityLevel);
    applySetting(LOD_BIAS, fallbackSetting.lodBias);
    applySetting(TARGET_FRAMERATE, fallbackSetting.targetFPS);
}

Routine PerformanceDetector::Detect(Json::Elements rules)
{
    calculateYearClass();
    while (_yearCalPending)
        co_yield Wait::Frame();
    for (const Json& rule : rules) {
        // Checked for each rule, since an earlier one may have closed the last open setting.
        if (!_isComplete)
            SkippingMistakes("a rule", [&] { resolveSettingsDeviceSpec(rule); });
    }
    // Covers rules that leave settings open. If detection has completed already, this changes
    // nothing and the event is not raised again.
    SetIsComplete(true);
}

void PerformanceDetector::calculateYearClass()
{
    yearClass = Prefs::Get(kYearClass);
    if (Prefs::Has(kYearClass))
        Log::Info(Format("YEARCLASS precached as {0}", yearClass));
    // A stored unknown year counts as no answer, so the estimate is made again.
    _yearCalPending = yearClass == kUnknownYear;
    // The estimate is handed over at once, which clears the pending flag before Detect looks at
    // it.
    if (_yearCalPending)
        yearClassCalculated(ToText(PerformanceRules::EstimateYearClass()));
}

void PerformanceDetector::yearClassCalculated(std::string_view calculatedYear)
{
    // Text that is not a number gives the unknown year. The pending flag is cleared below even
    // then, or Detect would wait for ever.
    yearClass = ParseInt(calculatedYear).value_or(kUnknownYear);
    Prefs::Set(kYearClass, yearClass);
    Log::Info(Format("YEARCLASS calculated as {0}", yearClass));
    _yearCalPending = false;
}

// Specs that do not hold end the whole rule, not just their filter: rule lists are written with that in mind.
void PerformanceDetector::resolveSettingsDeviceSpec(const Json& rule)
{
    if (!rule.Contains("filters") || !rule.Contains("settings"))
        return;
    for (const Json& filter : rule["filters"].AsArray()) {
        // The first filter that names this device or has specs decides the rule; others are passed
        // over. With a filter for another board followed by one with specs, the specs decide. A
        // filter that names the device applies without a look at its specs.
        const bool isNamed = filter.Contains("devices") && PerformanceRules::NamesThisDevice(filter["devices"]);
        if (!isNamed && !filter.Contains("specs"))
            continue;
        // The specs are tested against the level as it stands now: the fallback's at first, then
        // the one an earlier rule has set.
        if (isNamed || PerformanceRules::SpecsHold(filter["specs"], {m_PerformanceLevel, yearClass}))
            ApplySettings(rule["settings"]);
        return;
    }
}

void PerformanceDetector::ApplySettings(const Json& settings)
{
    for (const PerformanceSetting setting : EnumValues<PerformanceSetting>()) {
        if (const Json* value = settings.Find(EnumName(setting)))
            applySetting(setting, *value);
    }
}

void PerformanceDetector::applySetting(PerformanceSetting setting, const Json& value)
{
    // A closed setting ignores later values, which is what makes the first match win.
    if (!HasAny(_outstandingSettings, setting))
        return;
    // The flag is cleared after Store has succeeded. If Store throws, the setting stays open and a
    // later rule can still provide it.
    SkippingMistakes(EnumName(setting), [&] {
        Store(setting, value);
        _outstandingSettings &= ~setting;
    });
    Quality::SetLevel(qualityLevel);
    Quality::SetLodBias(lodBias);
    Application::SetTargetFrameRate(targetFPS);
    // The flags 1, 2, 4 and 8 add up to 15 when all are open. Closing the last one completes
    // detection right here, in the middle of a rule.
    if (_outstandingSettings == PerformanceSetting{})
        SetIsComplete(true);
}

void PerformanceDetector::Store(PerformanceSetting setting, const Json& value)
{
    if (setting == PERFORMANCE_LEVEL) {
        m_PerformanceLevel = PerformanceRules::ReadLevel(value);
        Prefs::Set(kStoredLevel, value.AsString());
    } else if (setting == LOD_BIAS) {
        // AsNumber runs before the member and the stored value change, so if it throws both keep
        // what they had.
        lodBias = static_cast<float>(value.AsNumber());
        Prefs::Set(kStoredLodBias, lodBias);
    } else {
        const bool isFrameRate = setting == TARGET_FRAMERATE;
        // A reference, so that the two whole-number settings share the code below.
        int& number = isFrameRate ? targetFPS : qualityLevel;
        number = RoundToInt(value.AsNumber());
        Prefs::Set(isFrameRate ? kStoredFrameRate : kStoredQuality, number);
    }
}

void PerformanceDetector::SetIsComplete(bool complete)
{
    // Complete runs just on the change from false to true. Passing false clears the flag, after
    // which detection can complete again.
    if (complete && !_isComplete)
        Complete();
    else
        _isComplete = complete;
}

void PerformanceDetector::Complete()
{
    constexpr int kConsolePage = 1;
    // Set before the event is raised, so that listeners see a finished detector and a repeated
    // SetIsComplete(true) does not come back here.
    _isComplete = true;
    Prefs::Save();
    // A later detection finds no rules and ends with the fallback, unless _config is set again
    // first.
    _config = nullptr;
    for (Transform& child : GetTransform().Children())
        Destroy(child.GetObject());
    Starwick::ApplicationData(kConsolePage, Format("Performance\n Level: {0}\n Model: {1}\n Year: {2}",
                                                   EnumName(m_PerformanceLevel), fetchDeviceModel(), yearClass));
    onDetectionComplete.Raise();
}

void PerformanceDetector::loadSavedSettings(std::string_view version)
{
    if (!Prefs::Has(kSettingsVersion) || Prefs::Get(kSettingsVersion) != version)
        return;
    for (const PerformanceSetting setting : EnumValues<PerformanceSetting>()) {
        // Settings without a stored value are passed over, so that a declared default, such as a
        // frame rate of 0, is not applied as if it had been saved.
        if (IsStored(setting))
            applySetting(setting, StoredValue(setting));
    }
}

void PerformanceDetector::_TogglePerformanceOverride()
{
    constexpr int kLevelCount = 4;
    // Wraps round: after 3 comes 0. kLevelCount has to keep up with the values of
    // PerformanceLevel.
    const int level = (static_cast<int>(m_LevelOverride) + 1) % kLevelCount;
    m_LevelOverride = static_cast<PerformanceLevel>(level);
    onProfileSettingChanged.Raise(kLevelOverride, level);
    // UNKNOWN stands for no override, and the button then shows the detected level in brackets.
    const bool isAuto = m_LevelOverride == PerformanceLevel::UNKNOWN;
    const std::string shown = isAuto ? Format("Auto({0})", EnumName(m_PerformanceLevel)) : EnumName(m_LevelOverride);
    Starwick::AddFunction(m_StarwickIndex, "Performance: " + shown,
                          Callback<>(this, &PerformanceDetector::_TogglePerformanceOverride));
}

int PerformanceDetector::androidApiVersion()
{
    return DeviceInfo::Current().apiLevel;
}

std::string PerformanceDetector::fetchBoardName()
{
    return DeviceInfo::Current().board;
}

bool PerformanceDetector::isLowRamDevice()
{
    return DeviceInfo::Current().isLowOnMemory;
}

}  // namespace grumm

/*
 * Drives device detection, which turns a list of rules into performance settings, and the
 * components that wait for its result. The fixture replaces the detector, hands it rules as a text
 * asset and runs frames until it is complete. Rules are read in order, and a setting once made
 * stands against later ones. The rest covers console buttons, timed collections and the
 * preallocation window.
 */
#include "base/performance/GarbageCollector.h"
#include "base/performance/PerformanceDetector.h"
#include "base/performance/PerformanceThreshold.h"
#include "base/performance/PreAllocateComponent.h"
#include "debugconsole/Starwick.h"
#include "engine/device/Application.h"
#include "engine/device/Prefs.h"
#include "engine/render/Quality.h"
#include "support/GuiDriver.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using enum PerformanceLevel;

class Performance : public WorldTest {
protected:
    Ref<PerformanceDetector> Detect(std::optional<std::string> config)
    {
        // The detector is a singleton, so the last one must be gone before a new one is spawned.
        DestroyNow(PerformanceDetector::Instance());
        // A result of MEDIUM with a lodBias of 1 means that no rule has set them.
        const auto detector = SpawnWith<PerformanceDetector>("{fallbackSetting: {performance: MEDIUM, lodBias: 1}}");
        // Without a text the detector gets no config at all, which is a different case from an
        // empty one.
        detector->_config = config ? CreateAsset<TextAsset>(*config) : nullptr;
        detector->calculatePerformanceLevel();
        EXPECT_TRUE(RunUntil([&] { return detector->isComplete(); }, 1));
        return detector;
    }

    Ref<PerformanceDetector> DetectWith(std::string_view rules)
    {
        // The detector reads JSON whose list of rules stands under a key; here that key is "d".
        return Detect(Json::Object({{"d", ParseYaml(rules)}}).Dump());
    }
};

TEST_F(Performance, TheFirstMatchingRuleWinsEachSetting)
{
    // The first rule fails on its processor count and the second has no filters, so neither gives
    // HIGH. The third matches the device whatever the case of its name and sets LOW and 30. The
    // fourth matches because the level is LOW by then; its HIGH comes too late, but its quality
    // level of 2 is still free and counts.
    const auto detector = DetectWith(R"(
- {filters: [{specs: {PROCESSOR_COUNT: 99}}, {devices: [headless]}], settings: {PERFORMANCE_LEVEL: HIGH}}
- {settings: {PERFORMANCE_LEVEL: HIGH}}
- {filters: [{devices: [other]}, {devices: [HeadLess]}], settings: {PERFORMANCE_LEVEL: LOW, TARGET_FRAMERATE: 30}}
- {filters: [{specs: {PERFORMANCE_LEVEL: LOW}}], settings: {PERFORMANCE_LEVEL: HIGH, QUALITY_LEVEL: 2}})");
    EXPECT_EQ(detector->performanceLevel(), LOW);
    EXPECT_EQ(std::tuple(Application::TargetFrameRate(), Quality::Level(), Quality::LodBias()), std::tuple(30, 2, 1));
    // The outcome is also stored in the preferences, the level by name.
    EXPECT_EQ(Prefs::GetString("PERFORMANCE_LEVEL"), "LOW");
    EXPECT_EQ(Prefs::GetInt("YearClass"), detector->yearClass);
}

TEST_F(Performance, SpecsAreMeasuredAgainstTheDevice)
{
    // A resolution is a minimum: 540x960 is just met and one line more is not. Specs in one filter
    // must hold together, as in the last case.
    const std::pair<std::string, bool> cases[] = {{"SCREEN_RESOLUTION: 540x960", true},
                                                  {"SCREEN_RESOLUTION: 540x961", false},
                                                  {"PLATFORM: Linux", true},
                                                  {"PLATFORM: Android", false},
                                                  {"ANDROID_LOW_MEMORY: true", false},
                                                  {"ANDROID_YEAR_CLASS: 2012", true},
                                                  {"GRAPHICS_MEMORY_SIZE: 1024, ANDROID_API_LEVEL: 1", false}};
    for (const auto& [specs, holds] : cases) {
        const auto detector =
            DetectWith("[{filters: [{specs: {" + specs + "}}], settings: {PERFORMANCE_LEVEL: HIGH}}]");
        EXPECT_EQ(detector->performanceLevel(), holds ? HIGH : MEDIUM) << specs;
    }
}

TEST_F(Performance, DetectionCompletesWhateverTheRules)
{
    EXPECT_EQ(Detect(std::nullopt)->performanceLevel(), MEDIUM);
    // An empty list of rules is valid: detection completes without an error and still finds a year
    // class.
    EXPECT_GT(Detect(R"({"d": []})")->yearClass, 0);
    // No text, JSON cut short, a missing list and a number in its place are reported alike, and
    // detection falls back instead of hanging.
    for (const char* broken : {"", "{\"d\": [", "{}", "{\"d\": 3}"}) {
        EXPECT_EQ(Detect(broken)->performanceLevel(), MEDIUM);
        ExpectErrors({"no list of rules"});
    }
    // Damage costs only the part it is in. The unreadable resolution keeps a lodBias of 9 out. In
    // the rule after it, the level and frame rate are dropped but its lodBias of 2 is taken, and
    // the level stays free for LOW in the last rule.
    const auto detector = DetectWith(R"(
- 7
- {filters: 7, settings: {}}
- {filters: [{specs: {SCREEN_RESOLUTION: wide}}], settings: {LOD_BIAS: 9}}
- {filters: [{specs: {}}], settings: {PERFORMANCE_LEVEL: SUPERB, TARGET_FRAMERATE: fast, LOD_BIAS: 2}}
- {filters: [{specs: {}}], settings: {PERFORMANCE_LEVEL: LOW}})");
    ExpectErrors({"Skipped a rule", "wide", "SUPERB", "Skipped TARGET_FRAMERATE"});
    EXPECT_EQ(std::tuple(detector->performanceLevel(), detector->targetFPS, detector->lodBias), std::tuple(LOW, 60, 2));
}

TEST_F(Performance, TheShippedRulesGoByProcessors)
{
    for (const auto& [processors, level] : {std::pair{1, LOW}, {2, MEDIUM}, {8, HIGH}}) {
        // Must be set before detection starts, since the rules are measured against this device.
        host.device.processorCount = processors;
        const auto detector = Instantiate(Resources::Load<PerformanceDetector>("Core/System/PerformanceDetector"));
        int completions = 0;
        // Subscribed before the calculation so that a completion cannot be missed; the second
        // frame would reveal a repeated one.
        detector->onDetectionComplete.Subscribe(detector.Get(), [&] { ++completions; });
        detector->calculatePerformanceLevel();
        RunFrames(2);
        EXPECT_EQ(std::pair(detector->performanceLevel(), completions), std::pair(level, 1));
        DestroyNow(detector);
    }
}

TEST_F(Performance, ThresholdsWaitForDetection)
{
    const auto doomed = SpawnWith<PerformanceThreshold>("{data: {minimumLevel: HIGH}}");
    const auto hidden = SpawnWith<PerformanceThreshold>("{_mode: DisableOnStart, data: {android: false}}");
    const auto kept = SpawnWith<PerformanceThreshold>("{_mode: DestroyOnStart, data: {minimumLevel: MEDIUM}}");
    // The old kind does not wait for the detector: it logs an error and removes itself at once.
    const auto hasty = SpawnWith<PerformanceThresholdOld>("{m_Android: false}");
    ExpectErrors({"Performance Threshold expected to be evaluated only when PerformanceDetector has completed"});
    RunFrames(3);
    // Three frames without a detector leave the waiting ones as they were.
    EXPECT_TRUE(doomed && hidden->IsActiveAndEnabled() && !hasty);
    Detect(std::nullopt);
    RunFrames();
    // At MEDIUM the demand for HIGH fails and the object goes, the demand for MEDIUM is met, and
    // DisableOnStart switches off without destroying.
    EXPECT_TRUE(!doomed && !hidden->IsActiveAndEnabled() && kept->IsActiveAndEnabled());
}

TEST_F(Performance, ConsoleButtonsStepTheirSettings)
{
    // The console comes first, so that it is there when the components add their buttons.
    SpawnWith<Starwick>();
    const auto detector = Detect(std::nullopt);
    std::string overrides;
    detector->onProfileSettingChanged.Subscribe(detector.Get(), [&](const Setting<int>& setting, int level) {
        EXPECT_EQ(setting.m_Key, "PerfOverride");
        overrides += ToText(level);
    });
    detector->_TogglePerformanceOverride();
    // A button is labelled with the present state, and pressing it moves on to the next. The names
    // must therefore be called in this order.
    for (const std::string name : {"LOW", "MEDIUM", "HIGH", "Auto(MEDIUM)"})
        Starwick::CallFunction("Performance: " + name);
    // The toggle gives 1, and the four buttons give 2, 3, 0 and 1, where 0 is automatic.
    EXPECT_EQ(overrides, "12301");

    const auto collector = SpawnWith<GarbageCollector>("{generation: 4, collectionFrames: 1}");
    RunFrames();
    // These labels also show the value in force: pressing "GC Frames: 1" leads to 0, and that to
    // 60. The generation given as 4 appears as 1 and is stepped to 2.
    for (const char* name : {"GC Frames: 1", "GC Frames: 0", "GC Frames: 60", "GC Generation: 1", "GC Mode: Default"})
        Starwick::CallFunction(name);
    // Subscribed only after the settings are stepped, so collections from the first frame are not
    // counted.
    std::vector<int> collections;
    collector->Collected.Subscribe(collector.Get(),
                                   [&](int generation, GarbageCollector::Mode) { collections.push_back(generation); });
    GarbageCollector::SetLoadingTest([] { return Time::FrameCount() < 60; });
    RunFrames(170);
    EXPECT_EQ(collections, std::vector({2, 2}));
    EXPECT_EQ(collector->collectionMode, GarbageCollector::Mode::Forced);
}

TEST_F(Performance, PreallocationWindowClosesOnlyOnANumber)
{
    const auto component = SpawnWith<PreAllocateComponent>("{m_PreallocMegabytes: 1}");
    bool closed = false;
    component->ShowDebugWindow({component.Get(), [&] { closed = true; }});
    GuiDriver gui(*this, component->Window());
    // The field is found by the text it shows, here the 1 from m_PreallocMegabytes.
    gui.Type("1", "x");
    gui.Click("Close & Allocate");
    EXPECT_FALSE(closed);
    // A number with a fraction is accepted and cut, so 2.9 allocates 2.
    gui.Type("x", "2.9");
    gui.Click("Close & Allocate");
    EXPECT_TRUE(closed && Logged("Pre-allocating 2"));
    // 3 << 19 is 1,572,864 bytes, one and a half times 1,048,576.
    EXPECT_EQ(PreAllocateComponent::FormatMegabytes(3 << 19), "1.50mb");
}

}  // namespace

}  // namespace grumm

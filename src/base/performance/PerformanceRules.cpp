/*
 * Tests the current device against conditions written in JSON. SpecsHold checks a map of
 * conditions, using ReadLevel for level names and ScreenIsAtLeast for resolutions; the level and
 * the year class come from the caller's Findings, the rest from DeviceInfo. Nothing is kept
 * between calls.
 */
#include "base/performance/PerformanceRules.h"

#include "base/text/EnumExtensions.h"
#include "engine/core/Strings.h"
#include "engine/device/DeviceInfo.h"
#include "engine/device/Screen.h"

namespace grumm::PerformanceRules {

namespace {

bool ScreenIsAtLeast(const std::string& resolution)
{
    // "1280x720" gives the sides 1280 and 720, compared in that order with width and height, so a
    // 720 by 1280 screen fails it.
    const std::vector<std::string> sides = Split(resolution, 'x');
    if (sides.size() != 2 || !ParseInt(sides[0]) || !ParseInt(sides[1]))
        throw std::invalid_argument("No resolution: " + resolution);
    return Screen::Width() >= ParseInt(sides[0]) && Screen::Height() >= ParseInt(sides[1]);
}

}  // namespace

bool NamesThisDevice(const Json& devices)
{
    return std::ranges::any_of(devices.AsArray(), [](const Json& name) {
        return EqualsIgnoreCase(name.AsString(), DeviceInfo::Current().board);
    });
}

bool SpecsHold(const Json& specs, const Findings& findings)
{
    if (!specs.IsObject())
        throw std::invalid_argument("The specs are no map");
    // A key that is absent counts as met, so an empty map holds on every device. The chain below
    // stops at the first condition that fails, so a malformed value after it does not throw.
    const auto holds = [&](std::string_view key, auto test) { return !specs.Contains(key) || test(specs[key]); };
    // The device's value is captured by copy, because the inner lambda outlives the parameter.
    const auto is = [](Json own) { return [own](const Json& wanted) { return wanted == own; }; };
    const auto reaches = [](int own) { return [own](const Json& least) { return own >= least.AsNumber(); }; };
    const DeviceInfo& device = DeviceInfo::Current();
    return holds("PLATFORM", is(EnumName(device.platform))) &&
           holds("PERFORMANCE_LEVEL", [&](const Json& name) { return ReadLevel(name) == findings.level; }) &&
           holds("SCREEN_RESOLUTION", [](const Json& text) { return ScreenIsAtLeast(text.AsString()); }) &&
           holds("GRAPHICS_MEMORY_SIZE", reaches(device.graphicsMemoryMegabytes)) &&
           holds("PROCESSOR_COUNT", reaches(device.processorCount)) &&
           holds("PROCESSOR_TYPE", is(device.processorType)) && holds("GRAPHIC_DEVICE_NAME", is(device.graphicsName)) &&
           holds("ANDROID_YEAR_CLASS", reaches(findings.yearClass)) &&
           holds("ANDROID_LOW_MEMORY", is(device.isLowOnMemory)) &&
           holds("ANDROID_API_LEVEL", reaches(device.apiLevel));
}

PerformanceLevel ReadLevel(const Json& name)
{
    PerformanceLevel level{};
    if (!EnumExtensions::TryParse(name.AsString(), level))
        throw std::invalid_argument("No performance level: " + name.AsString());
    return level;
}

// A year for each doubling.
int EstimateYearClass()
{
    constexpr int kBaseYear = 2010;
    constexpr float kBaseMegabytes = 256;
    const auto megabytes = static_cast<float>(DeviceInfo::Current().memoryMegabytes);
    // 1024 MB is 4 times the base, log2 gives 2 and the year is 2012; 3000 MB gives about 3.55,
    // rounded to 4, so 2014. The max keeps 256 MB and less at 2010, and keeps zero out of the
    // logarithm.
    return kBaseYear + RoundToInt(std::log2(std::max(megabytes / kBaseMegabytes, 1.0f)));
}

}  // namespace grumm::PerformanceRules

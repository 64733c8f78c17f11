/*
 * Checks analytics events and passes the listed ones to AnalyticsSink, while the plain log
 * functions write to the Starwick console. An event first has its parameters counted, then its
 * values measured, and only then is its name looked up, so errors are logged for unlisted events
 * as well.
 */
#include "services/metrics/MetricsManager.h"

#include "debugconsole/Starwick.h"
#include "engine/core/Strings.h"
#include "engine/device/Application.h"
#include "services/metrics/AnalyticsSink.h"

namespace grumm {

DESCRIBE(MetricsManager) {}

namespace {

// The error text in LogEventWithParameters spells out this number too, so the two change together.
constexpr size_t kMostParameters = 10;
constexpr size_t kLongestValue = 255;

// clang-format off
constexpr std::string_view kAnalyticsWhiteList[]{
    "Death", "Results", "Save Me", "Advert", "Purchase", "Purchase_IAP", "Boss", "Cosmetic_Equip", "Facebook",
    "Daily Word", "Rate", "Screen", "Mission_Complete", "Hunt Week Completed 1", "Hunt Week Completed 2",
    "Hunt Week Completed 3", "All Hunt Weeks Completed", "Hunt Week Completed"};
// clang-format on

void ReportLongValues(const MetricsParameters& parameters)
{
    // This only reports: a value of 256 is logged as an error, yet the event goes on with the
    // value uncut.
    for (const auto& [key, value] : parameters) {
        if (const size_t length = Utf8Length(value); length > kLongestValue)
            Log::Error(
                Format("Event parameter length is longer than 255! Parameter: {0} Value Length:{1} Value:\"{2}\"", key,
                       length, value));
    }
}

}  // namespace

void MetricsManager::LogEventWithParameters(std::string_view name, const MetricsParameters& parameters, bool)
{
    // Ten parameters pass; eleven drop the whole event.
    if (parameters.size() > kMostParameters) {
        Log::Error(Format("Max parameters for flurry (10) exceeded for event:{0} Parameter count:{1}", name,
                          parameters.size()));
        return;
    }
    ReportLongValues(parameters);
    // The name has to match an entry exactly, including case. Others end here without a message.
    if (std::ranges::find(kAnalyticsWhiteList, name) != std::end(kAnalyticsWhiteList))
        AnalyticsSink::Send({std::string(name), parameters});
}

void MetricsManager::LogEvent(std::string_view name, bool timed)
{
    Starwick::Log(Format("[Metrics] {0} {1}", name, timed ? " Timed Begin..." : ""), Application::IsEditor());
}

void MetricsManager::GlobalStatS(std::string_view name, const OrderedMap<std::string, int>& parameters)
{
    std::string text = Format(parameters.empty() ? "[Metrics] GLOBAL {0}" : "[Metrics] GLOBAL {0} parameters:\n", name);
    for (const auto& [key, value] : parameters)
        FormatTo(text, "{0} \t: {1}\n", key, value);
    Starwick::Log(text);
}

// The source is taken by value, so the coroutine keeps its own reference while it waits across
// frames.
Routine MetricsManager::_FacebookDeepLinkCheck(Ref<IDeepLinkSource> source)
{
    while (!source->IsInitialised())
        co_yield Wait::Frame();
    // The links themselves are not used, so the handler does nothing with them.
    const auto HandleAppLinks = [](std::string_view) {};
    source->FetchDeferredDeepLink(HandleAppLinks);
    source->FetchAppLinks(HandleAppLinks);
}

void MetricsManager::OnFirstFrame()
{
    Starwick::Log("[Metrics] Start");
}

}  // namespace grumm

#pragma once

#include "base/SingletonComponent.h"
#include "engine/core/OrderedMap.h"

namespace grumm {

using MetricsParameters = OrderedMap<std::string, std::string>;

// The social network's links into the game.
class IDeepLinkSource {
public:
    using Handler = std::function<void(std::string_view link)>;

    virtual ~IDeepLinkSource() = default;
    virtual bool IsInitialised() const = 0;
    virtual void FetchDeferredDeepLink(Handler handler) = 0;
    virtual void FetchAppLinks(Handler handler) = 0;
};

// The one door for analytics events. Only those whose name is on its list go on, to the AnalyticsSink. The static
// functions need no instance.
//     MetricsManager::LogEventWithParameters("Death", {{"Cause", cause}});
class MetricsManager : public SingletonComponent<MetricsManager> {
    TYPE(MetricsManager, SingletonComponent<MetricsManager>);

public:
    // An event with more than ten parameters is an error, and is dropped.
    static void LogEventWithParameters(std::string_view name, const MetricsParameters& parameters = {},
                                       bool timed = false);

    // These two only write to the console.
    static void LogEvent(std::string_view name, bool timed = false);
    static void GlobalStatS(std::string_view name, const OrderedMap<std::string, int>& parameters = {});

    // The sink keeps none of this.
    static void SetAge(int) {}
    static void LogStorePurchase(std::string_view /*product*/, std::string_view /*currency*/, double /*value*/) {}
    static void LogLocationOfPurchase(bool /*inApp*/, std::string_view /*product*/, std::string_view /*location*/) {}
    static void ValidateJSONConversion(const MetricsParameters&) {}

    // Waits until the source is ready and asks it for its links, which is how it learns that they were followed.
    static Routine _FacebookDeepLinkCheck(Ref<IDeepLinkSource> source);

private:
    void OnFirstFrame() override;
};

}  // namespace grumm

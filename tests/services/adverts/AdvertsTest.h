#pragma once

#include "services/adverts/GrummAdverts.h"
#include "services/adverts/IAdMediation.h"
#include "services/adverts/QWMediationProvider.h"
#include "services/adverts/TessNetAdManager.h"
#include "support/GameTest.h"

namespace grumm {

// The mediation service as a test drives it: placements are loaded when told, and its notices are sent by hand.
class ScriptedMediation : public IAdMediation {
public:
    void Start(std::string_view) override { ++starts; }
    void SetListener(Listener* to) override { listener = to; }
    void Request(Placement placement, std::string_view) override { requested.push_back(placement); }
    bool IsAvailable(Placement placement, std::string_view) const override { return loaded[size_t(placement)]; }
    void Show(Placement placement, std::string_view) override
    {
        shown.push_back(placement);
        loaded[size_t(placement)] = false;
    }
    void ShowTestSuite() override {}

    int starts = 0;
    Listener* listener = nullptr;
    std::array<bool, 2> loaded{};
    std::vector<Placement> requested;
    std::vector<Placement> shown;
};

// The game, offline, with the shipped advert list and a scripted mediation service.
class AdvertsTest : public GameTest {
protected:
    using Sector = GrummAdverts::AdSector;
    using Placement = IAdMediation::Placement;

    void BootWithAdverts()
    {
        Launch();
        Profile().SetSettingCloud("TutorialComplete", true);
        Boot();
        auto scripted = std::make_unique<ScriptedMediation>();
        mediation = scripted.get();
        Plugin().SetMediation(std::move(scripted));
        // Online, but no server ever answers.
        host.network.AnswerWith([](const HttpRequest&) { return std::optional<HttpReply>(); });
        Plugin().isAvailable(QWAdSector::AdType::Interstitial, {});  // starts it, now that the network is up
        ASSERT_TRUE(mediation->listener);
        mediation->loaded = {true, true};
    }

    static QWMediationProvider& Plugin() { return *QWMediationProvider::Instance(); }
    static GrummAdverts& Adverts() { return *GrummAdverts::Instance(); }
    static TessNetAdManager& Manager() { return *TessNetAdManager::Instance(); }

    // The results that a display request reported, in order.
    AdvertCallback Recorder()
    {
        return [this](AdvertDisplayResult result) { results.push_back(result); };
    }

    ScriptedMediation* mediation = nullptr;
    std::vector<AdvertDisplayResult> results;
};

}  // namespace grumm

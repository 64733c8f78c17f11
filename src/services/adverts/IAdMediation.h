#pragma once

#include "Prelude.h"

namespace grumm {

// The advert mediation service: it fetches adverts of many networks for two placements, one of interstitials and one
// of rewarded videos, and shows them. It answers through its listener, on the main thread, inside a call or later.
class IAdMediation {
public:
    ENUM(Placement, Interstitial, Rewarded);

    class Listener {
    public:
        virtual void OnAdShow(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdClick(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdHide(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdShowFailure(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdAvailable(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdUnavailable(Placement placement, std::string_view placementId) = 0;
        virtual void OnAdRequestStart(Placement placement, std::string_view placementId) = 0;
        // Rewarded videos only: whether it was watched to the end.
        virtual void OnAdCompletion(std::string_view placementId, bool completed) = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~IAdMediation() = default;

    virtual void Start(std::string_view appId) = 0;
    // One listener for both placements; it must outlive the service or be replaced by null first.
    virtual void SetListener(Listener* listener) = 0;
    virtual void Request(Placement placement, std::string_view placementId) = 0;
    virtual bool IsAvailable(Placement placement, std::string_view placementId) const = 0;
    virtual void Show(Placement placement, std::string_view placementId) = 0;
    virtual void ShowTestSuite() = 0;
};

// The service that this game has: none, so nothing is ever available, unless the game runs against a server, when
// a stand-in fills each placement with a placeholder card of the game's own.
std::unique_ptr<IAdMediation> MakeAdMediation();

}  // namespace grumm

#pragma once

namespace grumm {

// A sub-menu of the main menu that can hold the sub-menu interstitials back while it is open.
class ISubMenuInterstitialSpace {
public:
    virtual bool BlockSubMenuAdverts() const = 0;

protected:
    ~ISubMenuInterstitialSpace() = default;
};

}  // namespace grumm

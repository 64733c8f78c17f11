#pragma once

namespace grumm {

// For a component on a pooled asset's own object: it is told before and after the asset is shown to the warm-up camera.
class ILoadPresentMessages {
public:
    virtual ~ILoadPresentMessages() = default;
    virtual void OnWillPresentForLoad() = 0;
    virtual void OnDidPresentForLoad() = 0;
};

}  // namespace grumm

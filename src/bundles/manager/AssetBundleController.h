#pragma once

#include "Prelude.h"

namespace grumm {

// Initialises the bundle manager, a frame after its own first one so that the manager has had its first too.
class AssetBundleController : public Component {
    TYPE(AssetBundleController, Component);

public:
    void DelayInvoke();

private:
    void OnFirstFrame() override;

    bool m_LocalManifest = false;  // read only the packaged manifest
};

}  // namespace grumm

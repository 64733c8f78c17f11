#pragma once

#include "Prelude.h"

namespace grumm {

// Lets its object survive the loading of another scene.
class KeepOnLoad : public Component {
    TYPE(KeepOnLoad, Component);

    void OnCreated() override;
};

// Switches its object off in builds that it is not meant for. This build goes by m_Google.
class PlatformRequirement : public Component {
    TYPE(PlatformRequirement, Component);

public:
    bool m_ChinaSafe = false;
    bool m_Google = false;
    bool m_iOS = false;
    bool m_WebPlayer = false;

private:
    void OnCreated() override;
};

// Keeps its object active: whoever switches it off finds it on again at once.
class DisableError : public Component {
    TYPE(DisableError, Component);

    void OnDeactivated() override;
};

}  // namespace grumm

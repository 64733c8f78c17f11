#pragma once

#include "debugconsole/model/ConsoleLog.h"

namespace engine {
class GuiSkin;
}

namespace grumm {

// The authored values that the console's pages read and change.
struct ConsoleSettings {
    Ref<GuiSkin> m_Skin;  // has the box styles "Line" and "Bar1"
    eLogPassage m_LogPassage = eLogPassage::Time;
    std::string m_DefaultEmailAddress;
    std::string m_DefaultSubject;

    // The sections of the Helpers window.
    bool m_FPS = true;
    bool m_TimeControls = false;
    bool m_GameTime = false;
    bool m_Memory = false;
    bool m_Position = false;
    bool m_Timer = false;
    bool m_Custom = false;
    bool m_Screenshot = false;
};

}  // namespace grumm

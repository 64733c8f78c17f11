#pragma once

#include "debugconsole/window/HelpersPage.h"
#include "debugconsole/window/HierarchyPage.h"
#include "debugconsole/window/InformationPages.h"
#include "debugconsole/window/LogPage.h"
#include "debugconsole/window/MenuPage.h"
#include "debugconsole/window/ObjectsPage.h"
#include "debugconsole/window/ProfilerPage.h"

namespace grumm {

// All that the console's window can show.
struct ConsolePages {
    ConsoleWindow& window;

    MenuPage menu{window};
    MenuPage hostedMenu{window};  // for a tool's own window, so that it scrolls on its own
    LogPage log{window};
    ErrorPopup error{window};
    ApplicationPage application{window};
    SystemPage system{window};
    HierarchyPage hierarchy{window};
    ObjectsPage objects{window};
    HelpersPage helpers{window};
    ProfilerPage profiler{window};
};

}  // namespace grumm

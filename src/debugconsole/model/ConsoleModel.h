#pragma once

#include "debugconsole/model/FrameProfiler.h"
#include "debugconsole/model/FrameRateMeter.h"
#include "debugconsole/model/LogStore.h"
#include "debugconsole/model/UserEntries.h"

namespace grumm {

// All that the console has gathered, whichever window shows it.
struct ConsoleModel {
    LogStore log;
    LogFilter filter;
    bool pauseLog = false;  // drops the lines that come meanwhile
    UserEntries user;
    std::array<std::vector<std::string>, 3> applicationPages;
    FrameRateMeter meter;
    FrameProfiler profiler;
};

}  // namespace grumm

#pragma once

#include "Prelude.h"

namespace grumm {

// Downloads the missing themes behind the download screen, where the player may skip them. After a failure it waits
// until the player has read the message. It calls back however it went.
Routine DownloadThemesOperation(bool hideMenuOnComplete, Callback<> onComplete = {});

}  // namespace grumm

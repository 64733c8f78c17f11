#pragma once

#include "Prelude.h"

namespace grumm {

// Downloads the missing themes behind the download screen, where the player may skip them. After a failure it waits
// until the player has read the message. It calls back however it went. A download still under way at the deadline (in
// unscaled game seconds) is given up and told of as a failed one.
Routine DownloadThemesOperation(bool hideMenuOnComplete, Callback<> onComplete = {}, float deadline = kInfinity);

}  // namespace grumm

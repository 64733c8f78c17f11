#include "ui/screens/cloud/SyncJobs.h"

#include "profile/user/User.h"

namespace grumm::CloudSyncScreens {

bool SyncApplyDownloadedDataState::Step()
{
    User::Instance()->ApplyDownloadedData();
    return false;
}

}  // namespace grumm::CloudSyncScreens

/*
 * Sets up the test profile and notes what the cloud manager tells it. A conflict is kept with its
 * callback until the test calls accept, while an upgrade is answered at once.
 */
#include "profile/settings/TestUser.h"

#include "debugconsole/StarwickLogHandler.h"
#include "profile/settings/PrefsAdaptors.h"

namespace grumm {

DESCRIBE(TestUser)
{
    // Described fields can be set from the text given to Start, such as {cloudVersion: 2}.
    FIELD(validates);
    FIELD(cloudVersion);
}

void TestUser::OnCreated()
{
    Super::OnCreated();
    const std::vector<CloudPref> declared{{"Coins", CloudPref::DataType::Int32}};
    // Without a list, validation stays off.
    Initialise(std::make_shared<StarwickLogHandler>(), std::make_shared<ProfilePrefsAdaptor>(),
               validates ? std::optional(declared) : std::nullopt);
}

void TestUser::Cloud_OnConflictOccurred(const Shared<CloudDocument>& mine, const Shared<CloudDocument>& theirs,
                                        AcceptDocument choose)
{
    local = mine;
    remote = theirs;
    accept = std::move(choose);
}

void TestUser::Cloud_OnDataRequiresUpgrade(int savedVersion, CloudContent content, StoreUpgradedContent store)
{
    ++upgrades;
    content->insert_or_assign("Upgraded", savedVersion);
    store(content);
}

}  // namespace grumm

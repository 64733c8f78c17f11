#pragma once

#include "kits/widgets/layout/Grid.h"
#include "profile/settings/CloudTypes.h"
#include "ui/framework/UISingletonScreen.h"

namespace grumm {

// Sums up the device's save and the cloud's side by side, and makes the player keep one of them.
class CloudConflictScreen : public UISingletonScreen<CloudConflictScreen> {
    TYPE(CloudConflictScreen, UISingletonScreen<CloudConflictScreen>);

public:
    std::string_view ScreenName() const override { return "CloudConflict"; }

    // It keeps all three until it is hidden.
    void Initialise(Shared<CloudDocument> local, Shared<CloudDocument> remote, AcceptDocument accept);
    bool IsInitialisedCorrectly() const { return m_LocalCloudDocument && m_RemoteCloudDocument; }

    void UseLocal() { Accept(m_LocalCloudDocument, "Local"); }
    void UseCloud() { Accept(m_RemoteCloudDocument, "Remote"); }

    void ShowMenu() override;
    void HideMenu() override;
    void BackButton() override;

private:
    void Populate(const Ref<kits::Grid>& grid, const Shared<CloudDocument>& document) const;
    void AddItem(const Ref<kits::Grid>& grid, std::string_view sprite, std::string_view amount) const;
    void Accept(Shared<CloudDocument> chosen, std::string choice);

    Ref<SceneObject> m_DataPanel;  // the template of a line, with the children "Sprite" and "Amount"
    // Beside each stands "LocalDateTimePanel/Time Label".
    Ref<kits::Grid> m_LocalGrid;
    Ref<kits::Grid> m_CloundGrid;

    AcceptDocument m_AcceptState;
    Shared<CloudDocument> m_LocalCloudDocument;
    Shared<CloudDocument> m_RemoteCloudDocument;
    bool m_DisplayDate = true;  // saves of one day are told apart by their times
};

}  // namespace grumm

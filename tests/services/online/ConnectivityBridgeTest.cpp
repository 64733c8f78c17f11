/*
 * Checks that the bridge switches its listed buttons with the connection, leaves unlisted ones
 * alone, and gets past a listed name that has no button.
 */
#include "TessNet/client/ConnectivityMonitor.h"
#include "kits/widgets/controls/Button.h"
#include "ui/InterfaceTest.h"
#include "ui/framework/UIConnectivityBridge.h"

namespace grumm {
namespace {

using ConnectivityBridge = InterfaceTest;

TEST_F(ConnectivityBridge, ListedButtonsFollowTheConnectionAlsoWhileHidden)
{
    Build(R"(
Bridge: {components: {UIConnectivityBridge: {OnlineOnlyButtons: [ManagedScores]}}}
ManagedScores: {components: {BoxCollider2D: {}, Button: {}}}
ManagedPlay: {components: {BoxCollider2D: {}, Button: {}}})");
    RunFrames();
    const Ref<Button> scores = ui->GetButton("ManagedScores");
    ConnectivityMonitor::Primary()->SetToOnlineMode();
    // The button is inactive while the connection drops, so the bridge has to reach hidden buttons
    // too; otherwise it would come back below still interactable.
    scores->GetObject().SetActive(false);
    ConnectivityMonitor::Primary()->SetToOfflineMode();
    EXPECT_FALSE(IsShown("ManagedScores"));
    scores->GetObject().SetActive(true);
    EXPECT_FALSE(scores->IsInteractable());
    EXPECT_TRUE(ui->GetButton("ManagedPlay")->IsInteractable());

    // The unknown name stands first, so the checks below also show that its error does not stop
    // the bridge from enabling the button after it.
    UIConnectivityBridge::Instance()->OnlineOnlyButtons = {"ManagedNothing", "ManagedScores"};
    ConnectivityMonitor::Primary()->SetToOnlineMode();
    EXPECT_TRUE(scores->IsInteractable());
    EXPECT_TRUE(IsShown("ManagedScores"));
    EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("enable button. No such Managed button")));
}

}  // namespace
}  // namespace grumm

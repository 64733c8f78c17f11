#include "TessNet/config/BuildConfig.h"
#include "kits/widgets/display/Picture.h"
#include "services/config/GRR2StaticConfig.h"
#include "support/GameTest.h"
#include "ui/screens/service/MarloMatchPopup.h"
#include "ui/screens/service/UpdateAvailablePopup.h"

namespace grumm {
namespace {

using ServiceDialogs = GameTest;

// The picture on show is white on top; the others lie beneath it in the order in which they come next, greyed out.
TEST_F(ServiceDialogs, TheInvitationsPicturesTakeTurnsTheNextJustBeneath)
{
    Boot();
    MarloMatchPopup& popup = *MarloMatchPopup::Instance();
    const Ref<Transform> window = popup.GetTransform().Find("MarloMatchPopup/Window");
    ASSERT_TRUE(window);
    std::vector<Ref<Picture>> pictures;
    for (std::string_view name : {"Promo1", "Promo2", "Promo3"})
        pictures.push_back(window->Find(name)->GetComponent<Picture>());
    const auto expectOnTop = [&](size_t shown) {
        for (size_t step = 0; step < pictures.size(); ++step) {
            const Picture& picture = *pictures[(shown + step) % pictures.size()];
            SCOPED_TRACE(Format("{0} after {1}", step, shown));
            EXPECT_EQ(picture.GetColor(), step == 0 ? Color::White() : Color(.5f, .5f, .5f, 1));
            EXPECT_EQ(picture.OwnDepth(), step == 0 ? 1 : -int(step));
        }
    };

    popup.ShowMenu();
    RunFrames(2);
    expectOnTop(0);
    RunSeconds(1);  // halfway through the first of the authored two seconds
    for (size_t turn = 1; turn <= 4; ++turn) {
        RunSeconds(2);
        expectOnTop(turn % pictures.size());
    }
    popup.HideMenu();
    popup.ShowMenu();
    RunFrames(2);
    expectOnTop(0);
    popup.HideMenu();
}

TEST_F(ServiceDialogs, TheUpdateIsOfferedOnlyForAHigherVersionThanThisOne)
{
    Boot();
    const std::string own = BuildConfig::GetData("AppVersion");
    UpdateAvailablePopup& popup = *UpdateAvailablePopup::Instance();
    for (const auto& [required, ready] : std::vector<std::pair<std::string, bool>>{
             {"", false}, {"1.0", false}, {own, false}, {own + ".1", true}, {"99", true}}) {
        GRR2StaticConfig::Instance()->SetRequiredServerVersion(required);
        EXPECT_EQ(popup.ReadyToDisplayMessage(), ready) << required;
    }
}

}  // namespace
}  // namespace grumm

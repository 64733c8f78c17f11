/*
 * Checks how badge paths turn into badges on buttons. A path leads from the wardrobe button on the
 * main menu to one entry on the customisation panel, so paths to different entries share their
 * first hop. Tests add entries and paths, make both panels active and refresh them, then compare
 * each button's count and badge with the paths the manager still holds. Clicking an entry that
 * shows its badge is what removes its path.
 */
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/core/Widget.h"
#include "metagame/badges/BadgeComponent.h"
#include "presentation/characters/CharacterManager.h"
#include "store/StoreManager.h"
#include "support/GameTest.h"
#include "ui/framework/UIBase.h"

namespace grumm {
namespace {

using EBadgeType = BadgeManager::EBadgeType;

class Badges : public GameTest {
protected:
    void SetUp() override
    {
        GameTest::SetUp();
        Boot();
    }

    static BadgeManager& Manager() { return *BadgeManager::Instance(); }
    static Ref<Panel> PanelOf(std::string_view name) { return UIBase::Instance()->GetPanel(name); }

    // A button with a badge place, on the wardrobe's item panel.
    static Ref<BadgeComponent> AddEntry(std::string name,
                                        BadgeComponent::EBadgeLocation at = BadgeComponent::EBadgeLocation::TopRight)
    {
        const Ref<SceneObject> entry = SceneObject::Create(name, PanelOf("CustomisationPanel")->GetTransform());
        entry->AddComponent<Widget>()->SetSize(100, 100);
        const Ref<BadgeComponent> badge = entry->AddComponent<BadgeComponent>();
        badge->m_badgeLocation = at;
        // The object's name doubles as the identifier, so the string given to AddGift must be the
        // same one for the path to end at this button.
        badge->BadgeIdentifier = name;
        return badge;
    }

    static Ref<BadgeComponent> WardrobeButton()
    {
        // Inactive buttons are searched too, as the menu need not be showing yet. The result is
        // empty when no badge has the identifier.
        for (const Ref<BadgeComponent>& badge :
             PanelOf("MainMenu")->GetComponentsInChildren<BadgeComponent>(Inactive::Include))
            if (badge->BadgeIdentifier == "Celebrity")
                return badge;
        return {};
    }

    static void AddGift(std::string_view entry, BadgeManager::IsBadgeVisible endCallback = {})
    {
        // Two hops: the first is the same for every gift, the second names the entry. The callback
        // goes with the second hop only, so it can hide the entry's badge without a say over the
        // wardrobe button's.
        Manager()
            .AddPath("MainMenu", "Celebrity", EBadgeType::BasicBadge)
            ->AddPath("CustomisationPanel", std::string(entry), std::move(endCallback))
            ->FinalizePath();
    }

    void ShowBoth()
    {
        // Activating a part alone is not enough while something above it is inactive, so the walk
        // goes up to the topmost parent. The refreshes come after it, and the two frames let the
        // badges appear or go before a test looks.
        for (Transform* part : {&PanelOf("CustomisationPanel")->GetTransform(), &WardrobeButton()->GetTransform()})
            for (Transform* above = part; above; above = above->Parent().Get())
                above->GetObject().SetActive(true);
        Manager().RefreshBadgesForScreen(PanelOf("MainMenu"));
        Manager().RefreshBadgesForScreen(PanelOf("CustomisationPanel"));
        RunFrames(2);
    }

    static bool Shows(const Ref<BadgeComponent>& badge)
    {
        // The instance is looked at only once HasBadge has confirmed there is one.
        return badge->HasBadge() && badge->BadgeInstance()->IsActiveSelf();
    }
};

TEST_F(Badges, SharedHopsCountTheirPathsAndClearOneByOne)
{
    const Ref<BadgeComponent> first = AddEntry("Gift_1");
    const Ref<BadgeComponent> second = AddEntry("Gift_2");
    AddGift("Gift_1");
    AddGift("Gift_2");
    // The same path a second time is not kept twice: three calls leave two paths, and the shared
    // button counts 2 rather than 3.
    AddGift("Gift_1");
    ASSERT_EQ(Manager().Paths().size(), 2u);

    ShowBoth();
    ASSERT_TRUE(WardrobeButton());
    EXPECT_TRUE(Shows(WardrobeButton()));
    EXPECT_EQ(WardrobeButton()->BadgeCount(), 2);
    EXPECT_EQ(first->BadgeCount(), 1);

    // Clicking one entry clears its own path alone. The shared button drops from 2 to 1 and keeps
    // its badge until the second click takes it to 0.
    first->OnClick();
    RunFrames(2);
    EXPECT_EQ(Manager().Paths().size(), 1u);
    EXPECT_FALSE(first->HasBadge());
    EXPECT_EQ(WardrobeButton()->BadgeCount(), 1);
    EXPECT_TRUE(Shows(second));

    second->OnClick();
    RunFrames(2);
    EXPECT_TRUE(Manager().Paths().empty());
    EXPECT_FALSE(second->HasBadge());
    EXPECT_FALSE(WardrobeButton()->HasBadge());
}

TEST_F(Badges, AHiddenHopHidesItsOwnBadgeAndNotThoseBeforeIt)
{
    const Ref<BadgeComponent> shown = AddEntry("Gift_1");
    const Ref<BadgeComponent> hidden = AddEntry("Gift_2");
    AddGift("Gift_1");
    // The callback answers for the last hop of this path. The wardrobe button still counts both
    // paths, since the hidden one passes through it as well.
    AddGift("Gift_2", [](const BadgeManager::ScreenButtonReference&) { return false; });
    ShowBoth();

    EXPECT_TRUE(Shows(shown));
    EXPECT_TRUE(Shows(WardrobeButton()));
    EXPECT_EQ(WardrobeButton()->BadgeCount(), 2);
    // Its only path hides it, so it counts 0 and its badge goes at the next frame.
    EXPECT_EQ(hidden->BadgeCount(), 0);
    EXPECT_FALSE(hidden->HasBadge());

    hidden->OnClick();
    EXPECT_EQ(Manager().Paths().size(), 2u) << "a hidden badge does not clear its path";
}

TEST_F(Badges, AButtonThatSitsNowhereNeverGetsOne)
{
    const Ref<BadgeComponent> nowhere = AddEntry("Gift_1", BadgeComponent::EBadgeLocation::None);
    // The path exists and marks the wardrobe button as usual; only the entry, whose location is
    // None, goes without a badge.
    AddGift("Gift_1");
    ShowBoth();
    EXPECT_FALSE(nowhere->HasBadge());
    EXPECT_TRUE(Shows(WardrobeButton()));
}

TEST_F(Badges, AnUnlockedTokenOutfitMarksTheWayToItsEntry)
{
    Profile().SetSettingCloud("TutorialComplete", true);
    // The lambda lets one return leave both loops with the first item that has a token price. The
    // item serves only to tell whether the test has anything to work with.
    const StoreItemPtr outfit = [] {
        for (const StoreFrontPtr& front : StoreManager::Instance()->StoreFrontList())
            for (const StoreItemPtr& item : front->Items)
                if (StoreItemExtensions::GetPrice<StoreItems::TokenPackage>(*item))
                    return item;
        return StoreItemPtr();
    }();
    if (!outfit)
        GTEST_SKIP() << "the catalogue holds no token outfit";
    // The tokens are stored under the current character's name and must be there before
    // CheckForTokenUnlocks runs. No path is added by hand here: the check has to lead to one.
    Profile().SetSetting(Format("Tokens_{0}", CharacterManager::Instance()->CharacterName()), 100000);
    CharacterManager::Instance()->CheckForTokenUnlocks();
    RunFrames(2);
    Manager().RefreshBadgesForScreen(PanelOf("MainMenu"));
    RunFrames(2);
    ASSERT_FALSE(Manager().Paths().empty());
    EXPECT_TRUE(Shows(WardrobeButton()));
    // The number of outfits within reach depends on the catalogue, so only a lower bound is
    // certain.
    EXPECT_GE(WardrobeButton()->BadgeCount(), 1);
}

}  // namespace
}  // namespace grumm

/*
 * Shows small widget trees and checks where anchors, grids and tables put their widgets, and how a
 * sprite sizes itself. PlaceOf gives places in units from the middle of the window, which is 400
 * by 800 to begin with. After a change of the window or of a grid's children, frames must run
 * before the places are read again.
 */
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/layout/Grid.h"
#include "kits/widgets/layout/Table.h"

namespace kits {
namespace {

using LayoutTest = WidgetTest;

TEST_F(LayoutTest, AnchorsStretchOrMoveAndFollowTheWindow)
{
    Show(R"(
components: {Panel: {}}
children:
  Under: {components: {Widget: {m_Size: [20, 20], m_Anchors: {to: Bar, top: [0, -5], right: 0}}}}
  Bar: {components: {Widget: {m_Size: [0, 50], m_Pivot: TopLeft, m_Anchors: {left: 10, right: -10, top: 0}}}})");
    EXPECT_EQ(Get<Widget>("Bar")->Size(), Vec2(380, 50));
    // Bar's bottom is at 400 - 50 = 350 and Under's top 5 below it, so Under's middle is at 335.
    // Under is listed before the Bar that it follows.
    EXPECT_THAT(PlaceOf("Under"), IsAt(180, 335));

    host.display.width = 768;
    host.display.height = 1024;
    RunFrames();
    // The window stays 800 units high and becomes 800 * 768 / 1024 = 600 wide, so its left edge is
    // at -300.
    EXPECT_THAT(PlaceOf("Bar"), IsAt(-290, 400));
    EXPECT_THAT(PlaceOf("Under"), IsAt(280, 335));
}

TEST_F(LayoutTest, AnchorsAndBoundsWorkInsideSomethingScaledToNothing)
{
    const auto top = Show(R"(
scale: 0
components: {Widget: {m_Size: [100, 60]}}
children: {Inner: {components: {Widget: {m_Anchors: {fill: -10}}}}})");
    // Inner stands out by 10 on each side: 100 + 20 by 60 + 20.
    EXPECT_EQ(WidgetBounds(top->GetTransform()).Size(), Vec3(120, 80, 0));
}

TEST_F(LayoutTest, AnAnchoredWindowMovesWithoutItsContent)
{
    Show(R"(
components: {Widget: {m_Size: [100, 20]}}
children: {Clip: {components: {Panel: {m_Clipping: Soft}}}})");
    const auto clip = Get<Panel>("Clip");
    clip->SetAnchors(Anchors::ToSides(clip->GetTransform().Parent(), 0, 0, -75));
    clip->UpdateAnchors();
    // The right side moves from 50 to -25: the rectangle shrinks while the position stays.
    EXPECT_EQ(clip->LocalRect(), Rect(-50, -10, 25, 20));
    EXPECT_EQ(clip->GetTransform().LocalPosition(), kZero);
}

TEST_F(LayoutTest, AGridSortsSkipsAndCentres)
{
    const auto top = Show(R"(
components: {Grid: {m_CellSize: [100, 40], m_MaxPerLine: 2, m_Sorting: ByName, m_Pivot: Center}}
children:
  C: {components: {Widget: {}}}
  A: {components: {Widget: {}}}
  A0: {active: false}
  B: {components: {Widget: {}}})");
    // Two columns and two rows make 200 by 80 around the middle. A0 would come between A and B,
    // but is inactive.
    EXPECT_THAT(PlaceOf("A"), IsAt(-50, 20));
    EXPECT_THAT(PlaceOf("B"), IsAt(50, 20));
    EXPECT_THAT(PlaceOf("C"), IsAt(-50, -20));

    Destroy(Get<Widget>("A")->GetObject());
    top->GetComponent<Grid>()->RepositionLater();
    RunFrames(2);
    EXPECT_THAT(PlaceOf("C"), IsAt(50, 0));
}

TEST_F(LayoutTest, ATableMeasuresItsCells)
{
    Show(R"(
components: {Table: {m_Columns: 1, m_Padding: [0, 5]}}
children:
  A: {components: {Widget: {m_Size: [100, 40], m_Pivot: TopLeft}}}
  B: {scale: 2, components: {Widget: {m_Size: [20, 10]}}})");
    EXPECT_THAT(PlaceOf("A"), IsAt(0, -5));
    // A ends at -45; 5 below it, 5 above B and half of B's scaled height of 20 give -65. B is
    // centred in the column, 100 wide.
    EXPECT_THAT(PlaceOf("B"), IsAt(50, -65));
}

TEST_F(LayoutTest, ASpriteWithoutASizeTakesItsPictures)
{
    const auto sprite = Show("components: {Sprite: {m_Atlas: Widgets/Skin, m_Sprite: Star}}")->GetComponent<Sprite>();
    EXPECT_EQ(sprite->Size(), Vec2(40));
    sprite->SetWidth(80);
    // The height follows the width.
    EXPECT_EQ(sprite->Size(), Vec2(80));
    sprite->SetSpriteName("Nothing");
    EXPECT_TRUE(sprite->IsMissing());
    EXPECT_TRUE(Draw().empty());
}

}  // namespace

}  // namespace kits

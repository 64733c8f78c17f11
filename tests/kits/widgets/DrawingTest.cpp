/*
 * Shows widget scenes and checks the geometry they give: its order, clipping, alpha, slices and
 * fills. Vertices come four to a quad, and the order test gives each widget its own red and reads
 * the reds back. The last test counts draws, builds and allocations over one frame in which
 * nothing changes.
 */
#include "host/headless/Allocations.h"
#include "kits/widgets/WidgetTest.h"
#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"

namespace kits {
namespace {

using testing::ElementsAre;

class DrawingTest : public WidgetTest {
protected:
    // The red of each quad, in the order of drawing.
    std::vector<int> Reds() const
    {
        std::vector<int> reds;
        for (const Drawn& drawn : Draw()) {
            for (size_t i = 0; i < drawn.vertices.size(); i += 4)
                reds.push_back(drawn.vertices[i].color.r);
        }
        return reds;
    }
};

TEST_F(DrawingTest, GoesByPanelDepthThenWidgetDepthThenHierarchy)
{
    Show(R"(
children:
  Front:
    components: {Panel: {m_Depth: 1}}
    children: {E: {components: {Solid: {m_Size: 9, m_Color: "#050000", m_Depth: -9}}}}
  C:
    components: {Solid: {m_Size: 9, m_Color: "#030000", m_Depth: 2}}
    children: {D: {components: {Solid: {m_Size: 9, m_Color: "#040000"}}}}
  A: {components: {Solid: {m_Size: 9, m_Color: "#010000"}}}
  B: {components: {Solid: {m_Size: 9, m_Color: "#020000"}}})");
    // Front's depth of 1 puts E last in spite of its -9. C, at 2, follows A and B, and D follows
    // its parent C though it sets no depth.
    EXPECT_THAT(Reds(), ElementsAre(1, 2, 3, 4, 5));

    const auto front = Get<Panel>("Front");
    Get<Widget>("A")->GetTransform().SetParent(front->GetTransform());
    EXPECT_THAT(Reds(), ElementsAre(2, 3, 4, 5, 1));

    camera->SetCullingMask(LayerMask{1u << 5});
    front->GetObject().SetLayer(6);
    // Both widgets in Front are gone with the panel's layer, as the camera sees layer 5 only.
    EXPECT_THAT(Reds(), ElementsAre(2, 3, 4));
}

TEST_F(DrawingTest, NestedPanelsInheritClipAndAlpha)
{
    Show(R"(
components: {Panel: {m_Clipping: Soft, m_ClipSize: 100, m_Alpha: 0.5}}
children:
  Inner:
    position: [40, 0, 0]
    components: {Panel: {m_Clipping: Soft, m_ClipSize: [100, 20]}}
    children:
      Seen: {components: {Solid: {m_Size: 10, m_Color: [1, 1, 1, 0.5]}}}
      Outside: {position: [30, 0, 0], components: {Solid: {m_Size: 10}}})");
    const auto drawn = Draw();
    ASSERT_EQ(drawn.size(), 1u);
    // In Inner's own units the outer clip is -90 to 10 and Inner's is -50 to 50, which leaves -50
    // to 10. Outside begins at 25 and is not drawn.
    EXPECT_EQ(drawn[0].batch.clip, Rect(-50, -10, 60, 20));
    ASSERT_EQ(drawn[0].vertices.size(), 4u);
    // 0.5 of the panel times 0.5 of the colour is 0.25, and 0.25 * 255 rounds to 64.
    EXPECT_EQ(drawn[0].vertices[0].color.a, 64);
}

TEST_F(DrawingTest, SlicesKeepTheirBordersAndAFillCutsThem)
{
    const auto sprite = Show("components: {Sprite: {m_Atlas: Widgets/Skin, m_Sprite: Page, m_Size: [200, 100]}}")
                            ->GetComponent<Sprite>();
    EXPECT_EQ(sprite->Geometry().vertices.size(), 9 * 4u);
    // The first corner starts at (-100, -50) and keeps its border of 14.
    EXPECT_THAT(sprite->Geometry().vertices[2].position, IsAt(-86, -36));

    sprite->SetFill(Graphic::Fill::Horizontal);
    sprite->SetFillAmount(0.25f);
    EXPECT_EQ(sprite->Geometry().bounds, Rect(-100, -50, 50, 100));
    sprite->SetFill(Graphic::Fill::Radial);
    // A quarter of the circle, the one at the top right.
    EXPECT_THAT(sprite->Geometry().bounds.Min(), IsAt(0, 0));
    EXPECT_THAT(sprite->Geometry().bounds.Max(), IsAt(100, 50));
}

TEST_F(DrawingTest, AStillScreenRebuildsAndAllocatesNothing)
{
    root->SetActive(false);
    root = Instantiate(Resources::Load<SceneObject>("Widgets/Sample"));
    RunSeconds(1);
    // Counts batches and keeps nothing, so that it adds no allocation of its own.
    struct Counter : Painter {
        int draws = 0;
        void Draw(const Batch2D&) override { ++draws; }
    } counter;
    const auto runFrame = [&] {
        RunFrames();
        DrawPanels(*Get<Camera>("Camera"), counter);
    };
    // Frames to settle in: only the one after them is measured.
    for (int i = 0; i < 5; ++i)
        runFrame();

    const Batches& list = Get<Panel>("List")->GetBatches();
    const int builds = list.BuildCount();
    const auto allocations = AllocationCount();
    counter.draws = 0;
    runFrame();
    EXPECT_EQ(AllocationCount(), allocations);
    EXPECT_EQ(list.BuildCount(), builds);
    EXPECT_LE(counter.draws, 12);
}

}  // namespace

}  // namespace kits

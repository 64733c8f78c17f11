/*
 * Packs small references and pieces written on the spot, then checks the mistakes reported for
 * them or the walls in the JSON made of them.
 */
#include "PackFixture.h"

namespace pack {
namespace {

// tests/track/pieces builds and walks what the packer makes of references and pieces.
using PieceTest = PackFixture;
using testing::HasSubstr;

TEST_F(PieceTest, RefusesAReferenceThatCouldNotBeLaid)
{
    // The number in each case is the line of the text where the mistake is expected. A split at 90
    // on a length of 90 is refused, since the end does not count as inside.
    ExpectMistakes("A.ref.yaml", {{"lanes: 3", 1, "length"},
                                  {"length: 90\noutputs: [6, -6]", 2, "left to right"},
                                  {"length: 90\noutputs: [-6, 6]\nsplit: 90", 3, "inside the piece"},
                                  {"length: 90\ndynamic: true\noutputs: 3", 3, "one output"}});
}

TEST_F(PieceTest, OnlyADynamicPieceHasAPath)
{
    Write("Static.ref.yaml", "length: 90");
    Write("Dynamic.ref.yaml", "{length: 90, dynamic: true}");
    ExpectMistakes("A.piece.yaml", {{"ref: Dynamic", 1, "path"},
                                    {"ref: Dynamic\npath: [[0, 0, 0], [0, 5, 0]]", 2, "along the ground"},
                                    {"ref: Static\npath: [[0, 0, 0], [0, 0, 9]]", 2, "only a dynamic reference"}});
}

TEST_F(PieceTest, WallsFollowTheOutermostLanes)
{
    EXPECT_THAT(Packed("A.ref.yaml", "length: 90", "A.json"), HasSubstr(R"("position":[-6,29,45])"));
    EXPECT_THAT(Packed("B.ref.yaml", "{length: 40, outputs: [-9, 0]}", "B.json"),
                AllOf(HasSubstr(R"("position":[6,29,35])"), Not(HasSubstr(R"("position":[-6,29,35])"))));
    EXPECT_THAT(Packed("C.ref.yaml", "{length: 90, dynamic: true}", "C.json"), Not(HasSubstr("Wall")));
    // D names C as its reference, so C has to come first. The path runs 20 along x, and the wall
    // is expected at its middle, x = 10.
    EXPECT_THAT(Packed("D.piece.yaml", "{ref: C, path: [[0, 0, 0], [20, 0, 0]]}", "D.json"),
                HasSubstr(R"("position":[10,29,6],"rotation":[0,90,0])"));
}

}  // namespace
}  // namespace pack

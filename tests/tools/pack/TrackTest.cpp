/*
 * Packs track layers that refer to a 30 long piece, which the fixture writes first, and looks for
 * fragments of the resulting JSON or for the line and text of a mistake.
 */
#include "PackFixture.h"

namespace pack {
namespace {

using testing::HasSubstr;
using testing::Not;

class LaneChart : public PackFixture {
protected:
    LaneChart() { Write("Rails.ref.yaml", "length: 30"); }
};

TEST_F(LaneChart, PutsEachCharacterInItsLaneAndAtItsDistance)
{
    // Rows are lanes, at offsets -3, 0 and 3, and a column is 3 long: the second H is in column 3,
    // so at 9. The three coins become one prop from 3 with zone length 9 - 3 = 6. The configs are
    // bits, Slow 1 and Fast 2, so the chart's objects carry 3.
    const std::string layer = Packed("A.layer.yaml", R"(
ref: Rails
legend: {H: {object: Hurdle, extent: [1, 4]}, o: {kind: Coins, model: Coin}}
chart: |
  ..HH
  ....
  .ooo
configs:
  Slow: {speeds: [0, 20]}
  Fast: {speeds: [20, 100], mirror: false, objects: [{use: H, at: 5, every: 20}]}
)",
                                     "A.json");
    for (const char* expected : {
             R"("dynamicLength":30)",
             R"("Prop 2":{"components":{"TrackObjectData":{"activeConfigs":3,"splineName":"Align","layerSplineDist":9,)"
             R"("splineOffsetPos":[-3,0],"poolingRangeMin":0,"poolingRangeMax":4,)"
             R"("modelTemplatePath":"Hurdle.model.json","collisionTemplatePath":"Hurdle.collision.json"}},)"
             R"("position":[0,0,9]})",
             R"("layerSplineDist":3,"splineOffsetPos":[3,0])",
             R"("zoneLength":6)",
             R"("activeConfigs":2,"splineName":"Align","layerSplineDist":25)",
             R"({"name":"Slow","minSpeed":0,"maxSpeed":20,"mirrorable":true})",
             R"({"name":"Fast","minSpeed":20,"maxSpeed":100,"mirrorable":false})",
         })
        EXPECT_THAT(layer, HasSubstr(expected));
    // Two hurdles, one run of coins and Fast's hurdles at 5 and 25 make five props; the next
    // repeat, at 45, is past the end.
    EXPECT_THAT(layer, Not(HasSubstr("Prop 6")));
}

TEST_F(LaneChart, RefusesWhatWouldNotShow)
{
    ExpectMistakes(
        "A.layer.yaml",
        {
            {"ref: Rails", 1, "would show nothing"},
            {"ref: Rails\nchart: \"X\\n.\\n.\"", 2, "the legend has no 'X'"},
            {"ref: Rails\nchart: \".\\n.\"", 2, "has 2 lines"},
            {"ref: Rails\nobjects: [{model: A, at: 31}]", 2, "lies off a piece"},
            {"ref: Rails\nobjects: [{at: 3}]", 2, "needs an object"},
            {"ref: Rails\nobjects: [{kind: Coins, model: A, at: 20, length: 12}]", 2, "runs over the end"},
            {"ref: Rails\nobjects: [{kind: Walker, model: A, speedFactor: 1}]", 2, "never meets"},
            {"{ref: Rails, empty: true, configs: {A: {speeds: [0, 9]}, B: {speeds: [10, 100]}}}", 1, "just above 9"},
        });
}

}  // namespace
}  // namespace pack

/*
 * Packs small YAML sources and compares the JSON made from them as text, so that the order of keys
 * and the form of numbers count too. A source such as _One.yaml is first written by itself and
 * then reached through an include.
 */
#include "PackFixture.h"

namespace pack {
namespace {

using DocumentTest = PackFixture;

TEST_F(DocumentTest, ScalarsKeepTheirTypes)
{
    // 2*(3+4)/-8 is 14/-8, or -1.75. The long number is beyond what a double holds exactly, so it
    // shows that integers are not passed through one.
    EXPECT_EQ(Packed("A.yaml", R"([1, -.5, +2, 3.0, 638000000000000001, true, ~, "1", 'true', "null", no, 007, 12e034,
                                   1.2.3, nan, "a\"\\\n\té", =2*(3+4)/-8])",
                     "A.json"),
              R"([1,-0.5,2,3.0,638000000000000001,true,null,"1","true","null","no","007","12e034",)"
              R"("1.2.3","nan","a\"\\\n\u0009é",-1.75])");
}

TEST_F(DocumentTest, IncludesMergeDeeplyAndKeepTheirOrder)
{
    Write("_One.yaml", "{z: 1, map: {b: 1, a: 1, gone: 1}, list: [1, 2]}");
    Write("_Two.yaml", "{map: {a: 2}, y: 2}");
    // The includes come first, so z leads. The a: 2 of _Two replaces the 1 in its old place, null
    // takes `gone` away, and the list is replaced, not joined.
    EXPECT_EQ(Packed("A.yaml", "{list: [3], include: [_One, _Two], map: {c: 3, gone: null}}", "A.json"),
              R"({"z":1,"map":{"b":1,"a":2,"c":3},"list":[3],"y":2})");
}

TEST_F(DocumentTest, ParametersFillValuesTextsAndKeysThroughNestedIncludes)
{
    Write("_Parts.yaml", R"(
Label:
  params: {text: none, width: 10, half: =$width / 2}
  ${text}Key: ["${text}!", $half, "${width}", "$width", "$${kept}", $5])");
    Write("_Button.yaml", "{params: {name: Ok, at: 0}, at: $at, label: {include: _Parts#Label, with: {text: $name}}}");
    // Go passes through `name` to `text`, and half is 10 / 2. A bare $half and a ${width} are
    // filled in and stay numbers, but a quoted "$width" and $5 remain as they are, and $$ stands
    // for one $.
    EXPECT_EQ(Packed("A.yaml", "{include: _Button, with: {name: Go, at: [1, 2]}}", "A.json"),
              R"({"at":[1,2],"label":{"GoKey":["Go!",5,10,"$width","${kept}","$5"]}})");
    // An argument that no part declares, but that a default of the file mentions.
    Write("_Required.yaml", "{params: {label: '${text}!'}, Part: {shown: $label}}");
    EXPECT_EQ(Packed("B.yaml", "{include: _Required#Part, with: {text: Hi}}", "B.json"), R"({"shown":"Hi!"})");
}

TEST_F(DocumentTest, AFamilySharesKeysAndAnchors)
{
    // One's own b wins over the anchor's, and Two's type over the one that the family shares.
    EXPECT_EQ(Packed("In/Set.yaml", R"(
anchors: {base: &base {a: 1, b: 1}}
type: T
files:
  One: {<<: *base, b: 2}
  Sub/Two: {include: "#anchors/base", type: U})",
                     "In/One.json"),
              R"({"type":"T","a":1,"b":2})");
    EXPECT_EQ(Output("In/Sub/Two.json"), R"({"type":"U","a":1,"b":1})");
}

TEST_F(DocumentTest, MistakesNameFileAndLine)
{
    Write("_Two.yaml", "{params: {name: 0}, v: $name}");
    ExpectMistakes("A.yaml",
                   {{"a: 1\nb: c: d", 2, "illegal map value"},
                    {"a: 1\nb: 2\na: 3", 3, "given twice"},
                    {"a:\n  include: Nowhere", 2, "cannot find"},
                    {"\ninclude: A", 2, "leads back to itself"},
                    {"include: '#part'", 1, "no part"},
                    {"a: 1\nb: ${who}", 2, "'who' has no value"},
                    {"a: =1 +", 1, "arithmetic"},
                    {"include: _Two\nwith: {nmae: 1}", 2, "_Two takes no parameter 'nmae'; did you mean 'name'?"}});
}

}  // namespace
}  // namespace pack

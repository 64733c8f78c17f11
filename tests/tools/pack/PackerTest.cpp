/*
 * Runs the packer again and again over content that changes between the runs, and checks both its
 * outputs and the counts of its report. Each step of a test builds on the state that the steps
 * before it left, so their order matters.
 */
#include "PackFixture.h"

namespace pack {
namespace {

using PackerTest = PackFixture;

TEST_F(PackerTest, RedoesOnlyWhatAnEditReaches)
{
    Write("_Base.yaml", "a: 1");
    Write("User.yaml", "include: _Base");
    Write("Note.txt", "kept as it is");
    // User.yaml and Note.txt are packed; _Base.yaml serves as an include and makes no output.
    EXPECT_EQ(Repack().m_Packed, 2);
    EXPECT_EQ(Output("Note.txt"), "kept as it is");
    EXPECT_EQ(Output("_Base.json"), "missing");
    EXPECT_EQ(Repack().m_Packed, 0);

    Write("_Base.yaml", "a: 22");
    EXPECT_EQ(Repack().m_Packed, 1);
    EXPECT_EQ(Output("User.json"), R"({"a":22})");

    remove(Data("Note.txt"));
    EXPECT_EQ(Repack().m_Packed, 1);
    // The packer's own program counts as a source of both outputs.
    WriteFile(m_Folder / "program", "a newer packer");
    EXPECT_EQ(Repack().m_Packed, 2);
}

TEST_F(PackerTest, RemovesItsOwnStaleOutputsAndNothingElse)
{
    Packed("Set.yaml", "files: {Kept: {}, Deep/Gone: {}, Moved: {}}", "");
    WriteFile(Data("Stranger.json"), "{}");
    Write("Set.yaml", "files: {Kept: {}}");
    // Moved.json now has another maker and must not go as a stale output of Set.yaml.
    EXPECT_EQ(Packed("Moved.yaml", "a: 1", "Moved.json"), R"({"a":1})");
    EXPECT_FALSE(exists(Data("Deep")));

    remove(Content("Set.yaml"));
    EXPECT_EQ(Repack().m_Removed, 1);
    EXPECT_TRUE(exists(Data("Stranger.json")));
}

TEST_F(PackerTest, AMistakeChangesNothingAndIsToldUntilMended)
{
    Packed("A.yaml", "files: {A: {a: 1}, Also: {}}", "");
    Write("A.yaml", "files: {A: {a: 2}, ../Outside: {}}");
    Write("B.yaml", "b: 1");
    // The second attempt shows that a failed run is not remembered as done.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const PackReport report = Repack();
        EXPECT_THAT(report.m_Errors, testing::ElementsAre(testing::HasSubstr("outside the data")));
        EXPECT_EQ(report.m_Packed + report.m_Removed, 0);
        // The mistake in one file holds back the sound B.yaml and the new A as well.
        EXPECT_EQ(Output("A.json") + Output("Also.json") + Output("B.json"), R"({"a":1}{}missing)");
        EXPECT_FALSE(exists(m_Folder / "data.staging"));
    }
    EXPECT_EQ(Packed("A.yaml", "a: 3", "A.json"), R"({"a":3})");
    // A.yaml is no longer a family, so Also.json goes, and B.yaml is packed at last.
    EXPECT_EQ(Output("Also.json") + Output("B.json"), R"(missing{"b":1})");
}

TEST_F(PackerTest, AFileThatMakesNothingIsRefusedAndNotTakenAsRemoved)
{
    Packed("Set.yaml", "files: {A: {a: 1}}", "");
    ExpectMistakes("Set.yaml", {{"files: {}", 1, "this file makes nothing"}});
    EXPECT_EQ(Output("A.json"), R"({"a":1})");
}

TEST_F(PackerTest, RefusesTwoMakersOfOneOutputAndUnknownKinds)
{
    Write("A.json", "{}");
    ExpectMistakes("A.yaml", {{"a: 1", 1, "also made from A.json"}});
    remove(Content("A.yaml"));
    ExpectMistakes("B.yml", {{"a: 1", 1, ".yaml"}});
}

TEST_F(PackerTest, ItsOwnIncludesComeBeforeSharedOnes)
{
    WriteFile(m_Folder / "shared/_Base.yaml", "a: shared");
    EXPECT_EQ(Packed("User.yaml", "include: _Base", "User.json"), R"({"a":"shared"})");
    // The new file lies where the include is looked for first, so User.yaml is packed again though
    // it has not changed itself.
    EXPECT_EQ(Packed("_Base.yaml", "a: own", "User.json"), R"({"a":"own"})");
}

}  // namespace
}  // namespace pack

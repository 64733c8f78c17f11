/*
 * Checks how a theme context and a path lead to a loaded object, from parsing the context and the
 * theme index to the adapters that do the loading. The fixture writes two small themes and loads
 * their indexes before each test, because a theme can supply a path once its index lists it.
 * Documents are tagged with their theme, so the tag of a loaded object shows who supplied it.
 */
#include "bundles/resman/ResMan.h"

#include "bundles/resman/ResourceAdapters.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

// Stands in for a bundled theme's database: it serves theme A's folder by paths without the theme's name.
class FolderOfA : public Component, public IResourceAdapter {
    TYPE(FolderOfA, Component);

public:
    Ref<Object> Load(std::string_view path, AssetType type) override { return m_Folder.Load(path, type); }
    ResourceRequestPtr LoadAsync(std::string_view path, AssetType type) override
    {
        return m_Folder.LoadAsync(path, type);
    }

private:
    ResourceAdapterCustomRoot m_Folder{"A"};
};

DESCRIBE(FolderOfA) {}

struct ResManTest : WorldTest {
    ResManTest()
    {
        // Mixes three kinds of line ending, each of which must end a line. The third header line
        // need not match the number of files: it is 1 here for three files and 9 in B for one.
        // Gone.json is listed with no document behind it, for the test of failing loads.
        AddFile("A/ResManThemeIndex.txt", "1\r\nhash\r1\nRock.json\nOld.x/Tree.json\nGone.json\n");
        AddFile("B/ResManThemeIndex.txt", "1\nhash\n9\nRock.json");
        AddDocument("A/Rock", "tag: A");
        // The dot in the folder name checks that an extension is looked for in the file name
        // alone.
        AddDocument("A/Old.x/Tree", "tag: A");
        AddDocument("B/Rock", "tag: B");
        resources.LoadThemeIndex("A");
        resources.LoadThemeIndex("B");
    }

    // Gives the tag of the supplying theme, or "none" when no theme in the context lists the path.
    std::string Supplier(std::string_view context, std::string_view path)
    {
        const auto found = resources.LoadObjectWithContext<SceneObject>(Context(context), path);
        return found ? found->Tag() : "none";
    }

    ResMan resources;
};

TEST(ContextTest, KeepsEmptyNamesAndComparesByText)
{
    EXPECT_THAT(Context("A..B").Themes(), ElementsAre("A", "", "B"));
    // An empty text still makes a context, with an empty name in it; the default-constructed one
    // counts as null and differs from it.
    EXPECT_FALSE(Context::IsNullOrEmpty(Context("")));
    EXPECT_TRUE(Context::IsNullOrEmpty(Context()));
    EXPECT_EQ(Context("A.B"), Context("A.B"));
    EXPECT_NE(Context("A.B"), Context("A.b"));
    EXPECT_NE(Context(""), Context());
    EXPECT_THROW(Context("A. B"), std::invalid_argument);
    EXPECT_THROW(Context("A")[1], std::out_of_range);
}

TEST(ThemeDataTest, RefusesABadHeader)
{
    for (const char* text : {"0\nh\n0", "2\nh\n0", "one\nh\n0", "1\nh\n-1", "1\nh", ""})
        EXPECT_ANY_THROW(ThemeData().LoadFromString(text)) << text;
    ThemeData data;
    // Spaces around a header number are accepted, as is -1 on the first line. A blank line between
    // files is kept as an empty entry, but the newline at the end adds none.
    data.LoadFromString(" -1 \nh\n2000000000\na\n\nb\n");
    EXPECT_THAT(data.files, ElementsAre("a", "", "b"));
}

TEST_F(ResManTest, TheLastThemeThatListsAPathSuppliesIt)
{
    EXPECT_EQ(Supplier("A.B", "Rock.json"), "B");
    EXPECT_EQ(Supplier("B.A", "Rock.json"), "A");
    // B does not list this path, so the search falls back to A.
    EXPECT_EQ(Supplier("A.B", "Old.x/Tree.json"), "A");
    EXPECT_EQ(Supplier("A.B", "Rock"), "none");
    // A theme that was never loaded is logged and passed over, and the rest of the context is
    // still searched.
    EXPECT_EQ(Supplier("A.X", "Rock.json"), "A");
    ExpectErrors({"Theme: X has not been loaded when checking for file at path: Rock.json"});
}

TEST_F(ResManTest, MistakesAreRaised)
{
    const auto fails = [](const char* text) { return ThrowsMessage<std::exception>(HasSubstr(text)); };
    // A listed file that fails to load throws, unlike an unlisted path, which quietly gives null.
    EXPECT_THAT([&] { Supplier("A", "Gone.json"); }, fails("returned null when loaded"));
    EXPECT_THAT([&] { Supplier("A", "/Rock.json"); }, fails("cannot start with '/'"));
    EXPECT_THAT([&] { resources.LoadObjectWithTheme<Asset>("A", "Rock.json"); }, fails("Expected type:"));
    EXPECT_THAT([&] { resources.LoadObjectWithTheme<Object>("X", "Rock.json"); }, fails("\"X\" has not been loaded"));
    EXPECT_THAT([&] { resources.LoadObject<Object>("Rock.json"); }, fails("No ResMan context"));
    EXPECT_THAT([&] { resources.LoadThemeIndex("A"); }, fails("already loaded"));
    EXPECT_THAT([&] { resources.LoadThemeIndex("C"); }, fails("not found:C at:C/ResManThemeIndex"));
    EXPECT_ANY_THROW(resources.LoadThemeFromData("C", {.files = {"a", "a"}}));
    // Neither the missing index nor the list with a duplicate may leave a half-registered C
    // behind.
    EXPECT_THAT(resources.GetListOfLoadedThemes(), ElementsAre("A", "B"));
    EXPECT_THROW(ResourceAdapterCustomRoot("/A"), std::invalid_argument);
}

TEST_F(ResManTest, TheDebugChecksWarnOfMissingComponentsAndStillLoad)
{
    AddDocument("A/Gone",
                "{components: {Moss: {}, Lichen: {}}, children: {Whole: {}, Torn: {components: {Moss: {}}}}}");
    EXPECT_TRUE(resources.LoadObjectWithTheme<SceneObject>("A", "Gone.json"));
    ExpectErrors({"there is no class \"Moss\"", "there is no class \"Lichen\"", "there is no class \"Moss\""});
    EXPECT_FALSE(Logged("missing components"));
    ResMan checking(true);
    checking.LoadThemeIndex("A");
    EXPECT_TRUE(checking.LoadObjectWithTheme<SceneObject>("A", "Gone.json"));
    // Objects are counted, not components: three are missing, but they sit on two objects, the
    // root and Torn.
    EXPECT_TRUE(Logged("2 objects with missing components in theme: A when loading: Gone.json"));
}

TEST_F(ResManTest, AdaptersServeAFolderAndTheComponentAskedFor)
{
    // Each root is paired with its normal form: outer spaces go, one slash ends it, and an empty
    // root stays empty.
    const std::pair<const char*, const char*> roots[] = {{"A", "A/"}, {"A/", "A/"}, {" A ", "A/"}, {"", ""}};
    for (const auto& [root, normal] : roots)
        EXPECT_EQ(ResourceAdapterCustomRoot(root).CustomRoot(), normal) << root;
    EXPECT_THROW(ResourceAdapterCustomRoot("A\\B"), std::invalid_argument);
    EXPECT_EQ(ResourceAdapterCustomRoot("").Load("A/Rock", AssetType::Of<SceneObject>()).As<SceneObject>()->Tag(), "A");

    const Ref<FolderOfA> folder = SpawnWith<FolderOfA>();
    for (const char* theme : {"A", "A/"}) {
        // The adapter drops the theme's name from "A/Rock" before it asks the folder, whose own
        // root puts it back. The theme may be given with or without its slash.
        ResManBundleAdapter adapter(theme, folder);
        const Ref<Object> rock = adapter.Load("A/Rock", AssetType::Of<SceneObject>());
        EXPECT_EQ(rock.As<SceneObject>()->Tag(), "A") << theme;
        const Ref<Transform> part = adapter.Load("A/Rock", AssetType::Of<Transform>()).As<Transform>();
        // Comparing addresses shows that the component belongs to the object loaded before, not to
        // a second copy.
        EXPECT_EQ(part.Get(), &rock.As<SceneObject>()->GetTransform()) << theme;

        const ResourceRequestPtr later = adapter.LoadAsync("A/Rock", AssetType::Of<Transform>());
        EXPECT_FALSE(later->IsDone() || later->Asset());
        RunFrames();
        EXPECT_TRUE(later->IsDone());
        EXPECT_TRUE(later->Asset().As<Transform>()) << theme;
    }

    // A request with nothing to deliver is still finished, so code that waits on it does not hang.
    InstantResourceRequest none;
    EXPECT_TRUE(none.IsDone());
    EXPECT_EQ(none.Progress(), 1);
    EXPECT_FALSE(none.Asset());
}

TEST_F(ResManTest, AnAsynchronousLoadEndsInALaterFrame)
{
    const ResourceRequestPtr request = resources.TryLoadObjectWithContextAsync(Context("A.B"), "Rock.json", {});
    EXPECT_FALSE(request->IsDone());
    RunFrames();
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Asset().As<SceneObject>()->Tag(), "B");
    // There is nothing to wait for when the path is not listed, so this request is done at once.
    EXPECT_TRUE(resources.LoadObjectWithThemeAsync("A", "Unlisted.json", {})->IsDone());
}

}  // namespace
}  // namespace grumm

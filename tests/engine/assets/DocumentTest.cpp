/*
 * Loads YAML documents as templates, copies them into the world, and checks the resulting objects,
 * references and error texts. Chest and its records are described to the type system, which lets a
 * document fill their fields and name their methods. The fixture supplies a chest and its paint,
 * and tests add further documents, some of them faulty. A loaded template stays while a Ref names
 * it, which matters wherever a name is reused.
 */
#include "engine/assets/Scenes.h"
#include "engine/render/Camera.h"
#include "support/WorldTest.h"

namespace engine {
namespace {

class Paint : public Asset {
    TYPE(Paint, Asset);

public:
    Color m_Color;
};

// A list of Prize may hold derived records: a document picks one by its type entry, and gets a
// plain Prize without one.
class Prize : public Record {
    TYPE(Prize, Record);

public:
    int m_Amount = 1;
};

class KeyPrize : public Prize {
    TYPE(KeyPrize, Prize);

public:
    Ref<Transform> m_Lock;
};

class Chest : public Component {
    TYPE(Chest, Component);

public:
    ENUM(Size, Small, Large);
    struct Lid {
        RECORD(Lid);
        Curve swing;
        Size size = Size::Small;
    };

    // The list must be filled before this runs. prizeCount is not a described field, so it is set
    // here and not by a document.
    void OnLoaded() override { prizeCount = m_Prizes.size(); }
    void Open() {}

    Lid m_Lid;
    std::vector<std::unique_ptr<Prize>> m_Prizes;
    Ref<Paint> m_Paint;
    Ref<Chest> m_Next;
    BoundCall m_OnTap;
    float m_Weight = 10;
    std::vector<int> m_Keys;
    size_t prizeCount = 0;
};

// clang-format off
DESCRIBE(Paint) { FIELD(m_Color); }
// Both ends of a range belong to it, and KeyPrize inherits the range with the field.
DESCRIBE(Prize) { FIELD(m_Amount).Within(1, 100); }
DESCRIBE(KeyPrize) { FIELD(m_Lock); }
DESCRIBE(Chest::Lid) { FIELD(swing); FIELD(size); }
DESCRIBE(Chest)
{
    FIELD(m_Lid); FIELD(m_Prizes); FIELD(m_Paint); FIELD(m_Next); FIELD(m_OnTap);
    // For a list, the range applies to each number in it.
    FIELD(m_Weight).Within(0.5f, 50); FIELD(m_Keys).Within(0, 9);
    METHOD(Open);
}
// clang-format on

// The names that a game gives its layers.
ENUM(Layers, Ground = 3, Water = 4);
// The value itself is unused: initialising it gives the layers their names before a test runs,
// which lets Water stand for 4.
[[maybe_unused]] const bool kLayersNamed = Layer::Name<Layers>();

class DocumentTest : public WorldTest {
protected:
    DocumentTest()
    {
        AddDocument("Loot/Gold", "{type: Paint, m_Color: '#ff0000'}");
        // The path ./Gold is looked up beside the document that names it, so it means Loot/Gold.
        AddDocument("Loot/Chest", R"(
            components:
              Chest:
                m_Lid: {swing: [[0, 0], [2, 90]], size: Large}
                m_Prizes: [{m_Amount: 5}, {type: KeyPrize, m_Lock: Lock}]
                m_Paint: ./Gold
                m_OnTap: Open
            children: {Lock: {position: [0, 1, 0]}})");
    }
};

TEST_F(DocumentTest, ACopyOwnsItsRecordsAndSharesItsAssets)
{
    const Ref<Chest> original = Resources::Load<Chest>("Loot/Chest");
    EXPECT_FALSE(original->IsActiveAndEnabled());
    const Ref<Chest> copy = Instantiate(original);

    EXPECT_EQ(copy->m_Lid.size, Chest::Size::Large);
    // A quarter of the way to the key at 2 gives a quarter of 90.
    EXPECT_FLOAT_EQ(copy->m_Lid.swing.Evaluate(0.5f), 22.5f);
    EXPECT_EQ(copy->prizeCount, 2u);
    // The record must point at the copy's own Lock, not at the template's.
    EXPECT_EQ(Cast<KeyPrize>(copy->m_Prizes[1].get())->m_Lock, copy->GetTransform().Find("Lock"));
    EXPECT_EQ(copy->m_Paint, Resources::Load<Paint>("Loot/Gold"));
    EXPECT_EQ(copy->m_Paint->m_Color, Color::Red());

    // A document of another type gives null, just like a missing one.
    EXPECT_FALSE(Resources::Load<Paint>("Loot/Chest"));
    EXPECT_FALSE(Resources::Load<Paint>("Loot/Missing"));
}

TEST_F(DocumentTest, ATemplateIsLaidOverTheOneItStartsFrom)
{
    // Entries merge by name: size changes while swing keeps its two keys, and #2 means a second
    // one of that name. Lock keeps its height of 1 and gains scale 2, so a point at height 1 lands
    // at 1 * 2 + 1 = 3. Lock#2 sets no layer and takes 11 from its parent.
    const Ref<SceneObject> object = Spawn(R"(
        from: Loot/Chest
        layer: 11
        components: {Chest: {m_Lid: {size: Small}, m_Next: '.:Chest#2'}, Chest#2: {m_Next: $Loot/Chest}}
        children: {Lock: {scale: 2}, Lock#2: })");
    const Ref<Chest> chest = object->GetComponent<Chest>();
    EXPECT_EQ(chest->m_Lid.size, Chest::Size::Small);
    EXPECT_EQ(chest->m_Lid.swing.KeyCount(), 2);
    EXPECT_EQ(chest->m_Next->m_Next, Resources::Load<Chest>("Loot/Chest"));
    EXPECT_EQ(object->GetTransform().ChildCount(), 2);
    EXPECT_EQ(object->GetTransform().Child(0).TransformPoint({0, 1, 0}), Vec3(0, 3, 0));
    EXPECT_EQ(object->GetTransform().Child(1).GetObject().Layer(), 11);
}

// Unpacked data may name a layer; the packer writes numbers.
TEST_F(DocumentTest, ALayerIsANumberOrTheNameThatTheGameGivesIt)
{
    const Ref<SceneObject> object = Spawn("{layer: Water, children: {Below: {layer: 3}}}");
    EXPECT_EQ(object->Layer(), 4);
    EXPECT_EQ(object->GetTransform().Child(0).GetObject().Layer(), 3);
    // Each layer is one bit: except clears bits 4 and 0 from a full mask, while a plain list sets
    // bits 3 and 5.
    EXPECT_EQ(SpawnWith<Camera>("{m_CullingMask: {except: [Water, 0]}}")->CullingMask().bits, ~0b10001u);
    EXPECT_EQ(SpawnWith<Camera>("{m_CullingMask: [Ground, 5]}")->CullingMask().bits, 0b101000u);
}

// A mistake costs its own object, component or field: the rest of the document loads, and one error line names the
// file and the place.
TEST_F(DocumentTest, AMistakeCostsOnlyItsPlaceAndNamesIt)
{
    // A message leads from the document through the child path, the component in brackets and the
    // field down to the index.
    const std::pair<const char*, const char*> cases[] = {
        {"components: {Crate: }", "Bad: there is no class \"Crate\""},
        {"children: {A: {postion: 1}}", "Bad/A: an object has no \"postion\""},
        {"components: {Chest: {m_Lid: {colour: 1}}}", "Bad (Chest): m_Lid: Chest::Lid has no field \"colour\""},
        {"components: {Chest: {m_Lid: {size: Huge}}}", "Bad (Chest): m_Lid: size: \"Huge\" is none of Small, Large"},
        {"components: {Chest: {m_Prizes: [{type: Paint}]}}", "Bad (Chest): m_Prizes: 0: Paint is no Prize"},
        {"components: {Chest: {m_Next: Nobody}}", "Bad (Chest): m_Next: there is no object \"Nobody\""},
        {"components: {Chest: {m_OnTap: Shut}}", "Bad (Chest): m_OnTap: nothing here or above has a method \"Shut\""},
        {"from: Bad", "Bad: a template cannot begin from itself"},
        {"layer: Lava", "Bad: layer: expected a layer: a number from 0 to 31, or the name of one"},
        {"layer: 32", "Bad: layer: expected a layer: a number from 0 to 31, or the name of one"},
        {"components: {Chest: {m_Weight: -1}}", "Bad (Chest): m_Weight is -1, but must lie in 0.5 to 50"},
        {"components: {Chest: {m_Keys: [1, 400]}}", "Bad (Chest): m_Keys[1] is 400, but must lie in 0 to 9"},
        {"components: {Chest: {m_Prizes: [{m_Amount: 0}]}}",
         "Bad (Chest): m_Prizes: 0: m_Amount is 0, but must lie in 1 to 100"},
    };
    for (const auto& [yaml, message] : cases) {
        SCOPED_TRACE(yaml);
        AddDocument("Bad", std::string("tag: Kept\n") + yaml);
        Ref<SceneObject> bad = Resources::Load<SceneObject>("Bad");
        ASSERT_TRUE(bad);
        EXPECT_EQ(bad->Tag(), "Kept");
        ExpectErrors({std::string("Bad: ") + message + "; it is left out"});
        // Load could hand back the template already loaded, so the last Ref goes and the asset is
        // released before the next case reuses the name.
        bad = nullptr;
        World::ReleaseUnusedAssets();
        RunFrames();
    }
}

// A number outside its range is a mistake like any other: its field keeps what it had, and the rest is read.
TEST_F(DocumentTest, ANumberOutsideItsRangeLeavesItsFieldAsItWas)
{
    // One bad number costs the whole list: m_Keys stays empty and does not keep the 3.
    AddDocument("Heavy", "components: {Chest: {m_Weight: 51, m_Keys: [3, -1], m_Lid: {size: Large}}}");
    const Ref<Chest> chest = Resources::Load<Chest>("Heavy");
    ExpectErrors({"Heavy (Chest): m_Weight is 51, but must lie in 0.5 to 50; it is left out",
                  "Heavy (Chest): m_Keys[1] is -1, but must lie in 0 to 9; it is left out"});
    EXPECT_EQ(chest->m_Weight, 10);
    EXPECT_THAT(chest->m_Keys, testing::IsEmpty());
    EXPECT_EQ(chest->m_Lid.size, Chest::Size::Large);

    AddDocument("Light", "components: {Chest: {m_Weight: 0.5, m_Keys: [0, 9], m_Prizes: [{m_Amount: 100}]}}");
    EXPECT_EQ(Resources::Load<Chest>("Light")->m_Weight, 0.5f);
}

// What comes from elsewhere is held to the same ranges, in the records that a field holds too.
TEST_F(DocumentTest, RangeProblemNamesTheFirstNumberOutsideItsRange)
{
    // Each number is put right before the next one is spoilt, since a single problem is reported
    // at a time.
    const Ref<Chest> chest = Resources::Load<Chest>("Loot/Chest");
    EXPECT_EQ(RangeProblem(*chest), "");
    chest->m_Keys = {4, 10};
    EXPECT_EQ(RangeProblem(*chest), "Chest.m_Keys[1] is 10, but must lie in 0 to 9");
    chest->m_Keys = {};
    chest->m_Prizes[1]->m_Amount = -3;
    EXPECT_EQ(RangeProblem(*chest), "Chest.m_Prizes[1].m_Amount is -3, but must lie in 1 to 100");
    chest->m_Prizes[1]->m_Amount = 1;
    chest->m_Weight = 0.4f;
    EXPECT_EQ(RangeProblem(*chest), "Chest.m_Weight is 0.4, but must lie in 0.5 to 50");

    // These are copies of the fields, so the shared description stays untouched. A range needs a
    // numeric field and a lower end that is not above the upper.
    Type::Field text = *Chest::StaticType().FindField("m_Lid");
    EXPECT_THROW(text.Within(0, 1), std::logic_error);
    Type::Field weight = *Chest::StaticType().FindField("m_Weight");
    EXPECT_THROW(weight.Within(2, 1), std::logic_error);
}

TEST_F(DocumentTest, OnlyWhatNoRefNamesIsReleased)
{
    Ref<Chest> original = Resources::Load<Chest>("Loot/Chest");
    const Ref<Chest> copy = Instantiate(original);
    // Handles watch an object without keeping it alive. The copy has its own Ref to the paint,
    // which therefore outlives the template and goes only after the copy is destroyed.
    const Handle templateHandle = original.GetHandle();
    const Handle paintHandle = copy->m_Paint.GetHandle();
    const auto release = [&] {
        World::ReleaseUnusedAssets();
        RunFrames();
    };

    release();
    EXPECT_TRUE(templateHandle.IsAlive());
    original = nullptr;
    release();
    EXPECT_FALSE(templateHandle.IsAlive());
    EXPECT_TRUE(paintHandle.IsAlive());
    Destroy(copy->GetObject());
    release();
    EXPECT_FALSE(paintHandle.IsAlive());
    EXPECT_TRUE(Resources::Load<Chest>("Loot/Chest"));
}

TEST_F(DocumentTest, ASceneReplacesAllButWhatIsKept)
{
    AddDocument("Scenes", "{type: SceneList, m_Scenes: [First, Second]}");
    AddDocument("First", "children: {Kept: , Dropped: }");
    AddDocument("Second", "children: {New: }");
    // The numbers are places in m_Scenes. LoadNow acts at once, while Load leaves the old scene
    // standing until a frame runs, so Dropped is still found right after it.
    Scenes::LoadNow(0);
    World::Find("Kept")->KeepOnLoad();
    Scenes::Load(1);
    EXPECT_TRUE(World::Find("Dropped"));
    RunFrames();
    EXPECT_TRUE(World::Find("Kept") && World::Find("New") && !World::Find("Dropped"));
    EXPECT_EQ(Scenes::CurrentName(), "Second");
}

}  // namespace
}  // namespace engine

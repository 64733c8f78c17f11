/*
 * Exercises the helpers that search, reshape, copy, message, validate and measure trees of scene
 * objects, and the small components that move and switch them. The trees are written as text, and
 * the probe component Lamp is described so that this text can set its fields and messages can call
 * its method by name. The Hierarchy tests share one tree that is spawned afresh with the fixture,
 * while the others spawn their own. Many checks turn on parts that are inactive or disabled, and
 * on destruction that takes effect only once frames run.
 */
#include "base/Validation.h"
#include "base/authoring/MeshVisualiser.h"
#include "base/behaviours/Movers.h"
#include "base/behaviours/Switchers.h"
#include "base/scene/Generic.h"
#include "base/scene/MeshComponents.h"
#include "base/scene/MessengerThatIncludesInactiveElements.h"
#include "base/scene/SceneObjectExtensions.h"
#include "base/scene/SceneObject_Bounds.h"
#include "base/scene/TransformExtensions.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldTest.h"

namespace grumm {

namespace {

using testing::HasSubstr;
using testing::StrEq;
using testing::ThrowsMessage;

// A component that fails validation on demand: a negative glow makes RunValidation throw with the
// Lamp itself as the source, which is how the log comes to name its object.
class Lamp : public Component, public IValidatable {
    TYPE(Lamp, Component);

public:
    void Dim(int by) { m_Glow -= by; }
    void RunValidation() override
    {
        if (m_Glow < 0)
            throw ValidationException("Too dark", this);
    }

    // Zero still passes validation, so a single Dim by a positive amount is enough to make it
    // fail.
    int m_Glow = 0;
    // Set to the child C by the fixture's text, so that a copy can show whether it refers to the
    // old C or the new one.
    Ref<Transform> m_Aim;
};

DESCRIBE(Lamp)
{
    FIELD(m_Glow);
    FIELD(m_Aim);
    METHOD(Dim);
}

class Hierarchy : public WorldTest {
protected:
    // The path starts below the root, so "C" is the direct child and "B/C" the other object of
    // that name.
    Ref<Transform> At(std::string_view path) const { return root->GetTransform().Find(path); }

    // Two objects share the name C at different depths. B is active but its Lamp is disabled,
    // while B/C is inactive with an enabled Lamp, which keeps the two states apart. The lower-case
    // a comes last here so that sorting has something to move.
    const Ref<SceneObject> root = Spawn(R"(
position: [5, 0, 0]
children:
  B:
    components: {Lamp: {enabled: false, m_Aim: /C}}
    children: {C: {active: false, components: {Lamp: {}}}}
  C: {}
  a: {})",
                                        "A");
};

using Models = WorldTest;
using Behaviours = WorldTest;

TEST_F(Hierarchy, Searches)
{
    using namespace SceneObject_GetInterfacesInChildren;
    // The single search gives the direct child, although B/C comes first in the order in which the
    // search for many lists them.
    EXPECT_EQ(Transform_FindInChildren::FindInChildren(root->GetTransform(), "C"), At("C"));
    EXPECT_EQ(Transform_FindInChildren::FindManyInChildren(root->GetTransform(), "C"),
              std::vector({At("B/C"), At("C")}));
    EXPECT_EQ(Generic::SceneObjectPath(At("B/C")), "A/B/C");
    EXPECT_EQ(TransformExtensions::GetPath(At("B/C")), "/A/B/C");
    // Leaving out the inactive skips B/C but still counts the disabled Lamp on B: it is the
    // object's state that matters, not the component's.
    EXPECT_EQ(GetInterfacesInChildren<IValidatable>(root, false).size(), 1u);
    EXPECT_EQ(GetInterfacesInChildren<IValidatable>(root, true).size(), 2u);
    // The starting object is held to the same rule, so a search that begins at an inactive one
    // finds nothing.
    EXPECT_TRUE(GetInterfacesInChildren<IValidatable>(At("B/C"), false).empty());
    EXPECT_THAT(GetOrBuildTypes<IValidatable>(), testing::Contains(&Lamp::StaticType()));
    EXPECT_TRUE(ValidationUtility::IsTransformDescendant(root->GetTransform(), At("B/C")));
    EXPECT_FALSE(ValidationUtility::IsTransformDescendant(At("B"), At("B")));
}

TEST_F(Hierarchy, PathsAreMadeOnce)
{
    using Transform_FindOrCreateChildTransform::FindOrCreateChildTransform;
    // The leading slash does not mean the top of the scene: both parts are made below B, at its
    // own place, hence the root's position of (5, 0, 0).
    const Ref<Transform> made = FindOrCreateChildTransform(At("B"), "/Pools/Track");
    EXPECT_EQ(made, At("B/Pools/Track"));
    EXPECT_EQ(made->Position(), Vec3(5, 0, 0));
    // Spaces around a part of the path are dropped, so this finds the existing Track and makes no
    // second one.
    EXPECT_EQ(FindOrCreateChildTransform(At("B"), "Pools/ Track "), made);
}

TEST_F(Hierarchy, ChildrenAreAttachedSortedAndDestroyed)
{
    const Ref<SceneObject> extra = Spawn("{position: [1, 2, 3], scale: 2}", "Bb");
    Generic::ObjectAttach(extra, root);
    // Attaching clears the local position and scale: had (1, 2, 3) and the scale of 2 been kept,
    // the matrices would differ.
    EXPECT_EQ(extra->GetTransform().LocalToWorld(), root->GetTransform().LocalToWorld());
    TransformExtensions::SortChildrenByName(root->GetTransform());
    // The order ignores case. By character code the lower-case a would come after C.
    EXPECT_EQ(root->GetTransform().Children().Snapshot(), std::vector({At("a"), At("B"), At("Bb"), At("C")}));
    Generic::ForceLayer(root, 9);
    EXPECT_EQ(At("B/C")->GetObject().Layer(), 9);

    // Children leave the parent and are switched off at once, but the objects themselves live
    // until the next frame has run. Code that holds a reference must expect it to be valid for the
    // rest of this frame.
    Generic::DestroyChildren(root);
    EXPECT_EQ(root->GetTransform().ChildCount(), 0);
    EXPECT_FALSE(extra->IsActiveSelf());
    RunFrames();
    EXPECT_FALSE(extra);
    // By now the reference is dead, and the call has to accept that.
    Generic::DestroyChildren(extra);
}

TEST_F(Hierarchy, DuplicatesReferToEachOther)
{
    const auto before = root->GetTransform().Children().Snapshot();
    // Five entries make two copies: B/C already lies under the chosen B, null is passed over and
    // the second C is a repeat.
    const Ref<SceneObject> chosen[] = {At("B")->GetObject(), At("B/C")->GetObject(), nullptr, At("C")->GetObject(),
                                       At("C")->GetObject()};
    const auto copies = SceneObjectExt::Duplicate(chosen);
    ASSERT_EQ(copies.size(), 2u);
    // References between chosen objects are carried over to the copies, so the new Lamp aims at
    // the new C and not at the one it was copied from.
    EXPECT_EQ(copies[0]->GetComponent<Lamp>()->m_Aim, &copies[1]->GetTransform());
    EXPECT_EQ(copies[0]->GetTransform().Parent(), &root->GetTransform());
    // The originals keep the first three places in their old order, which leaves the copies to
    // come after them.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(before[i], &root->GetTransform().Child(i));
}

TEST_F(Hierarchy, MessagesReachTheInactiveAndValidationLogsEachFailure)
{
    using namespace MessengerThatIncludesInactiveElements;
    const Value by[] = {2};
    BroadcastMessageToAll(root, "Dim", by);
    SendMessageSafe(At("B"), "Dim", 1);
    SendMessageSafe(At("B/C"), "Dim", "a lot");
    const auto lamps = root->GetComponentsInChildren<Lamp>(Inactive::Include);
    // Both end at -2, the broadcast amount: it reaches the disabled Lamp and the inactive object,
    // while the two SendMessageSafe calls change neither.
    EXPECT_EQ(std::pair(lamps[0]->m_Glow, lamps[1]->m_Glow), std::pair(-2, -2));

    // The Lamp in the middle is new and passes. The failures on both sides of it must be logged,
    // so the run may not stop at the first.
    IValidatable* const records[] = {lamps[0].Get(), SpawnWith<Lamp>().Get(), lamps[1].Get()};
    EXPECT_FALSE(ValidationUtility::RunValidationCatchMultiple(records));
    ExpectErrors({"Validation Exception: Too dark\n Source:B", "Source:C"});

    EXPECT_STREQ(ValidationException("outer", root, ValidationException("inner")).InnerValidationException()->what(),
                 "inner");
    // An inner exception of another kind, here an int, is not given out as a ValidationException.
    EXPECT_FALSE(ValidationException("outer", root, std::make_exception_ptr(1)).InnerValidationException());
}

TEST_F(Models, ValidationNamesWhatIsMissing)
{
    const Ref<SceneObject> model = MakeTemplate(R"(
children:
  Skin: {components: {SkinnedMeshRenderer: {}, Fur: {}, Fur#2: {}}}
  Hat: {active: false, components: {MeshRenderer: {m_Mesh: {}}}, children: {Plume: {components: {Feather: {}}}}}
  Boot: {components: {MeshRenderer: {m_Mesh: {m_Shape: Cube}}}})",
                                                "Mole");
    // Unknown class names are reported while the template is built, and the gaps they leave are
    // what CheckMissingBehaviours finds later.
    ExpectErrors({"there is no class \"Fur\"", "there is no class \"Fur\"", "there is no class \"Feather\""});
    // Skin has no mesh at all and the inactive Hat has an empty one; both count, while Boot with
    // its cube does not.
    EXPECT_THAT([&] { ValidationUtility::CheckMissingMeshes(model); },
                ThrowsMessage<ValidationException>(AllOf(HasSubstr("2 on model: Mole."), HasSubstr("\nHat, Skin, "))));
    // Objects are counted, not components: Skin lacks two behaviours but is listed once. Plume is
    // found although its parent is inactive.
    EXPECT_THAT([&] { ValidationUtility::CheckMissingBehaviours(model); },
                ThrowsMessage<ValidationException>(StrEq("Missing behaviours: 2 on: Mole\n 000.Skin\n 001.Plume\n")));
    EXPECT_NO_THROW(ValidationUtility::CheckMissingBehaviours(model->GetTransform().Find("Boot")));
}

TEST_F(Models, BoundsCoverTheChosenParts)
{
    using enum EncapsulateFlags;
    const Ref<SceneObject> model = Spawn(R"(
components: {BoxCollider: {}}
children:
  Top: {position: [0, 2, 0], active: false, components: {MeshRenderer: {m_Mesh: {m_Shape: Cube}}}})");
    const Mat4 shift = ComposeMatrix({0, 0, 5}, kNoRotation, kOne);
    // The only mesh is on the inactive Top, so without inactive parts nothing is left to cover and
    // the result is the empty box.
    EXPECT_EQ(SceneObject_Bounds::Bounds(model, MeshFilters, false), Bounds());
    // The collider spans -0.5 to 0.5 in height and the cube at 2 spans 1.5 to 2.5. Together that
    // is -0.5 to 2.5: centre 1, height 3.
    EXPECT_EQ(SceneObject_Bounds::Bounds(model, MeshFilters | Colliders, true), Bounds(kUp, {1, 3, 1}));
    EXPECT_EQ(SceneObject_Bounds::ColliderBounds(model->GetComponents<BoxCollider>(), shift), Bounds({0, 0, 5}, kOne));
    EXPECT_EQ(SceneObject_Bounds::MeshBounds(model->GetComponentsInChildren<MeshRenderer>(Inactive::Include), shift),
              Bounds({0, 2, 5}, kOne));
}

TEST_F(Models, MeshIsExtendedAndDiesWithItsOwner)
{
    const Ref<SceneObject> object =
        Spawn("components: {MeshRenderer: {m_Mesh: {m_Shape: Cube}}, MeshBoundsExtender: {sizeOverride: 9}}");
    const Ref<Mesh> mesh = object->GetComponent<MeshRenderer>()->SharedMesh();
    EXPECT_EQ(mesh->GetBounds().Size(), Vec3(9));
    object->AddComponent<MeshDestroyer>()->meshToDestroy = mesh;
    Destroy(object);
    RunFrames(2);
    EXPECT_FALSE(mesh);
}

TEST_F(Models, VisualiserBakesSkinsAndFollowsProxies)
{
    AddDocument(
        "Rock",
        "{position: [5, 0, 0], components: {MeshRenderer: {m_Mesh: {m_Shape: Cube}}, ProxyTemplate: {m_Template: .}}}");
    // Two models are expected from this tree. The disabled MeshRenderer gives none, the skin gives
    // one, Off's own proxy is skipped as inactive, and On below it is still followed.
    const Ref<SceneObject> source = MakeTemplate(R"(
components: {MeshRenderer: {enabled: false}, SkinnedMeshRenderer: {m_Bones: [Bone]}}
children:
  Bone: {position: [0, 3, 0]}
  Off:
    active: false
    components: {ProxyTemplate: {m_Template: $Rock}}
    children: {On: {position: [0, 0, 10], components: {ProxyTemplate: {m_Template: $Rock}}}})");
    // One vertex at (1, 0, 0) hangs on the bone with an identity bind pose, so the bone's height
    // of 3 bakes it to (1, 3, 0).
    const Ref<Mesh> skin = CreateAsset<Mesh>(MeshData{.positions = {kRight}, .skin = {{}}, .bindPoses = {Mat4(1)}});
    source->GetComponent<SkinnedMeshRenderer>()->SetSharedMesh(skin);

    MeshVisualiser visualiser;
    visualiser.BuildSceneObject(source, Mat4(1));
    // Taken as a copy, because DestroyMeshes empties the visualiser's own list and the meshes are
    // examined after that.
    const std::vector<MeshVisualiser::Model> models = visualiser.Models();
    ASSERT_EQ(models.size(), 2u);
    EXPECT_EQ(models[0].mesh->Data().positions[0], Vec3(1, 3, 0));
    // The proxy stands at On's place; the position of (5, 0, 0) in Rock's own text plays no part.
    EXPECT_EQ(MultiplyPoint(models[1].matrix, kZero), Vec3(0, 0, 10));
    visualiser.DestroyMeshes();
    // Only the baked mesh belongs to the visualiser. Rock's mesh and the source skin are shared
    // and must outlive it.
    EXPECT_TRUE(!models[0].mesh && models[1].mesh && skin && visualiser.ModelCount() == 0);
}

TEST_F(Behaviours, MoversFollowTheirCurvesAndTargets)
{
    const Ref<SceneObject> scene = Spawn(R"(
children:
  Lift:
    position: [1, 0, 0]
    components:
      GenericMover: {_axis: [0, 1, 0], _lowerDistance: 2, _upperDistance: 4, _movementTime: 1, _movementCurve: linear}
      GenericRotator: {_axis: [0, 1, 0], _maxAngle: 80, _rotationTime: 1, _rotationCurve: linear}
  Fan: {components: {Rotate: {rotateSpeed: [0, 0, 20]}}}
  Twin: {components: {CopyTransform: {m_SourceTransform: Lift}}}
  Tail: {position: [0, 1, -9], components: {FollowSceneObject: {followSceneObject: Fan, distance: 2}}})");
    const auto at = [&](std::string_view name) { return scene->GetTransform().Find(name); };
    // The Fan's 30 degrees at 20 a second show that 90 frames are 1.5 seconds. That is halfway
    // through Lift's second run: a distance of 3 between 2 and 4, and 40 of 80 degrees.
    RunFrames(90);
    // Lift moves 2 units a second, about 0.033 a frame, so 0.04 leaves room for a copy that is one
    // frame old.
    EXPECT_LT(Distance(at("Twin")->Position(), Vec3(1, 3, 0)), 0.04f);
    EXPECT_NEAR(at("Lift")->EulerAngles().y, 40, 0.1f);
    EXPECT_NEAR(at("Fan")->EulerAngles().z, 30, 0.1f);
    // Tail closes in to 2 behind the Fan but keeps its own height of 1 and is not tilted by the
    // Fan's turn.
    EXPECT_TRUE(Approximately(at("Tail")->Position(), {0, 1, -2}) && Approximately(at("Tail")->Forward(), kForward));
}

TEST_F(Behaviours, SwitchersKeepTheirRhythm)
{
    // The settings take chance out of it: equal minTime and maxTime fix the wait, and an
    // enableChance of 0 keeps Rare off. The null among the targets must be tolerated.
    const Ref<SceneObject> scene = Spawn(R"(
components:
  GenericFlicker: {_flickerDelayTime: 2, _flickerToggleTime: 0.1, _flickerToggleCount: 3, _target: Bulb}
  RandomFlash: {minTime: 1, maxTime: 1, target: Flash}
  RandomEnable: {enableChance: 0, targets: [Rare, null]}
children: {Bulb: {}, Flash: {}, Rare: {}})");
    const auto isOn = [&](std::string_view name) {
        return scene->GetTransform().Find(name)->GetObject().IsActiveSelf();
    };
    EXPECT_FALSE(isOn("Rare"));
    // Bulb waits 2 seconds and then toggles three times, 0.1 apart: off at about 2.0, on at 2.1,
    // off at 2.2. The odd count is why it is still off at 3.9.
    const std::tuple<float, bool, bool> moments[] = {
        {0.5f, true, false}, {1.05f, true, true}, {2.06f, false, false}, {2.18f, true, true}, {3.9f, false, false}};
    for (const auto& [time, bulb, flash] : moments) {
        // The moments are counted from the start, so running just the difference keeps frame
        // rounding from adding up.
        RunSeconds(time - Time::Now());
        EXPECT_EQ(std::pair(isOn("Bulb"), isOn("Flash")), std::pair(bulb, flash)) << time;
    }
}

}  // namespace

}  // namespace grumm

/*
 * Tests casts, contacts and flat bodies in a running world. Casts are asked directly and must show
 * each change to a collider without waiting for a frame, while contacts are found in the physics
 * step and so need frames to run. A component that writes down what its handlers are told turns
 * meetings into short strings, so that one comparison covers their kind, number and order.
 */
#include "engine/physics/Physics.h"

#include "engine/math/Near.h"
#include "engine/physics/Body2D.h"
#include "host/headless/Allocations.h"
#include "support/WorldTest.h"

namespace engine {

// Writes what it meets as text: "+" for entering a trigger, "-" for leaving one, "!" for a solid
// collider, each followed by the other's name. Flat contacts are told apart by their normal, with
// straight up read as the floor.
class ContactLog : public Component {
    TYPE(ContactLog, Component);

public:
    void OnTriggerEnter(const Ref<Collider>& other)
    {
        text += "+" + other->Name();
        if (destroysOther)
            DestroyNow(other->GetObject());
    }
    void OnTriggerExit(const Ref<Collider>& other) { text += "-" + other->Name(); }
    void OnCollisionEnter(const Ref<Collider>& other) { text += "!" + other->Name(); }
    void OnCollisionEnter2D(const Contact2D& contact) { text += contact.normal == Vec2(0, 1) ? "floor" : "wall"; }
    // Returns the text and empties it, so the next call shows just what came after.
    std::string Take() { return std::exchange(text, {}); }

    std::string text;
    bool destroysOther = false;
};

DESCRIBE(ContactLog)
{
    METHOD(OnTriggerEnter);
    METHOD(OnTriggerExit);
    METHOD(OnCollisionEnter);
    METHOD(OnCollisionEnter2D);
}

namespace {

class PhysicsTest : public WorldTest {
protected:
    Ref<BoxCollider> Box(std::string name, Vec3 position, int layer = 0)
    {
        const Ref<SceneObject> object = SceneObject::Create(std::move(name));
        object->SetLayer(layer);
        object->GetTransform().SetPosition(position);
        return object->AddComponent<BoxCollider>();
    }

    // Casts from the origin along forward and gives -1 when nothing is hit, which no real distance
    // can be.
    static float RayDistance(uint32_t mask = Physics::kAllLayers)
    {
        const std::optional<RaycastHit> hit = Physics::Raycast({kZero, kForward}, kInfinity, mask);
        return hit ? hit->distance : -1;
    }

    // Makes the thing that meets others. The layer pair has to be known for layers 20 and 14 to
    // touch. The collider sits on the child, while the body and the log are on the root, so
    // contacts must be passed up to the body's object.
    Ref<ContactLog> Hero()
    {
        AddDocument("LayerPairs", "{type: LayerPairs, m_Pairs: [[20, 14], [14, 20]]}");
        return Spawn("{layer: 20, components: {Body: {}, ContactLog: {}}, children: {Volume: {components: "
                     "{CapsuleCollider: {}}}}}")
            ->GetComponent<ContactLog>();
    }

    // The tests count on two frames to hold at least one physics step.
    void Step() { RunFrames(2); }

    std::vector<RaycastHit> m_Hits;
};

TEST_F(PhysicsTest, CastsSeeEveryChangeAtOnce)
{
    // No frame is run in this test, so a cast that used shapes from the last step would give old
    // answers. A box one wide at z = 5 begins at 4.5.
    const Ref<BoxCollider> box = Box("Box", Vec3(0, 0, 5));
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    box->GetTransform().SetParent(parent->GetTransform());
    EXPECT_EQ(RayDistance(), 4.5f);
    parent->GetTransform().SetPosition(Vec3(3, 0, 0));
    EXPECT_EQ(RayDistance(), -1);
    box->SetSize(Vec3(8, 1, 2));
    // The box now reaches from x = -1 to 7, so the ray meets it again, and half its depth of 2
    // puts the face at 4.
    EXPECT_EQ(RayDistance(), 4);
    box->SetCenter(Vec3(0, 0, 1));
    parent->GetTransform().SetLocalScale(Vec3(-1, 1, 2));
    // The parent doubles z: the middle goes to (5 + 1) * 2 = 12 and the half depth to 2, so the
    // face is at 10. The mirrored x must not turn the box inside out.
    EXPECT_EQ(RayDistance(), 10);
    box->GetObject().SetLayer(11);
    EXPECT_EQ(RayDistance(1), -1);
    EXPECT_EQ(RayDistance(1 << 11), 10);
    box->SetEnabled(false);
    EXPECT_EQ(RayDistance(), -1);
    box->SetEnabled(true);
    EXPECT_EQ(RayDistance(), 10);
    DestroyNow(parent);
    EXPECT_EQ(RayDistance(), -1);
}

TEST_F(PhysicsTest, OnlyAllHitsCastsReportWhatTheyStartIn)
{
    const Ref<BoxCollider> far = Box("Far", Vec3(0, 0, 6));
    const Ref<BoxCollider> around = Box("Around", kZero);
    const Ref<BoxCollider> near = Box("Near", Vec3(0, 1.6f, 3));
    near->SetTrigger(true);

    // The direction is seven long but the reach stays 10 units. The capsule starts inside the
    // first box, which counts as a hit at distance 0.
    Physics::CapsuleCastAll(kZero, kUp * 1.4f, 0.25f, kForward * 7.0f, 10, Physics::kAllLayers, m_Hits);
    ASSERT_EQ(m_Hits.size(), 3u);
    EXPECT_TRUE(m_Hits[0].collider == around && m_Hits[1].collider == near && m_Hits[2].collider == far);
    EXPECT_EQ(m_Hits[0].distance, 0);
    // The near box hangs from y = 1.1 upwards, where the capsule's upper part meets it: its face
    // at 2.5 less the radius of 0.25.
    EXPECT_NEAR(m_Hits[1].distance, 2.25f, 1e-3f);

    EXPECT_TRUE(Physics::CapsuleCast(kZero, kUp * 1.4f, 0.25f, kForward).value().collider == near);
    // A ball at the origin's height passes under the near box, and a single cast leaves out the
    // one it starts in. It meets the far box at 5.5 - 0.25 = 5.25, just beyond the 5.2 allowed in
    // the next check.
    EXPECT_TRUE(Physics::SphereCast(kZero, 0.25f, kForward).value().collider == far);
    EXPECT_FALSE(Physics::SphereCast(kZero, 0.25f, kForward, 5.2f));
    EXPECT_FALSE(Physics::SphereCast(kZero, 0.25f, kZero));
}

TEST_F(PhysicsTest, FindsARampAsExactlyFarDownTheTrack)
{
    const Ref<BoxCollider> ramp = Box("Ramp", kZero);
    ramp->SetSize(Vec3(3, 0.2f, 60));
    // Lowered by half its thickness, the ramp has its upper face running through its own origin,
    // so the height at a distance z is z * tan(30).
    ramp->SetCenter(Vec3(0, -0.1f, 30));
    ramp->GetTransform().SetEulerAngles(Vec3(-30, 0, 0));
    // At 50,000 neighbouring floats lie about 0.004 apart, more than the tolerance below, so the
    // cast has to be worked out relative to the shapes.
    for (const float start : {0.0f, 50000.0f}) {
        ramp->GetTransform().SetPosition(kForward * start);
        const std::optional<RaycastHit> hit = Physics::SphereCast(Vec3(1, 9, start + 12), 0.28f, kDown, 5);
        ASSERT_TRUE(hit);
        // The ball touches the slope at its side and not at its lowest point: 0.28 * sin(30) =
        // 0.14 further along than its middle.
        EXPECT_NEAR(hit->point.y, (12 + 0.28f / 2) * std::tan(30 * kDegToRad), 1e-3f);
        EXPECT_TRUE(Near(hit->normal, ramp->GetTransform().Up()));
    }
}

TEST_F(PhysicsTest, RoundCollidersFollowTheirScale)
{
    const Ref<SceneObject> ball = Spawn("{position: [0, 0, 10], scale: [4, 1, 1], components: {SphereCollider: {}}}");
    // A ball stays round under uneven scale and takes the largest factor: 0.5 * 4 = 2 in front of
    // its middle.
    EXPECT_NEAR(RayDistance(), 8, 1e-3f);
    ball->SetActive(false);
    Spawn("{position: [0, 0, 10], scale: [1, 1, 3], components: {CapsuleCollider: {m_Axis: Z}}}");
    EXPECT_NEAR(RayDistance(), 7, 1e-3f);
}

TEST_F(PhysicsTest, PairedLayersMeetInThePhysicsStep)
{
    const Ref<ContactLog> hero = Hero();
    Box("Unpaired", kZero, 11)->SetTrigger(true);
    const Ref<BoxCollider> gate = Box("Gate", kZero, 14);
    const Ref<ContactLog> gateLog = gate->GetObject().AddComponent<ContactLog>();
    gate->SetTrigger(true);
    EXPECT_EQ(hero->Take(), "");
    RunFrames(10);
    // Ten frames hold several steps, but staying inside is told once; the box on an unpaired layer
    // is not told at all.
    EXPECT_EQ(hero->Take(), "+Gate");
    EXPECT_EQ(gateLog->Take(), "+Volume");

    // Back from the pool between two steps, it is a new meeting.
    gate->GetObject().SetActive(false);
    gate->GetObject().SetActive(true);
    Step();
    EXPECT_EQ(hero->Take(), "+Gate");

    // The gate's nearest corner is now at (0.4, 0.4), 0.57 from the hero's axis. Their bounding
    // boxes still overlap, so leaving is noticed only if the round shape itself is tested.
    gate->GetTransform().SetPosition(Vec3(0.9f, 0, 0.9f));
    Box("Wall", kZero, 14);
    Step();
    EXPECT_EQ(hero->Take(), "-Gate!Wall");
}

TEST_F(PhysicsTest, AHandlerMayDestroyWhatItMeets)
{
    const Ref<ContactLog> hero = Hero();
    hero->destroysOther = true;
    Box("A", kZero, 14)->SetTrigger(true);
    Box("B", kZero, 14)->SetTrigger(true);
    RunFrames(10);
    // Destroying A inside the handler must not disturb the step that still has B to report, and no
    // leaving is told for what is gone.
    EXPECT_EQ(hero->Take(), "+A+B");
}

TEST_F(PhysicsTest, ASteadyFrameAllocatesNothing)
{
    const Ref<ContactLog> hero = Hero();
    Box("Gate", kZero, 14)->SetTrigger(true);
    const auto frames = [&] {
        for (int i = 0; i < 10; ++i) {
            hero->GetTransform().Rotate(kUp, 5);
            Physics::CapsuleCastAll(kBack * 2.0f, kBack * 3.0f, 0.3f, kForward, 5, Physics::kAllLayers, m_Hits);
            RunFrames();
        }
    };
    // The first run lets the lists grow to their size, the hit list included; the second has to
    // make do with them.
    frames();
    const uint64_t before = AllocationCount();
    frames();
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(PhysicsTest, AFlatBodyIsThrownAndLands)
{
    Spawn("{position: [0, -1, 0], components: {BoxCollider2D: {m_Size: [100, 1]}}}");
    const Ref<Body2D> body = Spawn("{position: [0, 2, 0], components: {Body2D: {}, BoxCollider2D: {}, ContactLog: {}}}")
                                 ->GetComponent<Body2D>();
    // The push gives the body 1 m/s, which takes it to x = 2 in two seconds. The floor's top is at
    // -0.5, so a box one high comes to rest at y = 0.
    body->AddForce(Vec2(50, 0));
    RunSeconds(2);
    EXPECT_TRUE(Near(body->GetTransform().Position(), Vec3(2, 0, 0), 0.05f));
    EXPECT_EQ(body->GetComponent<ContactLog>()->Take(), "floor");

    body->SetKinematic(true);
    const Vec3 rest = body->GetTransform().Position();
    RunSeconds(1);
    EXPECT_EQ(body->GetTransform().Position(), rest);
}

TEST_F(PhysicsTest, ARayCrossesAFlatBoxInsideItsScaledEdges)
{
    const Ref<BoxCollider2D> box =
        Spawn("{scale: 0.01, components: {BoxCollider2D: {m_Size: [200, 50], m_Offset: [100, 0]}}}")
            ->GetComponent<BoxCollider2D>();
    // At a scale of 0.01 the box covers x from 0 to 2 and y from -0.25 to 0.25.
    EXPECT_EQ(box->Raycast({Vec3(1.9f, 0.2f, -3), kForward}), 3);
    EXPECT_FALSE(box->Raycast({Vec3(-0.1f, 0, -3), kForward}));
    EXPECT_FALSE(box->Raycast({Vec3(1, 0.3f, -3), kForward}));
}

}  // namespace
}  // namespace engine

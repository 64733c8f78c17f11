/*
 * Exercises instance pooling at three levels: a single pool with its tokens, a group that resizes
 * its pools over several frames, and providers that find a pool by theme context and asset path.
 * Instances come into being when a count update runs, not when a target is set, so the tests set a
 * target, run or step an update, and then take. Tokens tie the levels together, since an instance
 * goes back through the token it was taken with. The provider tests also install a global ResMan
 * holding two small themes, which decides which theme's group owns a pool.
 */
#include "bundles/pools/AssetFactories.h"
#include "bundles/pools/AssetPathVariation.h"
#include "bundles/pools/MaterialPool.h"
#include "bundles/pools/ObjectPoolGroup.h"
#include "bundles/pools/PooledAssetProvider.h"
#include "bundles/pools/Requirements.h"
#include "bundles/pools/UnpooledAssetProvider.h"
#include "bundles/resman/ResMan.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "host/headless/Allocations.h"
#include "support/WorldTest.h"

namespace grumm {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Pair;
using testing::ThrowsMessage;
using UpdateType = TrackAssetPoolGroup::UpdateType;

// Writes down pool messages as letters in the order they arrive, so one string comparison checks
// the whole history of an instance.
class PoolGuest : public Component, public IAssetTokenMessages {
    TYPE(PoolGuest, Component);

public:
    void OnTakenFromPool() override { heard += 't'; }
    void OnReturnToPool() override { heard += 'r'; }

    std::string heard;
    AssetTokenPtr borrowed;

private:
    // Gives the token back in the middle of the guest's own destruction, when an instance parented
    // below it is about to be destroyed as well.
    void OnDestroyed() override
    {
        if (borrowed)
            borrowed->Return();
    }
};

DESCRIBE(PoolGuest) {}

struct PoolTest : WorldTest {
    // The constructor of the pool only sets a target of 3; this call makes the instances, so each
    // test starts with three free ones.
    PoolTest() { pool.UpdateInstanceCountImmediately(); }

    Ref<Transform> holder = SceneObject::Create("Holder")->GetTransform();
    // Declared after the holder because members are initialised in declaration order and the pool
    // is given the holder.
    AssetPool pool{MakeTemplate("components: {PoolGuest: {}}", "Coin")->GetComponent<PoolGuest>(), 3, holder, false};
};

TEST_F(PoolTest, HandsOutTheInstanceThatWasFreeLongest)
{
    const AssetTokenPtr first = pool.Take();
    EXPECT_EQ(first->Name(), "Coin 0000");
    EXPECT_FALSE(first->AssetSceneObject()->IsActiveSelf());
    EXPECT_FALSE(first->AssetTransform()->Parent());
    // Instance 1 stays out for the rest of the test. After 0 comes back the free ones are 2 and
    // then 0, which is the order the later takes expect, and the take after those finds nothing.
    pool.Take();
    first->AssetSceneObject()->SetActive(true);
    first->Return();
    // A repeated return must change nothing. If it counted, the history would hold a second 'r'
    // and the same instance could be queued twice.
    first->Return();
    EXPECT_EQ(first->AssetTransform()->Parent(), holder);
    EXPECT_FALSE(first->AssetSceneObject()->IsActiveSelf());
    EXPECT_EQ(pool.Take()->Instance(), 2);
    EXPECT_EQ(pool.Take(), first);
    EXPECT_EQ(pool.TryTake(), nullptr);
    EXPECT_EQ(pool.HighWatermark(), 3);
    EXPECT_EQ(first->GetAsset<PoolGuest>()->heard, "trt");
}

TEST_F(PoolTest, AnInstanceThatItsDyingParentReturnsLivesOn)
{
    const auto taker = SpawnWith<PoolGuest>();
    const AssetTokenPtr token = taker->borrowed = pool.Take();
    token->AssetTransform()->SetParent(taker->GetTransform());
    // Destroying the taker would take its child along, so the return made from OnDestroyed has to
    // move the instance out of the dying hierarchy first. The token must still lead to a live
    // guest that can be switched on.
    DestroyNow(taker->GetObject());
    token->AssetSceneObject()->SetActive(true);
    EXPECT_TRUE(token->GetAsset<PoolGuest>()->IsActiveAndEnabled());
}

TEST_F(PoolTest, TakingAndReturningAllocateNothing)
{
    // One round before counting lets anything that is set up on first use be allocated outside the
    // measurement.
    pool.Take()->Return();
    const uint64_t before = AllocationCount();
    for (int i = 0; i < 5; ++i)
        pool.Take()->Return();
    EXPECT_EQ(AllocationCount(), before);
}

TEST_F(PoolTest, AnExhaustedPoolSaysWhyOrGrows)
{
    const std::array taken{pool.Take(), pool.Take(), pool.Take()};
    EXPECT_THAT([&] { pool.Take(); },
                ThrowsMessage<std::exception>(HasSubstr("Coin exhausted all 3 instances. Build")));
    // Destroys a taken instance behind the pool's back. The next failing take then gives that as a
    // reason, and logs which instance it was and where it was taken.
    DestroyNow(taken[1]->AssetSceneObject());
    EXPECT_THAT([&] { pool.Take(); }, ThrowsMessage<std::exception>(HasSubstr("1 Assets are being destroyed")));
    ExpectErrors({"Instance 1 Taken At: Enable"});

    pool.SetAutoGrowMode(true);
    // With three instances made already, growing by one yields number 3 and lifts the target from
    // 3 to 4.
    EXPECT_EQ(pool.TryTake()->Instance(), 3);
    EXPECT_EQ(pool.TargetInstanceCount(), 4);
}

TEST_F(PoolTest, AShrinkWaitsForAReturnEvenWithTimeToSpare)
{
    const auto group = SpawnWith<ObjectPoolGroup>();
    const Ref<AssetPool> shrinking = group->AddAssetPool(PoolGuest::StaticType(), MakeTemplate("{}"), 3);
    group->UpdateInstanceCounts(YieldTimer::NeverYield()).Finish();
    // Two of the three are out, so a shrink to 1 can drop the free one at once but must then wait
    // for a return.
    const std::array taken{shrinking->Take(), shrinking->Take()};

    shrinking->SetTargetInstanceCount(1);
    // A timer that never yields does not let the routine spin: while it waits for a return it
    // still has to give up the frame, or this test would hang.
    const RoutineHandle job = group->StartRoutine(group->UpdateInstanceCounts(YieldTimer::NeverYield()));
    RunFrames(3);
    // The immediate update may not destroy instances in use either, so the count stays at 2, one
    // above the target.
    shrinking->UpdateInstanceCountImmediately();
    EXPECT_EQ(shrinking->ActualInstances(), 2);
    // This return brings the count down to the target: the instance is destroyed instead of being
    // queued, its token then reads as a null asset, and the job ends.
    taken[0]->Return();
    RunFrames(2);
    EXPECT_FALSE(job.IsRunning());
    EXPECT_EQ(taken[0]->Name(), "(Null Asset)");
    taken[1]->Return();
    EXPECT_EQ(shrinking->Take(), taken[1]);

    group->DestroyPools();
    // The instance was taken again just above, so its token outlives the pool. A late return must
    // neither fail nor leave an object under the group.
    taken[1]->Return();
    RunFrames();
    EXPECT_EQ(group->GetTransform().ChildCount(), 0);
}

TEST_F(PoolTest, GrowthIsSlicedAndReported)
{
    std::vector<float> progress;
    pool.SetTargetInstanceCount(7);
    Routine job = pool.UpdateInstanceCount(YieldTimer::Create(0.002f), [&](float done) { progress.push_back(done); });
    job.Step();
    // One step may make at most two of the four missing instances before the slice is spent.
    EXPECT_LE(pool.ActualInstances(), 5);
    job.Finish();
    // Progress is reported before each new instance: going from 3 to 7 makes four, hence 0/4, 1/4,
    // 2/4 and 3/4. A final 1 is not reported.
    EXPECT_THAT(progress, ElementsAre(0, 0.25f, 0.5f, 0.75f));
}

TEST_F(PoolTest, MaterialsAreHandedOutInTurnAndRewound)
{
    MaterialPool materials(2);
    const Ref<Material> first = materials.GetNextAndCopyFrom(*CreateAsset<Material>(Shader::Additive));
    const Ref<Material> second = materials.GetNext();
    EXPECT_EQ(first->GetShader(), Shader::Additive);
    // The pool has two materials and does not grow, so a third request gets null.
    EXPECT_FALSE(materials.GetNext());
    materials.SetSize(1);
    materials.ReturnAllMaterialsToPool();
    // The surplus material is gone once a frame has passed, and a Ref to a destroyed object tests
    // false.
    RunFrames();
    EXPECT_FALSE(second);
    EXPECT_EQ(materials.GetNext(), first);
}

struct ProviderTest : WorldTest {
    ProviderTest()
    {
        // Has to come first, because AddTheme registers its files with the global instance. The
        // pool groups follow last, when both themes are known.
        ResMan::SetInstance(std::make_unique<ResMan>());
        AddTheme("A", {"m.model", "only.1.model"});
        // Both themes list m.model, so B, the later name in the context, supplies it. The numbers
        // skip 3, which ends the run of variations: m, m.1 and m.2 belong together and m.4 is
        // never dealt.
        AddTheme("B", {"m.model", "m.1.model", "m.2.model", "m.4.model"});
        provider->CreatePoolGroupsForContext(context);
    }

    void AddTheme(const std::string& theme, const std::vector<std::string>& models)
    {
        ThemeData data;
        for (const std::string& model : models) {
            // The tag repeats the file name, so a taken instance tells which variation it was made
            // from. The document is stored without ".json", while the theme lists it with the
            // extension.
            AddDocument(theme + "/" + model, "tag: " + model);
            data.files.push_back(model + ".json");
        }
        ResMan::Instance()->LoadThemeFromData(theme, data);
    }

    void Update(UpdateType type) { provider->UpdatePoolInstanceCounts(type, YieldTimer::NeverYield()).Finish(); }

    const Context context{"A.B"};
    Ref<PooledAssetProvider> provider = SpawnWith<PooledAssetProvider>();
};

TEST_F(ProviderTest, VariationsShareAPoolAndAreDealtInRounds)
{
    Ref<AssetPool> pool;
    provider->StartRoutine(provider->AddAssetPool(context, "m.2.model.json", YieldTimer::Create(0.01f),
                                                  [&](Ref<AssetPool> made) { pool = made; }));
    // Starting the routine is not enough to build the pool; the callback delivers it in a later
    // frame.
    EXPECT_FALSE(pool);
    ASSERT_TRUE(RunUntil([&] { return bool(pool); }));
    EXPECT_EQ(provider->TryGetAssetPoolGroup("A")->GetUniquePoolsCount(), 0);
    // Asked for by its base path, the asset gives the pool that was built for m.2, and the takes
    // below reach it through m.1.
    EXPECT_EQ(provider->AddAssetPoolImmediately(context, "m.model.json"), pool);

    pool->SetTargetInstanceCount(60);
    Update(UpdateType::Add);
    std::map<std::string, int> dealt;
    std::string last;
    for (int i = 0; i < 60; ++i) {
        const std::string tag = provider->TakeAsset("m.1.model.json", context)->AssetSceneObject()->Tag();
        // Compares each tag with the one before it, so the same variation may not come twice
        // running, even where one round ends and the next begins. Sixty instances over three
        // variations make twenty of each.
        EXPECT_NE(std::exchange(last, tag), tag);
        ++dealt[tag];
    }
    EXPECT_THAT(dealt, ElementsAre(Pair("m.1.model", 20), Pair("m.2.model", 20), Pair("m.model", 20)));
}

// What a pool will draw from the shared random source is known before it is made, so that it can be made later.
TEST_F(ProviderTest, APoolsSharedDrawsAreKnownFromItsVariationsAndSize)
{
    const auto source = PooledAssetProvider::FindPoolSource(context, "m.1.model.json");
    ASSERT_TRUE(source);
    EXPECT_EQ(source->theme, "B");
    EXPECT_EQ(source->variations, 3);
    // The bare path is not listed in either theme; its single variation only.1 is enough for it to
    // be found.
    EXPECT_EQ(PooledAssetProvider::FindPoolSource(context, "only.model.json")->variations, 1);
    EXPECT_FALSE(PooledAssetProvider::FindPoolSource(context, "unlisted.model.json"));

    // For the three variations of m these sizes cover an empty pool, part of a round, one exact
    // round, rounds with one left over (4 = 3 + 1, 7 = 6 + 1) and many whole rounds.
    for (const int instances : {0, 1, 3, 4, 7, 60}) {
        for (const char* path : {"m.model.json", "only.model.json"}) {
            const Ref<PooledAssetProvider> fresh = SpawnWith<PooledAssetProvider>();
            // A copy of the shared source's state, against which the draws made while building the
            // pool are counted. Nothing else may draw in between.
            const RandomSource before = Random::Source();
            fresh->AddAssetPoolImmediately(context, path)->SetTargetInstanceCount(instances);
            fresh->UpdatePoolInstanceCounts(UpdateType::Add, YieldTimer::NeverYield()).Finish();
            EXPECT_EQ(Random::Source().DrawsSince(before),
                      TrackAssetFactory::SharedDraws(PooledAssetProvider::FindPoolSource(context, path)->variations,
                                                     instances))
                << path << ", " << instances << " instances";
        }
    }
}

TEST_F(ProviderTest, AFailedTakeSaysWhy)
{
    EXPECT_TRUE(provider->AddAssetPoolImmediately(context, "only.model.json"));
    EXPECT_FALSE(provider->AddAssetPoolImmediately(context, "unlisted.model.json"));
    AssetTokenPtr token;
    // True means that a pool exists for the path, not that an instance was to be had: no target
    // was set, so the token stays null.
    EXPECT_TRUE(provider->TryTakeAsset("only.model.json", context, token));
    EXPECT_EQ(token, nullptr);
    for (const char* path : {"only.model.json", "m.model.json", ""})
        EXPECT_EQ(provider->TakeAsset(path, context), nullptr);
    ExpectErrors({"Pool exhausted", "m.model.json to be built. context:A.B", "Expected non-null AssetPath"});
    // A context without a matching pool group throws, where the failures above log an error and
    // return null.
    EXPECT_THAT([&] { provider->TakeAsset("m", Context("C")); },
                ThrowsMessage<std::exception>(HasSubstr("ThemePoolGroups:A, B, ")));
}

TEST_F(ProviderTest, APoolNobodyWantsGoesWithItsAliases)
{
    provider->AddAssetPoolImmediately(context, "m.model.json")->SetTargetInstanceCount(2);
    provider->AddAssetPoolImmediately(context, "only.model.json");
    Update(UpdateType::Add);
    provider->LogAssetLoadTimes(true, 1);
    EXPECT_TRUE(Logged("LOAD Times:2\n  Loaded Themes:  A B\n 00 ") && Logged(" ...and 1 more assets"));

    provider->ResetAllTargetInstances();
    // An Add update leaves surplus instances alone, so the pool keeps both of them although its
    // target is now zero.
    Update(UpdateType::Add);
    const Ref<TrackAssetPoolGroup> group = provider->TryGetAssetPoolGroup("B");
    EXPECT_EQ(group->GetAssetPool("m.2.model.json")->ActualInstances(), 2);
    // The Destroy update removes the instances, the pool itself and the entries for its
    // variations, which leaves the group with nothing to enumerate.
    Update(UpdateType::Destroy);
    RunFrames();
    EXPECT_TRUE(group->GetAssetPoolEnumerator().empty());
    EXPECT_EQ(group->GetTransform().ChildCount(), 0);
}

TEST_F(ProviderTest, UnpooledInstancesShareACounterAndDieWhenReturned)
{
    UnpooledAssetProvider unpooled;
    // Uses up number 0000. The next instance is 0001 although it comes from another asset, because
    // the counter belongs to the provider.
    unpooled.TakeAsset("only.1.model.json", context);
    const AssetTokenPtr token = unpooled.TakeAsset("m.model.json", context);
    const Ref<SceneObject> object = token->AssetSceneObject();
    EXPECT_EQ(object->Name(), "m.model 0001");
    token->Return();
    RunFrames();
    EXPECT_FALSE(object);
}

TEST(RequirementTest, VariationsCountTowardsTheirBasePath)
{
    using namespace TrackSystemHelper;
    EXPECT_EQ(SetAssetPathVariation("a.b/Rock.model.json", 10), "a.b/Rock.10.model.json");
    EXPECT_EQ(SetAssetPathVariation("Rock.3.model.json", 7), "Rock.7.model.json");
    // Without an extension there is no place for a number, and the dot in the folder name must not
    // be taken for one.
    EXPECT_EQ(SetAssetPathVariation("a.b/Rock", 7), "a.b/Rock");
    EXPECT_EQ(RemoveAssetPathVariation(".1.json"), ".1.json");

    AssetRequirementDictionary needs;
    AssetRequirementDictionary other;
    // The variation m.3 counts as m.model, which makes three in all, and the empty path is
    // ignored.
    for (const char* path : {"m.model", "m.3.model", "", "m.model"})
        needs.Add(path);
    other.Add("m.model", 2);
    other.Add("b", 5);
    // Merging keeps the larger count and does not add: m.model stays at max(3, 2) = 3, and b,
    // missing here, comes in with 5.
    needs.MergeMaximumValues(other);
    EXPECT_THAT(needs.AssetCounts(), ElementsAre(Pair("m.model", 3), Pair("b", 5)));
}

}  // namespace
}  // namespace grumm

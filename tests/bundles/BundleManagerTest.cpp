/*
 * Runs the AssetBundleManager through loading, caching, failing, cancelling and unloading bundles
 * from a scripted server. The fixture packs the bundles and answers each request from replies or,
 * failing that, from the packed files. Request queues a load whose completion Note writes to
 * completed; Settle lets time pass and hands that list over. Publish replaces the manifest, so the
 * tests call it before Start.
 */
#include "bundles/PackedGame.h"
#include "engine/core/Strings.h"

namespace grumm {
namespace {

using testing::Contains;
using testing::Each;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;
using State = AssetBundleManager::LoadedState;

// The bundles a, b and c lie on a scripted server; "cart" ships with the game.
struct BundleManagerTest : PackedGame {
    BundleManagerTest()
    {
        for (const std::string name : {"a", "b", "c"}) {
            Write("Bundles/" + name + "/outfit.yaml", "children: {Hat" + name + ": {}}");
            Write("Bundles/" + name + "/Bundle.index.yaml", "local: false");
        }
        // Unlike a, b and c, cart gets no index with "local: false", which is why it stays in the
        // game.
        Write("Bundles/cart/trolley.yaml", "from: ./Parts/Body");
        Write("Bundles/cart/Parts/Body.yaml", "tag: Cart");
        // Shares the name trolley with the model above, so a lookup has to go by type as well as
        // by name.
        Write("Bundles/cart/Clips/trolley.yaml", "{type: AnimationClip, m_Length: 2}");
        Pack();
        host.SetServer("http://server");
        host.network.AnswerWith([this](const HttpRequest& request) {
            const std::string name = Replace(request.url, "http://server/1//", "");
            // The manifest is not noted, so that fetched lists bundles alone.
            if (name != QuillManifest::kFileName)
                fetched.push_back(name);
            // An entry in replies wins over the packed file. An entry holding nullopt leaves the
            // request unanswered until it times out, which differs from having no entry at all.
            return replies.contains(name) ? replies[name] : HttpReply{.body = Packed("AssetBundles/" + name)};
        });
    }

    // Starts from the packed manifest, so the bundle hashes in it stay right. "{a: [c]}" adds one
    // record with the BundleName a and the Dependencies [c].
    void Publish(std::string_view dependencies, std::string_view variants = "[]")
    {
        Json manifest = *Json::Parse(Packed("AssetBundles/QuillManifest.manifest"));
        // Naming the parsed value in the head of the loop keeps it alive for every pass.
        for (const Json lists = ParseYaml(dependencies); const auto& [name, list] : lists.AsObject())
            manifest["BundleDependencies"].Append(Json::Object({{"BundleName", name}, {"Dependencies", list}}));
        manifest["BundlesWithVariants"] = ParseYaml(variants);
        replies["QuillManifest.manifest"] = HttpReply{.body = manifest.Dump()};
    }

    // Each completion is noted as the bundle's name, with a "!" when it came without the bundle.
    AssetBundleLoaded Note()
    {
        return {this, [this](const AssetBundleLoadedArgs& args) {
                    completed.push_back(args.bundleName + (args.loadedBundle ? "" : "!"));
                }};
    }
    auto Request(const std::string& bundle, int queue = AssetBundleManager::kNextQueue)
    {
        return manager->LoadAssetAsync(bundle, "outfit", AssetType::Of<SceneObject>(), queue, Note());
    }
    std::vector<std::string> Settle()
    {
        // The time has to outlast the timeout of an unanswered request, or its completion would be
        // missing from the list. The exchange empties completed, so each call returns only what
        // has finished since the last one.
        RunSeconds(35);
        return std::exchange(completed, {});
    }
    std::vector<std::string> Cache() { return host.files.List(host.files.CacheFolder() + "/bundles"); }

    std::map<std::string, std::optional<HttpReply>> replies;
    std::vector<std::string> fetched;
    std::vector<std::string> completed;
};

TEST_F(BundleManagerTest, EarlyRequestsWaitForTheManifestAndKeepTheirOrder)
{
    Launch();
    // Launch does not wait for the manifest, so there is no operation to return yet, but the
    // request is kept. Names are lowered, and this one completes as "a".
    EXPECT_EQ(Request("A", 1), nullptr);
    Request("a", 1);
    // A barrier has neither name nor bundle, so Note writes a bare "!". It must complete after
    // both requests for a and before b, the order in which queue 1 was filled.
    manager->AddBarrier(1, Note());
    Request("b", 1);
    EXPECT_THAT(Settle(), ElementsAre("a", "a", "!", "b"));
    EXPECT_THAT(fetched, ElementsAre("a", "b"));
    // With five queues the valid indices are 0 to 4.
    EXPECT_THROW(Request("a", 5), std::out_of_range);
    ExpectErrors({"[AssetBundleManager] Invalid queue index 5 Queue size is 5"});
}

TEST_F(BundleManagerTest, AStepForABundleInMemoryIsNotTakenForTheOneBeforeIt)
{
    Start();
    Request("a");
    Settle();
    // a is already in memory, yet its request may not overtake the barrier queued before it.
    manager->AddBarrier(1, Note());
    Request("a", 1);
    EXPECT_THAT(Settle(), ElementsAre("!", "a"));

    // This load has no callback, so the single "b" expected below can only come from the later
    // request in queue 2. Unloading b as soon as it is in memory must not hold up the request for
    // a that stands behind it.
    manager->LoadAssetBundle("b", 1);
    Request("a", 1);
    ASSERT_TRUE(RunUntil([&] { return manager->GetLoadedState("b") == State::InMemory; }));
    manager->UnloadAssetBundle("b");
    Request("b", 2);
    EXPECT_THAT(Settle(), UnorderedElementsAre("a", "b"));
}

TEST_F(BundleManagerTest, APackagedBundleServesAssetsByNameAndTypeOffline)
{
    // Going offline before Start leaves only what ships with the game, for the manifest as well as
    // for cart.
    host.network.SetOnline(false);
    Start();
    // A packaged bundle counts as Cached although the cache folder stays empty, as checked below.
    EXPECT_EQ(manager->GetLoadedState("Cart"), State::Cached);
    const auto model = manager->LoadAssetAsync("cart", "trolley", AssetType::Of<SceneObject>());
    const auto clip = manager->LoadAssetAsync("cart", "trolley", AssetType::Of<Asset>());
    const auto all = manager->LoadAllAssetsAsync("cart", AssetType::Of<SceneObject>());
    Settle();
    manager->UnloadAssetBundle("cart");
    // Assets already loaded stay usable after their bundle has been unloaded.
    EXPECT_EQ(model->GetAsset<SceneObject>()->Tag(), "Cart");
    EXPECT_EQ(clip->GetAsset<Asset>()->GetType().Name(), "AnimationClip");
    // The two are trolley and Parts/Body; the clip is left out because it is no SceneObject.
    EXPECT_EQ(all->GetAssets<SceneObject>().size(), 2);
    EXPECT_THAT(Cache(), IsEmpty());
    EXPECT_FALSE(manager->LoadAssetSync("cart", "trolley", {}));
    ExpectErrors({"before calling LoadAssetSync. Bundle:cart Asset:trolley (Error:)"});
}

TEST_F(BundleManagerTest, ASceneIsHeldBackUntilItMayBeEntered)
{
    Start();
    const auto level = manager->LoadLevelAsync("a", "outfit", true);
    level->SetAllowSceneActivation(false);
    Settle();
    // Both must still be false: the operation stays open and none of the scene's objects appear,
    // however long the load has had.
    EXPECT_FALSE(level->IsDone() || World::Find("Hata"));
    level->SetAllowSceneActivation(true);
    RunFrames(2);
    EXPECT_TRUE(level->IsDone() && World::Find("Hata"));
}

TEST_F(BundleManagerTest, ABadManifestFallsBackToThePackagedOne)
{
    // This one is valid JSON with the expected keys, but has a number where the name of a variant
    // belongs. The other two bodies are no JSON at all and an object without the keys.
    const char* wholeNumber = R"({"BundlesWithVariants": [1], "BundleDependencies": [], "BundleHashes": []})";
    for (const char* body : {"<html>Please log in</html>", "{}", wholeNumber}) {
        replies["QuillManifest.manifest"] = HttpReply{.body = body};
        Start();
        ExpectErrors({"Could not parse QuillManifest "});
    }
    for (const auto& reply : {std::optional(HttpReply{}), std::optional(HttpReply{.status = 500}), {}}) {
        replies["QuillManifest.manifest"] = reply;
        Start();
        // An empty reply, a server error and no answer all lead to the packaged manifest, which
        // has a hash for each of a, b, c and cart.
        EXPECT_EQ(manager->AssetBundleManifestObject()->BundleHashes.size(), 4);
    }
}

TEST_F(BundleManagerTest, EveryFailedDownloadCompletesItsOperationsAndCachesNothing)
{
    const std::string sound = Packed("AssetBundles/a");
    std::string flipped = sound;
    // One changed bit leaves the length as it was, so the damage shows only in the content.
    flipped[45] ^= 1;
    const std::pair<std::optional<HttpReply>, const char*> failures[] = {
        {HttpReply{.status = 404}, "Failed downloading bundle a from http://server/1//a: 404"},
        {HttpReply{.status = 0, .error = "Transfer closed"}, "Transfer closed"},
        {std::nullopt, "Timeout"},
        {HttpReply{.body = sound.substr(0, sound.size() / 2)}, "a is not a valid asset bundle."},
        {HttpReply{.body = flipped}, "a is not a valid asset bundle."},
        {HttpReply{}, "a is not a valid asset bundle."},
    };
    Start();
    for (const auto& [reply, error] : failures) {
        replies["a"] = reply;
        // Two queues wait for the same download, with a barrier behind one of them. All three must
        // complete on failure, or queue 1 would stay blocked for the next round.
        Request("a", 1);
        Request("a", 2);
        manager->AddBarrier(1, Note());
        EXPECT_THAT(Settle(), UnorderedElementsAre("a!", "a!", "!"));
        EXPECT_THAT(manager->GetDownloadError("a"), HasSubstr(error));
        EXPECT_THAT(TakeErrors(), Each(HasSubstr(error)));
        EXPECT_THAT(Cache(), IsEmpty());
    }
    replies.erase("a");
    Request("a");
    EXPECT_THAT(Settle(), ElementsAre("a"));
    // Each round fetches a once, although two requests want it: six failures and the final success
    // make seven.
    EXPECT_EQ(fetched.size(), std::size(failures) + 1);
}

TEST_F(BundleManagerTest, UnsafeNamesAreNeverFetched)
{
    Start();
    // Each name would change the path or URL built from it, by parent steps, a leading slash, a
    // backslash, a query or fragment mark, a line break or dots written as %2e.
    for (const std::string name : {"../a", "x/../../a", "/a", "x\\a", "a?x", "a#x", "a\n", "%2e%2e/a"}) {
        Request(name);
        EXPECT_THAT(Settle(), ElementsAre(name + "!"));
        EXPECT_THAT(TakeErrors(), Each(HasSubstr("The name is not allowed")));
    }
    EXPECT_THAT(fetched, IsEmpty());
}

TEST_F(BundleManagerTest, TheCacheDropsDamagedAndOutdatedCopies)
{
    const auto loadAfterRestart = [&] {
        Start();
        Request("a");
        EXPECT_THAT(Settle(), ElementsAre("a"));
    };
    loadAfterRestart();
    // Two bytes are no whole archive, so the next start has to notice the damage and fetch a
    // again.
    host.files.Write(host.files.CacheFolder() + "/bundles/" + Cache().at(0), "PK");
    loadAfterRestart();
    EXPECT_TRUE(Logged("The cached copy of the bundle a is damaged"));
    Write("Bundles/a/outfit.yaml", "tag: New");
    Pack();
    loadAfterRestart();
    loadAfterRestart();
    // The first load, the damaged copy and the changed content cost one fetch each; the fourth
    // start finds a good copy. The single file left shows that the outdated copy was removed.
    EXPECT_EQ(fetched.size(), 3);
    EXPECT_EQ(Cache().size(), 1);
}

// A cached copy that holds another bundle is thrown away and fetched again; a reply that holds another is refused and
// never cached.
TEST_F(BundleManagerTest, ABundleThatDoesNotMatchItsHashIsFetchedAgainOrRefused)
{
    Start();
    Request("a");
    EXPECT_THAT(Settle(), ElementsAre("a"));
    const std::string cached = host.files.CacheFolder() + "/bundles/" + Cache().at(0);
    // b is a sound archive, so only the comparison with the hash of a can tell that it is the
    // wrong one.
    host.files.Write(cached, Packed("AssetBundles/b"));
    Start();
    Request("a");
    EXPECT_THAT(Settle(), ElementsAre("a"));
    EXPECT_TRUE(Logged("The cached copy of the bundle a holds other content, and is thrown away"));
    EXPECT_THAT(fetched, ElementsAre("a", "a"));
    EXPECT_EQ(host.files.Read(cached), Packed("AssetBundles/a"));

    replies["b"] = HttpReply{.body = Packed("AssetBundles/a")};
    Request("b");
    EXPECT_THAT(Settle(), ElementsAre("b!"));
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The bundle b does not match its hash")));
    EXPECT_EQ(Cache().size(), 1);
}

TEST_F(BundleManagerTest, ASharedDependencyStaysUntilItsLastUserGoes)
{
    Publish("{a: [c], b: [c]}");
    Start();
    for (const char* name : {"a", "b"}) {
        Request(name);
        // Settling inside the loop has a and its dependency c fully loaded before b asks for c as
        // well.
        Settle();
    }
    manager->UnloadAssetBundle("a");
    EXPECT_EQ(manager->GetLoadedState("a"), State::Cached);
    EXPECT_EQ(manager->GetLoadedState("c"), State::InMemory);
    manager->UnloadAssetBundle("b");
    EXPECT_EQ(manager->GetLoadedState("c"), State::Cached);
}

TEST_F(BundleManagerTest, ACycleEndsAndAFailedDependencyFailsItsUserUntilARetry)
{
    // a depends on b, on itself and on an empty name, while b leads back to a. Loading must
    // neither wait for itself nor trip over the empty entry.
    Publish("{a: [b, a, ''], b: [a]}");
    replies["b"] = HttpReply{.status = 500};
    Start();
    Request("a");
    EXPECT_THAT(Settle(), ElementsAre("a!"));
    EXPECT_THAT(manager->GetDownloadError("a"), HasSubstr("Failed downloading bundle b"));
    TakeErrors();
    replies.erase("b");
    // The earlier failure is not held against the bundle: once b can be fetched, a new request for
    // a succeeds.
    Request("a");
    EXPECT_THAT(Settle(), ElementsAre("a"));
}

TEST_F(BundleManagerTest, CancellingOneQueueStrandsNoOther)
{
    Publish("{b: [c]}");
    Start();
    Request("a", 2);
    Request("a", 3);
    Request("b", 4);
    RunFrames();
    EXPECT_GT(manager->GetLoadingProgress("a"), 0);
    // Queue 3 still wants a, so its transfer goes on and completes once, without a second fetch.
    // In the same way, cancelling c does not keep it from b, which depends on it.
    manager->CancelAllInQueue(2);
    manager->CancelAssetDownload("c");
    EXPECT_THAT(Settle(), UnorderedElementsAre("a", "b"));
    EXPECT_EQ(std::ranges::count(fetched, "a"), 1);
}

TEST_F(BundleManagerTest, ACallbackMayThrowUnloadOrCancel)
{
    Start();
    // The callback unloads its own bundle and empties its own queue, which removes the waiting
    // request for c. The request for b comes after the cancelling and so survives. The exception
    // is logged and stops neither b nor the request for a in queue 1.
    manager->LoadAssetBundle("a", 0, {this, [this](const AssetBundleLoadedArgs&) {
                                          manager->UnloadAssetBundle("a");
                                          manager->CancelAllInQueue(0);
                                          Request("b", 0);
                                          throw std::runtime_error("slip");
                                      }});
    Request("c", 0);
    Request("a", 1);
    manager->StartLoadingWatcher();
    EXPECT_THAT(Settle(), UnorderedElementsAre("a", "b"));
    EXPECT_EQ(manager->GetLoadingProgress(), 1);
    ExpectErrors({"calling _onComplete for bundle: a"});
}

TEST_F(BundleManagerTest, ANameIsMappedToItsBestVariant)
{
    // The empty name, the null and the plain "hat" are entries without a variant, and have to be
    // passed over.
    Publish("{}", "['', hat, null, hat.sd, hat.hd, boot.sd]");
    Start();
    // No variant is active and x is unknown, so the first one listed, hat.sd, is taken and the
    // choice is logged as ambiguous.
    EXPECT_EQ(manager->RemapVariantName("hat.x"), "hat.sd");
    EXPECT_TRUE(Logged("Ambiguous asset bundle variant"));
    manager->SetActiveVariants({"hd", "sd"});
    // The order of the active variants decides: hd comes before sd. A name that is itself a listed
    // variant is kept, as hat.sd shows next.
    EXPECT_EQ(manager->RemapVariantName("hat.x"), "hat.hd");
    EXPECT_EQ(manager->RemapVariantName("hat.sd"), "hat.sd");
    EXPECT_EQ(manager->RemapVariantName("boot"), "boot.sd");
    EXPECT_EQ(manager->RemapVariantName("cape"), "cape");
}

}  // namespace
}  // namespace grumm

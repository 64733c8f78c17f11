/*
 * Sets up one track piece, the services a view needs and pools that load templates on demand, so
 * that a single object can be watched as the hero passes. Describe makes the data, Place lays it
 * on the piece through a view, and HeroAt makes that view take assets from the pools or give them
 * back. Held and Shown then tell the outcome. Place has to come first, since there is no view
 * before it.
 */
#pragma once

#include "bundles/pools/AssetPool.h"
#include "bundles/pools/IThemedAssetProvider.h"
#include "engine/math/Near.h"
#include "engine/physics/Collider.h"
#include "support/GameTest.h"
#include "track/builder/views/ViewFactories.h"
#include "track/objects/TrackObjectData.h"

namespace grumm {

// Pools of the forest's and the core's real templates, which grow as they are asked.
class GrowingPools : public Tracked, public IThemedAssetProvider {
public:
    bool TryTakeAsset(std::string_view path, const Context& context, AssetTokenPtr& token) override
    {
        token = TakeAsset(path, context);
        return true;
    }

    AssetTokenPtr TakeAsset(std::string_view path, const Context&) override
    {
        // The part from the last dot on is cut off, so "Coin.json" loads "Coin" and both spellings
        // share a pool. A path without a dot is used whole.
        const std::string stem(path.substr(0, path.rfind('.')));
        if (!m_Pools.contains(stem)) {
            const Ref<SceneObject> loaded = Resources::Load<SceneObject>(stem);
            // The pool starts with no instances, so each one it has was made because a view asked.
            m_Pools[stem] = std::make_unique<AssetPool>(loaded, 0, SceneObject::Create("Pool")->GetTransform(), true);
        }
        return m_Pools[stem]->Take();
    }

    int Count(int (AssetPool::*what)() const) const
    {
        int count = 0;
        for (const auto& [path, pool] : m_Pools)
            count += (*pool.*what)();
        return count;
    }

private:
    std::map<std::string, std::unique_ptr<AssetPool>> m_Pools;
};

// One straight piece of 90 m at the origin, on which single objects are placed by hand.
class ViewTest : public GameTest {
protected:
    ViewTest()
    {
        m_Piece->BuildInstance();
        m_Services->themedAssetProvider = m_Pools;
    }

    // At 40 m on the centre line, unless the fields say otherwise.
    template <class Data>
    Ref<Data> Describe(std::string_view fields)
    {
        const Ref<Data> data = SpawnWith<Data>(fields);
        // Only an empty name and a distance of 0 are replaced, so a distance of 0 cannot be had
        // through the fields.
        data->splineName = data->splineName.empty() ? "Align" : data->splineName;
        data->layerSplineDist = data->layerSplineDist == 0 ? 40 : data->layerSplineDist;
        return data;
    }

    void Place(const Ref<TrackObjectData>& data, float offset = 0, float scale = 1)
    {
        // The first data decides the kind of view. Later calls take it off the track and apply it
        // again, so their data must suit that same kind.
        if (m_View)
            m_View->OnRemovalFromTrack();
        else
            m_View = TrackObjectTrackViewFactory::Instance().AddViewForData(*SceneObject::Create("View"), *data);
        m_View->OnAppliedToTrack({m_Piece, m_Services, nullptr, Context(), data, offset, kMaxFloat, scale});
    }

    void HeroAt(float distance) { m_View->UpdateAssetsInRange(distance, 120, 10); }
    int Held() const { return m_Pools.Count(&AssetPool::UsedInstances); }

    template <class T>
    std::vector<Ref<T>> Shown() const
    {
        return m_View->GetComponentsInChildren<T>();
    }

    template <class T>
    Vec3 PositionOf(size_t index = 0) const
    {
        // An index beyond what is shown throws from at(), which fails the test instead of reading
        // past the end.
        return Shown<T>().at(index)->GetTransform().Position();
    }

    void Hit(std::string_view message, size_t index = 0)
    {
        const Ref<Collider> collider = Shown<Collider>().at(index);
        // The collider is also passed as the other party of the contact, so no second object is
        // needed.
        collider->SendMessage(message, collider);
    }

    // Declared first and therefore destroyed last, the pools outlast the fixture's view and
    // services, which refer to them.
    GrowingPools m_Pools;
    Ref<TrackBase> m_Piece =
        Instantiate(Resources::Load<SceneObject>("Core/Track/Pieces/Straight"))->GetComponent<TrackBase>();
    TrackServiceProviderPtr m_Services = std::make_shared<TrackServiceProvider>();
    Ref<ITrackObjectTrackView> m_View;
};

}  // namespace grumm

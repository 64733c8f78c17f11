/*
 * Works on the child layers of its object in two ways: it shows one of them, reached by stepping
 * or searching, and it edits the data of them all in bulk. Stepping and searching meet in Show,
 * which wraps the place, stores index and name, and leaves that child alone active. The
 * conversions run through ConvertLayers, which hands over the children that have a TrackLayer and
 * adds up what the callback returns. They change the data in place, and some change it further
 * when run again.
 */
#include "track/objects/authoring/LayerDevelopmentHelper.h"

#include "track/objects/obstacles/SidePopperData.h"
#include "track/objects/pickups/JumpPathData.h"
#include "track/objects/pickups/PickupPath.h"
#include "track/objects/pickups/PlaceholderPickup.h"

namespace grumm {
namespace {

// Tried in this order. Neighbouring values lie 1.5 apart, so while keyValueRange is below 0.75 a
// key can be near one of them at most.
constexpr float kSnapValues[] = {0, 1.5f, 3, -1.5f, -3};
constexpr float kOuterLane = 3;

bool Holds(std::string_view text, std::string_view part)
{
    return text.find(part) != text.npos;
}

template <class Data>
std::vector<Ref<Data>> All(const TrackLayer& layer)
{
    // Inactive objects must be included, since ActivateItem switches off every layer but the
    // current one.
    return layer.GetComponentsInChildren<Data>(Inactive::Include);
}

// The number of objects for which `change` answers true.
template <class Data>
int Count(const TrackLayer& layer, auto change)
{
    // count_if calls `change` once for each object, so the callback can make the edit itself and
    // answer whether it did.
    return int(std::ranges::count_if(All<Data>(layer), [&](const Ref<Data>& data) { return change(*data); }));
}

bool Noted(bool hasChanged, const TrackLayer& layer)
{
    if (hasChanged)
        Log::Info("Layer: " + layer.Name(), &layer);
    return hasChanged;
}

void ReportFound(int count)
{
    Log::Info(fmt::format("[TrackBuilder] Found: {} Objects", count));
}

bool RemoveFirstHolding(std::vector<std::string>& paths, std::string_view part)
{
    const auto found = std::ranges::find_if(paths, [&](const std::string& path) { return Holds(path, part); });
    // An empty part would be found in the first path, so it is ruled out: with no removePickupPath
    // set, nothing is removed.
    if (part.empty() || found == paths.end())
        return false;
    paths.erase(found);
    return true;
}

void Lower(TrackObjectData& data)
{
    // Exactly 4.5 becomes 4 and exactly 0.5 becomes 0. Neither result matches again, so a second
    // run changes nothing. Both values are exact as floats, which makes the comparison reliable.
    if (data.splineOffsetPos.y == 4.5f || data.splineOffsetPos.y == 0.5f)
        data.splineOffsetPos.y -= 0.5f;
}

void MakeStalagmite(std::string& path)
{
    constexpr std::string_view kOld = "Stalactite";
    // Ends because the new word does not contain the old one.
    for (size_t at = path.find(kOld); at != path.npos; at = path.find(kOld))
        path.replace(at, kOld.size(), "Stalagmite");
}

void AddMast(const Ref<TrackObjectData>& coin, const TrackLayer& layer, int coinNumber)
{
    const float x = coin->splineOffsetPos.x;
    // The mast starts as a copy of the coin and keeps what is not overwritten below. The layer
    // needs at least one child to hang it under.
    const Ref<TrackObjectData> mast =
        Instantiate(coin, {x, 0, coin->layerSplineDist}, kNoRotation, layer.GetTransform().Child(0));
    // A coin at the centre goes by its number, which also counts the coins at the sides: number 1
    // gets the left mast, number 2 the right.
    const bool isLeft = x < 0 || (x == 0 && coinNumber % 2 == 1);
    mast->splineOffsetPos = {x, 0};
    mast->modelTemplatePath = isLeft ? "Objects/Coin Bag Mast L.model.json" : "Objects/Coin Bag Mast R.model.json";
}

}  // namespace

DESCRIBE(LayerDevelopmentHelper)
{
    FIELD(index);
    FIELD(currentName);
    FIELD(searchName);
    FIELD(searchObj);
    FIELD(searchCategoryInclude);
    FIELD(searchCount);
    FIELD(keyValueRange);
    FIELD(addPickupPath);
    FIELD(removePickupPath);
    METHOD(ActivateItem);
    METHOD(CycleNext);
    METHOD(CyclePrevious);
    METHOD(CycleNameNext);
    METHOD(CycleNamePrevious);
    METHOD(CycleObjNext);
    METHOD(CycleObjPrevious);
    METHOD(CycleCategoryNext);
    METHOD(CycleCategoryPrevious);
    METHOD(CleanCoinPaths);
    METHOD(AddPickPlaceholders);
    METHOD(RemovePickPlaceholders);
    METHOD(AddBagHolders);
    METHOD(ConvertOldLayerObjects);
    METHOD(RemoveSidepopperColliders);
}

void LayerDevelopmentHelper::ActivateItem()
{
    int place = 0;
    // An index outside the children leaves them all hidden.
    for (Transform& child : GetTransform().Children())
        child.GetObject().SetActive(place++ == index);
}

Ref<TrackLayer> LayerDevelopmentHelper::GetCurrent() const
{
    return index >= 0 && index < GetTransform().ChildCount() ? ChildAt(index).GetComponent<TrackLayer>() : nullptr;
}

Transform& LayerDevelopmentHelper::ChildAt(int place) const
{
    const int count = GetTransform().ChildCount();
    // In C++ the remainder keeps the sign of the dividend, so count is added before the second
    // one: of 5 children, place -1 gives 4 and place 5 gives 0. There must be at least one child,
    // or this divides by zero.
    return GetTransform().Child((place % count + count) % count);
}

void LayerDevelopmentHelper::Show(int place)
{
    if (GetTransform().ChildCount() == 0)
        return;
    const Transform& child = ChildAt(place);
    // Stores the wrapped place, so index stays within the children however far the caller stepped.
    index = child.SiblingIndex();
    currentName = child.Name();
    ActivateItem();
}

void LayerDevelopmentHelper::Search(int step, Matcher matches)
{
    searchCount = 0;
    lockIndex = false;
    // Show changes index in the middle of the loop, so the places are counted from this copy.
    const int start = index;
    // With 4 children and index 1, forwards visits 2, 3, 0 and at last 1 itself, while backwards
    // visits 0, 3 and 2. Without children there are no visits, so ChildAt is not called.
    const int visits = GetTransform().ChildCount() - (step < 0 ? 1 : 0);
    for (int visit = 1; visit <= visits; ++visit) {
        const Ref<TrackLayer> layer = ChildAt(start + visit * step).GetComponent<TrackLayer>();
        if (!layer || !(this->*matches)(*layer))
            continue;
        ++searchCount;
        // The exchange answers false for the first match alone. That one is shown, and the loop
        // goes on to count the others.
        if (!std::exchange(lockIndex, true))
            Show(start + visit * step);
    }
}

bool LayerDevelopmentHelper::MatchesName(const TrackLayer& layer) const
{
    // An empty text is found in every name, so an empty search is made to match nothing.
    return !searchName.empty() && Holds(layer.Name(), searchName);
}

bool LayerDevelopmentHelper::MatchesObject(const TrackLayer& layer) const
{
    return Count<Transform>(layer, [&](const Transform& object) { return Holds(object.Name(), searchObj); }) > 0;
}

bool LayerDevelopmentHelper::MatchesCategory(const TrackLayer& layer) const
{
    // The names are compared as text: the wanted one must occur as written within the layer's.
    return Holds(EnumName(layer.categoryFlags), EnumName(searchCategoryInclude));
}

int LayerDevelopmentHelper::ConvertLayers(const std::function<int(TrackLayer&)>& convert)
{
    // Set before the callbacks run, and so even when they find nothing to change.
    applyVisuals = true;
    int count = 0;
    for (Transform& child : GetTransform().Children()) {
        if (const Ref<TrackLayer> layer = child.GetComponent<TrackLayer>())
            count += convert(*layer);
    }
    return count;
}

int LayerDevelopmentHelper::SnapKeys(Curve& curve) const
{
    int snapped = 0;
    // The keys are edited in a copy, and the curve changes when SetKeys is called at the end.
    std::vector<Keyframe> keys = curve.Keys();
    for (Keyframe& key : keys) {
        for (float* tangent : {&key.inTangent, &key.outTangent})
            *tangent = std::isinf(*tangent) ? *tangent : -*tangent;
        // With a range of 0.2, a key at 1.4 moves to 1.5, while one at 2.5 is near none and keeps
        // its value.
        const auto near = std::ranges::find_if(
            kSnapValues, [&](float value) { return std::abs(key.value - value) <= keyValueRange; });
        const bool isNear = near != std::end(kSnapValues);
        key.value = isNear ? *near : key.value;
        snapped += isNear;
        Log::Info(Format("{0}{1}...{2}", isNear ? "" : "FOUND INCORRECT KEY VAlUE!!!!!!...", key.time, key.value));
    }
    curve.SetKeys(std::move(keys));
    return snapped;
}

void LayerDevelopmentHelper::CleanCoinPaths()
{
    int snapped = 0;
    ConvertLayers([&](TrackLayer& layer) {
        for (const Ref<PickupPathData>& row : All<PickupPathData>(layer)) {
            snapped += SnapKeys(row->splineOffsetCurveX);
            Lower(*row);
        }
        for (const Ref<JumpPathData>& jump : All<JumpPathData>(layer))
            Lower(*jump);
        // The number is of keys, not objects, and runs on from layer to layer, so each line gives
        // the total so far.
        Log::Info(fmt::format("Objects Found: {}", snapped));
        return 0;
    });
}

void LayerDevelopmentHelper::AddPickPlaceholders()
{
    ReportFound(ConvertLayers([&](TrackLayer& layer) {
        return Count<PlaceholderPickupData>(layer, [&](PlaceholderPickupData& slot) {
            // A slot with one model or none offers no choice and is left alone. The path is added
            // without a look for duplicates, so a second run adds it again.
            const bool hasChoice = slot.validPickupModels.size() > 1;
            if (hasChoice)
                slot.validPickupModels.push_back(addPickupPath);
            return Noted(hasChoice, layer);
        });
    }));
}

void LayerDevelopmentHelper::RemovePickPlaceholders()
{
    ReportFound(ConvertLayers([&](TrackLayer& layer) {
        const int fromSlots = Count<PlaceholderPickupData>(layer, [&](PlaceholderPickupData& slot) {
            // The size is tested first, so a slot keeps its last model: of two, one may go, and
            // then the test stops any further removal. The jumps below have no such limit.
            return Noted(slot.validPickupModels.size() > 1 &&
                             RemoveFirstHolding(slot.validPickupModels, removePickupPath),
                         layer);
        });
        return fromSlots + Count<JumpPathData>(layer, [&](JumpPathData& jump) {
                   return Noted(RemoveFirstHolding(jump.placeholderPickups, removePickupPath), layer);
               });
    }));
}

void LayerDevelopmentHelper::AddBagHolders()
{
    int coins = 0;
    ConvertLayers([&](TrackLayer& layer) {
        // With the layer at the origin, x and layerSplineDist can serve AddMast directly as a
        // position.
        layer.GetTransform().SetPosition(kZero);
        // The list is complete before the first change, so masts added in the loop are not
        // visited. An entry may have been destroyed by the time it is reached, hence the null
        // checks.
        for (const Ref<TrackObjectData>& object : All<TrackObjectData>(layer)) {
            if (object && Holds(object->modelTemplatePath, "Coin Bag Mast"))
                DestroyNow(object->GetObject());
            else if (object && Holds(object->modelTemplatePath, "Coins_Large"))
                AddMast(object, layer, ++coins);
        }
        return 0;
    });
}

void LayerDevelopmentHelper::ConvertOldLayerObjects()
{
    ReportFound(ConvertLayers([](TrackLayer& layer) {
        int converted = 0;
        for (const Ref<SidePopperData>& popper : All<SidePopperData>(layer)) {
            for (ModelCollisionPaths& carriage : popper->carriages) {
                // Both paths are converted on the strength of the model's alone.
                if (!Holds(carriage.model, "Stalactite.model"))
                    continue;
                MakeStalagmite(carriage.model);
                MakeStalagmite(carriage.collision);
                ++converted;
            }
        }
        // These paths are converted too but do not enter the count, which is of carriages.
        for (const Ref<TrackObjectData>& object : All<TrackObjectData>(layer))
            MakeStalagmite(object->modelTemplatePath);
        return converted;
    }));
}

void LayerDevelopmentHelper::RemoveSidepopperColliders()
{
    ReportFound(ConvertLayers([](TrackLayer& layer) {
        return Count<SidePopperData>(layer, [](SidePopperData& popper) {
            // The tests stand before the exchange because && stops at the first false: a collision
            // path is cleared only for a lone carriage more than 3 to the side. One that was
            // already empty is not counted.
            return std::abs(popper.splineOffsetPos.x) > kOuterLane && popper.carriages.size() == 1 &&
                   !std::exchange(popper.carriages.front().collision, {}).empty();
        });
    }));
}

}  // namespace grumm

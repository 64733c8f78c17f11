/*
 * Turns a description in short keys into an object with the component of its kind. The description
 * becomes an Expansion, from which short keys are taken and into which the component's fields are
 * put; whatever nobody takes goes into the component as it stands. Place, extent and templates are
 * worked out for every kind first, as the kind's own function from the table then checks the
 * fields that they leave. A field written out in full in the description is kept over one worked
 * out from short keys.
 */
#include "pack/track/LayerObject.h"

#include "pack/track/Build.h"

namespace pack {
namespace {

using namespace build;

constexpr float kUsualReach = 2;
constexpr size_t kMostCarriages = 20;
constexpr int kMostCoins = 127;
// A jump's coins are laid along the hero's arc, whose top it marks: the arc reaches this far before and after it.
constexpr float kJumpReach = 14;
// Layers by the game's names, which the checks write as numbers.
constexpr const char* kTriggerLayer = "Triggers";
constexpr const char* kRespawnLayer = "RespawnZones";

Node PathOf(const Node& stem, const char* ending)
{
    // It keeps the place of the name, to which the packer's later checks point.
    return stem ? Node::Scalar(stem.Text() + ending, true, stem.Where()) : Node();
}

Node ModelPath(const Node& stem)
{
    return PathOf(stem, ".model.json");
}

Node ModelPaths(const Node& stems)
{
    // Stays a list even when there are no names, so the field is still set.
    Node paths = List();
    for (const Node& stem : stems.Items())
        Add(paths, ModelPath(stem));
    return paths;
}

// Takes the short keys out of a description one by one, and puts the fields that they stand for in their place.
struct Expansion {
    // A null value sets nothing, so callers can pass on an optional key without testing it, and a
    // field that is already there stays.
    void Set(const char* field, Value value)
    {
        if (value.m_Node && !m_Fields.Find(field))
            Put(m_Fields, field, std::move(value));
    }

    // Taking removes the key, which must not be left behind, as all the remaining fields go into
    // the component.
    Node Take(const char* key) { return m_Fields.Take(key); }

    Node Require(const char* key)
    {
        m_Fields.Required(key);
        return Take(key);
    }

    void TakeTemplates(const char* modelField, const char* collisionField)
    {
        // "object: Crate" stands for Crate.model.json and Crate.collision.json; with "model: Box"
        // beside it, only the model changes. All three keys are taken before a field is set,
        // because a popper's carriage has fields named "model" and "collision" themselves, and Set
        // would leave the bare names in them.
        const Node both = Take("object");
        const Node model = Take("model");
        const Node collision = Take("collision");
        Set(modelField, ModelPath(model ? model : both));
        Set(collisionField, PathOf(collision ? collision : both, ".collision.json"));
    }

    // Looks for the field and not the short key, so it has to come after the step that sets the
    // field; either way of writing it will do.
    void Expect(const char* field, const char* what) const
    {
        if (!m_Fields.Find(field))
            m_Fields.Fail(fmt::format("this object needs {}", what));
    }

    Node m_Fields;
    Place m_Place;         // of the chart's line or the entry of `objects` that places it
    float m_Distance = 0;  // metres from the start of the piece to the object
    float m_Room = 0;      // and from the object to the end
};

void TakeExtent(Expansion& object)
{
    const Node given = object.Take("extent");
    const Node extent = given ? given : List({-kUsualReach, kUsualReach});
    // The range is stretched to take in the object's own position: an extent of 1 to 5 becomes 0
    // to 5.
    object.Set("poolingRangeMin", std::min(extent.Items(2, 2)[0].Float(), 0.f));
    object.Set("poolingRangeMax", std::max(extent.Items(2, 2)[1].Float(), 0.f));
}

void ExpandProp(Expansion& object)
{
    // A collision alone is enough, for a prop that is not seen.
    if (!object.m_Fields.Find("collisionTemplatePath"))
        object.Expect("modelTemplatePath", "an object, a model or a collision");
}

void ExpandBreakable(Expansion& object)
{
    object.Expect("modelTemplatePath", "a model");
    object.Expect("collisionTemplatePath", "a collision");
}

void ExpandCoins(Expansion& object)
{
    object.Expect("modelTemplatePath", "a model");
    const float length = object.Require("length").Float();
    // A row starts at the object's distance and runs forward, so only the room after it counts.
    if (length > object.m_Room)
        object.m_Fields.Fail("this row runs over the end of the piece");
    // A row has one pick-up more than it has gaps: 126 m at a spacing of 1 makes 127 and passes,
    // 127 m would make 128 and is refused. The spacing is only read here and stays among the
    // fields.
    if (length / object.m_Fields.Required("spacing").Positive() >= kMostCoins)
        object.m_Fields.Fail(fmt::format("a row holds at most {} pick-ups", kMostCoins));
    object.Set("zoneLength", length);
}

void CheckJumpRoom(const Expansion& object)
{
    object.Expect("modelTemplatePath", "a model");
    // The arc reaches equally far to both sides, so the nearer end decides: at 50 m on a piece of
    // 60 m the room is 10, short of the 14 needed.
    const float room = std::min(object.m_Distance, object.m_Room);
    if (room < kJumpReach)
        throw SourceError(object.m_Place.m_File ? object.m_Place : object.m_Fields.Where(),
                          fmt::format("this jump's top lies {} m from the {} of the piece, but its coins need {} m "
                                      "on either side: move it at least {} m from both ends",
                                      room, object.m_Distance < object.m_Room ? "start" : "end", kJumpReach,
                                      kJumpReach));
}

void ExpandJump(Expansion& object)
{
    if (const Node& spacing = object.m_Fields["itemSpacing"])
        spacing.Positive();  // the coins along the jump are laid this far apart
    // A boost jump is held to neither the room nor the model that CheckJumpRoom asks for.
    if (object.Take("boost").BoolOr(false))
        object.Set("_jumpType", "BoostJump");
    else
        CheckJumpRoom(object);
    object.Set("placeholderPickups", ModelPaths(object.Take("candidates")));
    object.Set("fallbackPlaceholderPickup", ModelPath(object.Take("fallback")));
}

void ExpandPlaceholder(Expansion& object)
{
    object.Set("validPickupModels", ModelPaths(object.Require("candidates")));
    object.Set("fallbackPickupModel", ModelPath(object.Take("fallback")));
}

Node TakeCarriages(Expansion& object, const char* modelField, const char* collisionField)
{
    const Node given = object.Require("carriages");
    Node carriages = List();
    for (const Node& item : given.Items(1, kMostCarriages)) {
        // A bare name stands for a map with that name as its "object". Each carriage is an
        // Expansion of its own, with no place or distance, so only steps that work on the fields
        // may be used on it.
        Expansion carriage{item.IsMap() ? item : Map({{"object", item}})};
        carriage.TakeTemplates(modelField, collisionField);
        carriage.Expect(modelField, "a model for each carriage");
        carriage.Set("pickupModel", ModelPath(carriage.Take("pickup")));
        Add(carriages, carriage.m_Fields);
    }
    return carriages;
}

void ExpandPopper(Expansion& object)
{
    object.Set("carriages", TakeCarriages(object, "model", "collision"));
}

void CheckSpeed(const Expansion& object)
{
    const Node& speed = object.m_Fields["speedFactor"];
    // An absent factor passes.
    if (speed && (speed.Float() == 0 || speed.Float() == 1))
        speed.Fail("at a speed factor of 0 or 1 it never meets the hero");
}

void ExpandWalker(Expansion& object)
{
    object.Expect("modelTemplatePath", "a model");
    CheckSpeed(object);
}

void ExpandTrain(Expansion& object)
{
    object.Set("carriageData", TakeCarriages(object, "carriageModel", "carriageCollision"));
    CheckSpeed(object);
}

void ExpandTrigger(Expansion& object)
{
    // The name may be left out; the null then sets no field.
    object.Set("triggerName", object.Take("name"));
    object.Set("layer", kTriggerLayer);
}

void ExpandRespawn(Expansion& object)
{
    object.Set("layer", kRespawnLayer);
    object.Set("tag", "Respawn");
    object.Set("triggerName", "Respawn");
}

// The name is what "kind" says in the source and also begins the name of the finished object; the
// class is the component's key in the template.
struct Kind {
    std::string_view m_Name;
    const char* m_Class;
    void (*m_Expand)(Expansion&);
};

constexpr Kind kKinds[] = {
    {"Prop", "TrackObjectData", ExpandProp},
    {"Breakable", "BreakableObjectData", ExpandBreakable},
    {"Coins", "PickupPathData", ExpandCoins},
    {"Jump", "JumpPathData", ExpandJump},
    {"Placeholder", "PlaceholderPickupData", ExpandPlaceholder},
    {"Popper", "SidePopperData", ExpandPopper},
    {"Walker", "LaneWalkerData", ExpandWalker},
    {"Train", "TrainData", ExpandTrain},
    {"Trigger", "TriggerObjectData", ExpandTrigger},
    {"Respawn", "RespawnTriggerData", ExpandRespawn},
};

void TakePlace(Expansion& object, const Spot& spot, float distance)
{
    const Node turn = object.Take("turn");
    // The description's x is added to that of the spot, so on a chart it shifts the object from
    // its lane.
    const float x = spot.m_X + object.Take("x").FloatOr(0);
    object.Set("activeConfigs", spot.m_Configs);
    object.Set("splineName", Reference::kAlignment);
    object.Set("layerSplineDist", distance);
    object.Set("splineOffsetPos", List({x, object.Take("y").FloatOr(0)}));
    // A single number is a turn about the second axis: 90 becomes 0, 90, 0. A list goes in as it
    // is, and without a turn nothing is set.
    object.Set("splineOffsetRot", turn.IsScalar() ? List({0, turn.Float(), 0}) : turn);
    object.Set("contiguousGroup", object.Take("group"));
}

}  // namespace

bool IsRow(const Node& description)
{
    // Looks at "kind", so it must be asked of a description from which that has not been taken
    // yet.
    return description["kind"].TextOr("") == "Coins";
}

LayerObject BuildLayerObject(const Node& description, const Spot& spot, const Reference& reference)
{
    Expansion object{description};
    const Kind& kind = Choose(kKinds, object.Take("kind").TextOr("Prop"), description);
    // "z" moves the object along the piece from its spot, and the sum is what has to lie on the
    // piece, both ends included: 57 with a z of 5 is refused on 60 m.
    const float distance = spot.m_Distance + object.Take("z").FloatOr(0);
    if (distance < 0 || distance > reference.m_Length)
        description.Fail(fmt::format("at {} m this object lies off a piece of {} m", distance, reference.m_Length));
    // Set before the kind's function runs, since rows and jumps measure their room by these.
    object.m_Place = spot.m_Place;
    object.m_Distance = distance;
    object.m_Room = reference.m_Length - distance;

    TakePlace(object, spot, distance);
    TakeExtent(object);
    object.TakeTemplates("modelTemplatePath", "collisionTemplatePath");
    kind.m_Expand(object);

    Node child = Object(kind.m_Class, object.m_Fields);
    // The distance is given twice, here as the object's position and in the component as
    // layerSplineDist, and both must agree.
    Put(child, "position", List({0, 0, distance}));
    return {std::string(kind.m_Name), child};
}

}  // namespace pack

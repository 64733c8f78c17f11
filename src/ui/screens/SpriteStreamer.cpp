/*
 * Builds small picture sprites and flies them from one point to another, for each stream type
 * whose name was asked for. OnCreated first gives the stream types the transform, layer and depth
 * of the streamer's own object, which CreateSprite relies on. Create then makes the sprites
 * inactive, and a Launch routine for each one activates it after its share of the delay.
 */
#include "ui/screens/SpriteStreamer.h"

#include "engine/math/Random.h"
#include "kits/widgets/core/Panel.h"
#include "kits/widgets/display/Sprite.h"
#include "kits/widgets/tween/Tweens.h"
#include "ui/screens/UI.h"

namespace grumm {

namespace {

// Turns the up vector about the forward axis by a whole number of degrees, so the offset stays in
// the plane of the interface. The length is drawn evenly from zero to range, which makes starts
// crowd towards the origin.
Vec3 RandomOffset(float range)
{
    const float distance = Random::Range(0.0f, range);
    return AngleAxis(static_cast<float>(Random::Range(0, 360)), kForward) * kUp * distance;
}

}  // namespace

DESCRIBE(SpriteStreamer::StreamType)
{
    FIELD(name);
    FIELD(Sprites);
    FIELD(Curve);
    FIELD(Speed);
    FIELD(DelaySpacing);
    FIELD(OriginOffsetRange);
    FIELD(Size);
}

Ref<Sprite> SpriteStreamer::StreamType::CreateSprite(int index, Vec3 origin, Vec3 destination,
                                                     Callback<> onArrival) const
{
    // The list must hold at least one name, since at() throws on an empty one.
    const std::string& picture = Sprites.at(Random::Range(0, static_cast<int>(Sprites.size())));
    const Ref<SceneObject> object = SceneObject::Create(picture, ParentTransform);
    object->SetActive(false);
    object->SetLayer(Layer);

    const Ref<Sprite> sprite = object->AddComponent<Sprite>();
    sprite->SetDepth(BaseDepth + index);
    sprite->SetSize(static_cast<int>(Size.x), static_cast<int>(Size.y));
    UI::Instance()->SetSprite(sprite, picture);

    const Vec3 start = origin + RandomOffset(OriginOffsetRange);
    object->GetTransform().SetLocalPosition(start);
    const Ref<TweenPosition> flight = object->AddComponent<TweenPosition>();
    flight->SetFrom(start);
    flight->SetTo(destination);
    // Speed must be above zero. A flight of 600 units at a Speed of 300 lasts 2.
    flight->SetDuration(glm::distance(start, destination) / Speed);
    flight->SetCurve(Curve);
    // Added ahead of the handler that destroys the object.
    flight->OnFinished().Add(std::move(onArrival));
    flight->OnFinished().Add(object.Get(), [object] { Destroy(object); });
    return sprite;
}

DESCRIBE(SpriteStreamer)
{
    FIELD(m_StreamTypes);
}

void SpriteStreamer::OnCreated()
{
    Super::OnCreated();
    // These three are not among the described fields, so they are filled in here, before the first
    // Create.
    for (StreamType& stream : m_StreamTypes) {
        stream.ParentTransform = GetTransform();
        stream.Layer = GetObject().Layer();
        stream.BaseDepth = GetComponent<Panel>()->Depth();
    }
}

void SpriteStreamer::Create(std::string_view type, Vec3 origin, Vec3 destination, int count,
                            const Callback<>& onArrival)
{
    for (const StreamType& stream : m_StreamTypes) {
        if (stream.name != type)
            continue;
        // The sprites are all made at once and only their departures are spread: with a
        // DelaySpacing of 0.1 and a count of 3 the delays are 0, 0.1 and 0.2.
        for (int i = 0; i < count; ++i)
            StartRoutine(Launch(stream.CreateSprite(i, origin, destination, onArrival), stream.DelaySpacing * i));
    }
}

// The wait is not left to the tween, which would show the sprite at its start meanwhile.
Routine SpriteStreamer::Launch(Ref<Sprite> sprite, float delay)
{
    // A sprite with no delay still waits this one frame.
    co_yield Wait::Frame();
    if (delay > 0)
        co_yield Wait::RealSeconds(delay);
    sprite->GetObject().SetActive(true);
}

}  // namespace grumm

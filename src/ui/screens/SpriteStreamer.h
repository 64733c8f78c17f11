#pragma once

#include "Prelude.h"
#include "base/SingletonComponent.h"
#include "ui/framework/WidgetTypes.h"

namespace grumm {

// Flies streams of small sprites across the interface, one after another and on real time. It stands on a panel that
// is always shown.
class SpriteStreamer : public SingletonComponent<SpriteStreamer> {
    TYPE(SpriteStreamer, SingletonComponent<SpriteStreamer>);

public:
    struct StreamType {
        RECORD(StreamType);

        // A sprite whose object is still inactive. Once that is activated it flies, calls back and destroys itself.
        Ref<Sprite> CreateSprite(int index, Vec3 origin, Vec3 destination, Callback<> onArrival) const;

        std::string name;
        std::vector<std::string> Sprites;  // each shows one of these, at random
        engine::Curve Curve;
        float Speed = 0;              // units a second
        float DelaySpacing = 0;       // seconds from one departure to the next
        float OriginOffsetRange = 0;  // how far from the origin a sprite may start
        Vec2 Size{0};

        // These are the streamer's own.
        Ref<Transform> ParentTransform;
        int Layer = 0;
        int BaseDepth = 0;
    };

    // Sends `count` sprites of every stream type of that name, between two points of the streamer's own space.
    void Create(std::string_view type, Vec3 origin, Vec3 destination, int count, const Callback<>& onArrival = {});

private:
    void OnCreated() override;
    Routine Launch(Ref<Sprite> sprite, float delay);

    std::vector<StreamType> m_StreamTypes;
};

}  // namespace grumm

#pragma once

#include "engine/animation/AnimationClip.h"

namespace engine {

// The transforms that one player moves, and the blending of clips onto them. A bone's rest pose is the one that it has
// when a clip first names it. What was keyed and no longer is goes back to rest, so a clip need key only what it moves.
class Rig {
public:
    // The bone of each of a clip's tracks; -1 where the hierarchy has none.
    using Binding = std::vector<int>;

    Binding Bind(const AnimationClip& clip, Transform& root);
    // Adds a clip's pose to the blend. Where the weights come to less than 1, the rest pose makes up the difference.
    void Add(const AnimationClip& clip, const Binding& binding, float time, float weight);
    // Poses the bones, and begins a new blend.
    void Apply();

private:
    template <class T>
    struct Channel {
        T rest;
        T sum = rest * 0.0f;
        float weight = 0;
        bool wasKeyed = false;

        void Add(T value, float share);
        // Nothing when no clip has a say in it.
        std::optional<T> Take();
    };

    struct Bone {
        Ref<Transform> transform;
        Channel<Vec3> position;
        Channel<Quat> rotation;
        Channel<Vec3> scale;

        void Add(const PoseCurves& curves, bool isRelative, float time, float weight);
        void Apply();
    };

    int IndexOf(Transform& transform);

    std::vector<Bone> m_Bones;
};

}  // namespace engine

#pragma once

#include "Prelude.h"

namespace grumm {

// Which eyes and which mouth a face shows. Animations choose them by the scale of a bone, z for the eyes and y for the
// mouth, where 0.1 is the first picture and 0.2 the second. A choice counts once the scale has come to rest, so that a
// cross-fade does not flick through the pictures between. The first eyes are closed, and a blink holds other ones back.
class CharacterFace {
public:
    struct Timing {
        float blinkMin = 0;
        float blinkMax = 0;
        float openMin = 0;
        float openMax = 0;
    };

    CharacterFace() = default;
    CharacterFace(int eyeCount, int mouthCount, Timing timing);

    int EyeIndex() const { return m_Eyes.current; }
    int MouthIndex() const { return m_Mouth.current; }

    // Answers whether the picture has changed.
    bool Update(Vec3 boneScale, float elapsed);
    void Change(Vec3 boneScale);
    // Open eyes and the first mouth.
    void Reset();

private:
    static constexpr int kNone = -1;

    struct Feature {
        void Choose(float scale) { pending = Clamp(RoundToInt(scale * 10) - 1, 0, count - 1); }
        bool Follow(float oldScale, float scale, bool isHeld);

        int count = 0;
        int current = 0;
        int pending = kNone;
        int old = kNone;  // the last one that was chosen
    };

    bool UpdateBlink(float elapsed);

    Feature m_Eyes;
    Feature m_Mouth;
    Timing m_Timing;
    bool m_Blink = false;
    float m_BlinkTimer = 0;
    Vec3 m_OldFaceBoneScale{10};
};

}  // namespace grumm

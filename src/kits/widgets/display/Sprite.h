#pragma once

#include "kits/widgets/display/Atlas.h"
#include "kits/widgets/display/Graphic.h"

namespace kits {

// Shows a picture of an atlas, sliced when that has borders. A name that the atlas lacks shows nothing.
class Sprite : public Graphic {
    TYPE(Sprite, Graphic);

public:
    // The default atlas, until it is given one.
    const Ref<Atlas>& GetAtlas() const;
    void SetAtlas(const Ref<Atlas>& atlas) { Change(m_Atlas, atlas); }
    const std::string& SpriteName() const { return m_Sprite; }
    void SetSpriteName(std::string_view name) { Change(m_Sprite, name); }
    // Whether it names a picture that its atlas does not hold.
    bool IsMissing() const { return !m_Sprite.empty() && !GetSource(); }

private:
    std::optional<Source> GetSource() const override;

    mutable Ref<Atlas> m_Atlas;
    std::string m_Sprite;
};

}  // namespace kits

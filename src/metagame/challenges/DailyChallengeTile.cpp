/*
 * Init sets the labels, colour, tick, scale and sparkle of a tile on each call, so the same tile
 * can be given another day's values later.
 */
#include "metagame/challenges/DailyChallengeTile.h"

#include "kits/widgets/display/Label.h"
#include "kits/widgets/display/Sprite.h"
#include "ui/widgets/RazzleDazzle.h"

namespace grumm {

DESCRIBE(DailyChallengeTile)
{
    FIELD(m_DayLabel);
    FIELD(m_DayLabelWhite);
    FIELD(m_QuantityLabel);
    FIELD(m_BackgroundSprite);
    FIELD(m_Tick);
    FIELD(m_Sparkle);
}

void DailyChallengeTile::Init(std::string_view day, bool focus, int quantity, Color colour, bool ticked, bool sparkles)
{
    const Ref<Label>& shown = focus ? m_DayLabel : m_DayLabelWhite;
    (focus ? m_DayLabelWhite : m_DayLabel)->GetObject().SetActive(false);
    shown->GetObject().SetActive(true);
    shown->SetText(day);
    m_QuantityLabel->SetText(std::to_string(quantity));
    m_BackgroundSprite->SetColor(colour);
    m_Tick->SetActive(ticked);
    GetTransform().SetLocalScale(Vec3(focus ? 1.25f : 1.0f));
    // Inactive children are searched too, as a sparkle may start switched off. A tile without one
    // goes on without it.
    if (!m_Sparkle)
        m_Sparkle = GetComponentInChildren<RazzleDazzle>(Inactive::Include);
    if (m_Sparkle) {
        m_Sparkle->ResetRazzleDazzle();
        m_Sparkle->SetActive(sparkles);
    }
}

}  // namespace grumm

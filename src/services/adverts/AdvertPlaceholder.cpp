/*
 * Runs a timed card whose stored callback doubles as its state: while m_OnClosed is set, the card
 * is pending or open. ShowCard sets the callback and the time, OnFrame counts down, and
 * ClosePressed clears the callback and reports whether the time ran out.
 */
#include "services/adverts/AdvertPlaceholder.h"

#include "kits/widgets/controls/Button.h"
#include "kits/widgets/display/Label.h"
#include "services/localisation/LocalisationManager.h"

namespace grumm {

DESCRIBE(AdvertPlaceholder)
{
    FIELD(m_Seconds);
    FIELD(m_Countdown);
    FIELD(m_Kind);
    FIELD(m_Onward);
    METHOD(ClosePressed);
    METHOD(ShowDeferred);
}

void AdvertPlaceholder::ShowCard(IAdMediation::Placement placement, Closed onClosed)
{
    m_OnClosed = std::move(onClosed);
    m_IsRewarded = placement == IAdMediation::Placement::Rewarded;
    m_Remaining = m_Seconds;
    m_Kind->SetText(Localise(m_IsRewarded ? "AdvertCard_Video" : "AdvertCard_Break"));
    ShowRemaining();
    // Like an advert, it comes over whatever the screen that asked for it goes on to show.
    Invoke("ShowDeferred", 0);
}

void AdvertPlaceholder::ShowDeferred()
{
    // The card may have been closed before this deferred call, and then it must not open.
    if (m_OnClosed)
        ShowMenu();
}

void AdvertPlaceholder::OnFrame()
{
    if (!m_OnClosed || m_Remaining <= 0)
        return;
    // Unscaled time keeps the countdown independent of the game's time scale. The frame that
    // crosses zero still refreshes the texts; later frames return above.
    m_Remaining -= Time::UnscaledDelta();
    ShowRemaining();
}

void AdvertPlaceholder::ShowRemaining()
{
    const bool over = m_Remaining <= 0;
    // Rounding up means 4.2 seconds left reads 5 and 0.3 reads 1, so the countdown never shows 0.
    const std::string text =
        over ? Localise(m_IsRewarded ? "AdvertCard_Done" : "AdvertCard_Over")
             : Localise(m_IsRewarded ? "AdvertCard_Countdown" : "AdvertCard_Wait", int(std::ceil(m_Remaining)));
    m_Countdown->SetText(text);
    // Without the button, the countdown label stays visible and carries the closing text itself.
    if (!m_Onward)
        return;
    m_Countdown->GetObject().SetActive(!over);
    m_Onward->GetObject().SetActive(over);
    if (const Ref<Label> caption = m_Onward->GetComponentInChildren<Label>(Inactive::Include))
        caption->SetText(text);
}

void AdvertPlaceholder::ClosePressed()
{
    // Taken out first, so a second press finds nothing to call and the callback may show a new
    // card.
    const Closed closed = std::exchange(m_OnClosed, nullptr);
    if (IsScreenActive())
        HideMenu();
    if (closed)
        closed(m_Remaining <= 0);
}

}  // namespace grumm

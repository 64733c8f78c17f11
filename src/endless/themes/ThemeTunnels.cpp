/*
 * Tells listeners which tunnel was entered, and puts entrance models in place of placeholders. The
 * events and the entrance source are shared by all instances.
 */
#include "endless/themes/ThemeTunnels.h"

namespace grumm {

namespace {

Static<Event<int>> s_OnThemeSelected;
Static<Event<>> s_OnBossSelected;
Static<ThemeTunnelPlaceholder::EntranceSource> s_EntranceSource;

int TunnelNumberOf(std::string_view name)
{
    // "Tunnel3" gives 3. Only the last character counts, so "Tunnel12" gives 2, and a name without
    // a digit from 0 to 8 at its end gives 0.
    return !name.empty() && name.back() >= '0' && name.back() <= '8' ? name.back() - '0' : 0;
}

}  // namespace

DESCRIBE(ThemeSelectTrigger)
{
    METHOD(OnTriggerEnter);
}

Event<int>& ThemeSelectTrigger::OnThemeSelected()
{
    return *s_OnThemeSelected;
}

Event<>& ThemeSelectTrigger::OnBossSelected()
{
    return *s_OnBossSelected;
}

void ThemeSelectTrigger::OnTriggerEnter()
{
    if (Name().ends_with("Boss"))
        OnBossSelected().Raise();
    else
        OnThemeSelected().Raise(TunnelNumberOf(Name()));
}

DESCRIBE(ThemeTunnelPlaceholder)
{
    FIELD(_tunnelId);
}

ThemeTunnelPlaceholder::EntranceSource& ThemeTunnelPlaceholder::GetTunnelEntranceModelTemplateFunc()
{
    return *s_EntranceSource;
}

void ThemeTunnelPlaceholder::OnActivated()
{
    // The tunnel id is read here, so changing it later does not replace an entrance already
    // standing.
    if (const Ref<SceneObject> entrance = *s_EntranceSource ? (*s_EntranceSource)(_tunnelId) : nullptr) {
        m_TunnelModel = Instantiate(entrance, GetTransform().Position(), GetTransform().Rotation());
        m_TunnelModel->SetActive(true);
    }
}

void ThemeTunnelPlaceholder::OnDeactivated()
{
    // Clearing the reference lets the next activation start afresh.
    if (m_TunnelModel)
        Destroy(std::exchange(m_TunnelModel, nullptr));
}

}  // namespace grumm

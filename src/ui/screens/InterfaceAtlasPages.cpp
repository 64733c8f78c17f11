#include "ui/screens/InterfaceAtlasPages.h"

#include "engine/assets/Resources.h"
#include "kits/widgets/display/Atlas.h"

namespace grumm {

namespace {

Ref<Atlas> InterfaceAtlas()
{
    return Resources::Load<Atlas>(Atlas::kDefaultPath);
}

}  // namespace

DESCRIBE(InterfaceAtlasPages) {}

void InterfaceAtlasPages::OnFirstFrame()
{
    GameController::Instance()->OnDidBeginState.Subscribe(this, &InterfaceAtlasPages::OnDidBeginState);
}

void InterfaceAtlasPages::MenuHidden()
{
    if (const Ref<Atlas> atlas = InterfaceAtlas())
        atlas->UploadPageOverFrames(kRunPage);
    if (m_Phase != Phase::Run)
        EnterAround();
}

void InterfaceAtlasPages::OnDidBeginState(GameController::State, GameController::State next)
{
    using State = GameController::State;
    switch (next) {
    // A run that the results start again was never asked of the menu.
    case State::Intro:
        m_Phase = Phase::Run;
        if (const Ref<Atlas> atlas = InterfaceAtlas())
            atlas->ReleasePage(kRestPage);
        break;
    // The hero's last fall: the death scene, the results and the menu after them draw from the rest.
    case State::Result: EnterAround(); break;
    // Back at the menu from a run that was left, or from the results.
    case State::MainMenu:
        if (m_Phase != Phase::FirstMenu)
            EnterAround();
        break;
    default: break;
    }
}

void InterfaceAtlasPages::EnterAround()
{
    m_Phase = Phase::Around;
    if (const Ref<Atlas> atlas = InterfaceAtlas())
        atlas->UploadPageOverFrames(kRestPage);
}

}  // namespace grumm

/*
 * Holds one flag shared by all windows, which GuiWindow::Draw turns on before each pass.
 */
#include "engine/gui/GuiState.h"

#include "engine/core/Static.h"

namespace engine {

namespace {

Static<bool> s_Enabled{true};

}  // namespace

bool GuiState::IsEnabled()
{
    return *s_Enabled;
}

void GuiState::SetEnabled(bool enabled)
{
    *s_Enabled = enabled;
}

}  // namespace engine

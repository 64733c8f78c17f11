/*
 * Runs a whole immediate-mode pass in one call to Draw: it feeds input, moves the window if it is
 * held, runs the caller's contents and closes the pass. The GuiContext is made on the first call
 * and replaced when the skin or scale no longer suits. Dragging spans frames: NoticeGrip stores
 * where the window was seized, and FollowDrag applies that in later passes until the button is up.
 */
#include "engine/gui/GuiWindow.h"

#include "engine/core/Fault.h"
#include "engine/device/Screen.h"
#include "engine/gui/GuiContext.h"
#include "engine/gui/GuiState.h"
#include "engine/gui/ImGuiTypes.h"

namespace engine {

namespace {

void BeginBareWindow(const Rect& rect)
{
    ImGui::SetNextWindowPos(ToImGui(rect.Min()));
    // ImGui takes a size of zero as a request to fit the contents, so each side is at least 1.
    ImGui::SetNextWindowSize(ToImGui(glm::max(rect.Size(), 1.0f)));
    ImGui::Begin("Window", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse);
}

}  // namespace

GuiWindow::GuiWindow() = default;
GuiWindow::~GuiWindow() = default;

void GuiWindow::Draw(Rect& rect, const Options& options, const std::function<void(Gui&)>& contents)
{
    if (!m_Context || !m_Context->Suits(options.skin, options.scale))
        m_Context = std::make_unique<GuiContext>(options.skin, options.scale);
    m_Scale = options.scale;
    m_Items.clear();
    GuiState::SetEnabled(true);

    m_Context->BeginPass();
    // Needs the pointer that BeginPass has just fed, and must come before the window is placed, or
    // the window would trail by a frame.
    FollowDrag(rect);
    const Rect drawn = rect;
    BeginBareWindow(drawn);
    Gui gui(m_Context->Skin(), m_Items);
    Guarded(nullptr, [&] { contents(gui); });
    if (options.draggable)
        NoticeGrip(drawn);
    m_Context->EndPass();
}

std::optional<Vec2> GuiWindow::ScreenPointOf(std::string_view text) const
{
    const auto item = std::ranges::find(m_Items, text, &GuiItem::text);
    if (item == m_Items.end())
        return std::nullopt;
    const Vec2 fromTop = item->rect.Center() * m_Scale;
    return Vec2(fromTop.x, static_cast<float>(Screen::Height()) - fromTop.y);
}

void GuiWindow::NoticeGrip(const Rect& rect)
{
    const Vec2 pointer = FromImGui(ImGui::GetMousePos());
    if (ImGui::IsMouseClicked(ImGuiMouseButton_Left) && rect.Contains(pointer) && !ImGui::IsAnyItemActive())
        m_DragGrip = pointer - rect.Min();
}

// The pointer counts only on the screen, so that the window cannot be lost.
void GuiWindow::FollowDrag(Rect& rect)
{
    if (!ImGui::IsMouseDown(ImGuiMouseButton_Left))
        m_DragGrip.reset();
    if (m_DragGrip)
        rect = {glm::clamp(FromImGui(ImGui::GetMousePos()), Vec2(0), FromImGui(ImGui::GetIO().DisplaySize)) -
                    *m_DragGrip,
                rect.Size()};
}

}  // namespace engine

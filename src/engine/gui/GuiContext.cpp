/*
 * Runs one Dear ImGui context and joins it to the engine: input goes in at the start of a pass,
 * and triangles come out through the overlay's Painter. BeginPass feeds the input and opens an
 * ImGui frame, EndPass closes it and stamps m_FrameOfPass, and Paint draws the result only if that
 * stamp is the current frame. Dear ImGui works on a global current context, so the constructor,
 * BeginPass and Paint select m_Context first, and EndPass relies on BeginPass having done so.
 * ImGui is given interface units from the top left, while the engine has pixels from the bottom
 * left; FeedInput and PaintList convert between them.
 */
#include "engine/gui/GuiContext.h"

#include "engine/assets/Resources.h"
#include "engine/device/Screen.h"
#include "engine/gui/ImGuiTypes.h"
#include "engine/input/Input.h"
#include "engine/render/Graphics.h"

#include <imgui_internal.h>

#include <bit>
#include <cstring>

namespace engine {

namespace {

constexpr std::pair<ImGuiKey, Key> kEditingKeys[] = {
    {ImGuiKey_LeftArrow, Key::Left},      {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_Home, Key::Home},           {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},       {ImGuiKey_Enter, Key::Enter},
    {ImGuiKey_Backspace, Key::Backspace},
};

constexpr float kBuiltInFontSize = 13;
// Used when no time has passed since the last frame, because NewFrame demands a positive step.
constexpr float kShortestDelta = 1e-4f;

Image PixelsOf(ImFontAtlas& atlas)
{
    unsigned char* bytes = nullptr;
    int width = 0;
    int height = 0;
    // Builds the atlas if that has not happened yet, which reads the font's bytes. The pixels
    // still belong to the atlas, hence the copy.
    atlas.GetTexDataAsRGBA32(&bytes, &width, &height);
    Image image(width, height);
    std::memcpy(static_cast<void*>(image.pixels.data()), bytes, image.pixels.size() * sizeof(Color32));
    return image;
}

}  // namespace

GuiContext::GuiContext(const Ref<GuiSkin>& skin, float scale)
    : m_Context(ImGui::CreateContext()), m_GivenSkin(skin), m_Skin(skin ? skin : CreateAsset<GuiSkin>()), m_Scale(scale)
{
    ImGui::SetCurrentContext(m_Context);
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name, ImGui neither loads nor saves a window layout.
    io.IniFilename = nullptr;
    for (const auto& [name, key] : kEditingKeys)
        io.KeyMap[name] = static_cast<int>(key);
    ApplySkin();
    BuildFont();
    Graphics::Overlay().Subscribe(this, &GuiContext::Paint);
}

GuiContext::~GuiContext()
{
    ImGui::DestroyContext(m_Context);
}

void GuiContext::ApplySkin()
{
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowPadding = {kGuiGap, 0};
    style.ItemSpacing = {kGuiGap, kGuiGap};
    // ImGui's own minimum is larger and would override the small sizes that BeginBareWindow lets
    // through, down to 1 by 1.
    style.WindowMinSize = {1, 1};
    style.WindowBorderSize = 0;
    style.WindowRounding = kGuiRounding;
    style.FrameRounding = kGuiRounding;
    style.ScrollbarSize = 18;
    style.Colors[ImGuiCol_WindowBg] = ToImGui(m_Skin->m_Window);
    style.Colors[ImGuiCol_FrameBg] = ToImGui(m_Skin->m_Control);
}

// Rasterised at the size that it has on the screen, so that it is sharp at any scale.
void GuiContext::BuildFont()
{
    ImGuiIO& io = ImGui::GetIO();
    const Ref<TextAsset> file = Resources::Load<TextAsset>(m_Skin->m_Font);
    std::string bytes = file ? file->Text() : std::string();
    ImFontConfig config;
    // The atlas must not free bytes that the string owns. The string in turn has to live until
    // PixelsOf has built the atlas from it.
    config.FontDataOwnedByAtlas = !file;
    config.SizePixels = (file ? m_Skin->m_FontSize : kBuiltInFontSize) * m_Scale;
    if (file)
        io.Fonts->AddFontFromMemoryTTF(bytes.data(), static_cast<int>(bytes.size()), config.SizePixels, &config);
    else
        io.Fonts->AddFontDefault(&config);
    // Undoes the scale in the layout: a 25-unit font at scale 2 is rasterised at 50 pixels, laid
    // out at 25 units, and brought back to 50 pixels by PaintList.
    io.FontGlobalScale = 1 / m_Scale;
    m_FontTexture = CreateAsset<Texture>(PixelsOf(*io.Fonts));
    m_FontTexture->SetName("GUI font");
    // ImGui hands this pointer back as the TextureId of its draw commands, and PaintList casts it
    // to Texture again.
    io.Fonts->SetTexID(m_FontTexture.Get());
}

void GuiContext::BeginPass()
{
    ImGui::SetCurrentContext(m_Context);
    FeedInput();
    ImGui::NewFrame();
}

void GuiContext::FeedInput()
{
    ImGuiIO& io = ImGui::GetIO();
    const Vec2 screen(Screen::Width(), Screen::Height());
    const Vec2 pointer = Input::MousePosition();
    io.DisplaySize = ToImGui(screen / m_Scale);
    io.DeltaTime = std::max(Time::UnscaledDelta(), kShortestDelta);
    // Flips the height, then scales: on a screen 1080 pixels high at scale 2, a pointer at y =
    // 1000 is at (1080 - 1000) / 2 = 40 units from the top.
    io.MousePos = ToImGui(Vec2(pointer.x, screen.y - pointer.y) / m_Scale);
    // A press that began before this window was there is not meant for it.
    const bool wasShown = m_FrameOfPass == Time::FrameCount() - 1;
    // Goes down only in the frame of a press and stays down while the button is held. A frame
    // without a pass clears it until the next press.
    io.MouseDown[0] =
        wasShown && Input::IsHeld(MouseButton::Left) && (io.MouseDown[0] || Input::WasPressed(MouseButton::Left));
    io.MouseWheel = Input::MouseWheel();
    for (const auto& [name, key] : kEditingKeys)
        io.KeysDown[io.KeyMap[name]] = Input::IsHeld(key);
    io.AddInputCharactersUTF8(std::string(Input::TypedText()).c_str());
}

void GuiContext::EndPass()
{
    // Also ends the window that BeginBareWindow opened, which has no End of its own.
    ImGui::ErrorCheckEndFrameRecover(nullptr, nullptr);
    ImGui::Render();
    m_FrameOfPass = Time::FrameCount();
}

void GuiContext::Paint(Painter& painter)
{
    // The context keeps its last picture, so without this a window that is no longer drawn would
    // stay on the screen.
    if (m_FrameOfPass != Time::FrameCount())
        return;
    ImGui::SetCurrentContext(m_Context);
    const ImDrawData& picture = *ImGui::GetDrawData();
    for (const ImDrawList* list : std::span(picture.CmdLists, picture.CmdListsCount))
        PaintList(painter, *list);
}

void GuiContext::PaintList(Painter& painter, const ImDrawList& list)
{
    const auto screenHeight = static_cast<float>(Screen::Height());
    const auto toPixels = [&](float x, float y) { return Vec2(x * m_Scale, screenHeight - y * m_Scale); };
    m_Vertices.clear();
    for (const ImDrawVert& vertex : list.VtxBuffer)
        m_Vertices.push_back(
            {Vec3(toPixels(vertex.pos.x, vertex.pos.y), 0), FromImGui(vertex.uv), std::bit_cast<Color32>(vertex.col)});
    m_Indices.assign(list.IdxBuffer.begin(), list.IdxBuffer.end());
    for (const ImDrawCmd& command : list.CmdBuffer) {
        // Left, top, right and bottom, measured downwards. The flip swaps top and bottom, so the
        // lower corner is made from w and the upper from y: at scale 2 and height 600, 10 to 50
        // becomes 500 to 580.
        const ImVec4& clip = command.ClipRect;
        if (command.ElemCount > 0)
            painter.Draw({.vertices = m_Vertices,
                          .indices = std::span(m_Indices).subspan(command.IdxOffset, command.ElemCount),
                          .texture = static_cast<Texture*>(command.TextureId),
                          .clip = Rect::FromMinMax(toPixels(clip.x, clip.w), toPixels(clip.z, clip.y))});
    }
}

}  // namespace engine

/*
 * Draws an immediate-mode interface with ImGui: one call places a control, tests it for a press,
 * draws it and returns the answer. BeginCell takes the next place in the line or row, a Dummy
 * moves the layout over it, Press makes the rectangle ImGui's last item, and FillBox and DrawText
 * paint it. Lit and Slider ask about the last item, so they must follow Press. The row state and
 * the running m_NextId are shared by the calls of a pass, so both depend on the order of the
 * controls.
 */
#include "engine/gui/Gui.h"

#include "engine/gui/GuiSkin.h"
#include "engine/gui/GuiState.h"
#include "engine/gui/ImGuiTypes.h"

#include <imgui_internal.h>

namespace engine {

namespace {

constexpr float kControlHeight = 28;
constexpr float kCheckBoxSize = 20;
constexpr float kKnobWidth = 14;
constexpr float kDisabledOpacity = 0.4f;
constexpr Color kWell{0, 0, 0, 0.35f};

ImU32 Packed(Color color)
{
    return ImGui::ColorConvertFloat4ToU32(ToImGui(color));
}

Vec2 Measure(std::string_view text, float wrapWidth = -1)
{
    if (text.empty())
        return {0, ImGui::GetFontSize()};
    return FromImGui(ImGui::CalcTextSize(text.data(), text.data() + text.size(), false, wrapWidth));
}

Rect LastItemRect()
{
    return Rect::FromMinMax(FromImGui(ImGui::GetItemRectMin()), FromImGui(ImGui::GetItemRectMax()));
}

Rect FromWindow(const Rect& local)
{
    return {FromImGui(ImGui::GetWindowPos()) + local.Min(), local.Size()};
}

Rect Inset(const Rect& rect, Vec2 margin)
{
    return Rect::FromMinMax(rect.Min() + margin, rect.Max() - margin);
}

Color Shaded(Color color)
{
    return GuiState::IsEnabled() ? color : color.WithAlpha(color.a * kDisabledOpacity);
}

// The colour of the last control, under the pointer or the finger.
Color Lit(Color color)
{
    const float light = ImGui::IsItemActive() ? 0.25f : (ImGui::IsItemHovered() ? 0.1f : 0);
    return Lerp(color, Color::White(), GuiState::IsEnabled() ? light : 0);
}

}  // namespace

void Gui::Label(std::string_view text, GuiSize size)
{
    // In a row the label is made as high as a button, and DrawWrapped centres its text, so the two
    // line up.
    if (m_CellsLeft > 0 && size.height == 0)
        size.height = kControlHeight;
    DrawWrapped(PlaceText(text, size, 0), text, 0);
}

void Gui::TextArea(std::string_view text, GuiSize size)
{
    const Rect rect = PlaceText(text, size, kGuiGap);
    FillBox(rect, kWell);
    DrawWrapped(rect, text, kGuiGap);
}

bool Gui::Button(std::string_view text, GuiSize size)
{
    return DrawButton(PlaceCell(size), text, m_Skin.m_Control);
}

bool Gui::Toggle(std::string_view text, bool& value, GuiSize size)
{
    const Rect rect = PlaceCell(size);
    const bool flipped = Press(rect);
    // Flipped before the box is drawn, so the mark shows the new state in the same pass. The whole
    // cell, caption included, takes the press.
    value ^= flipped;
    const Rect box(rect.x + kGuiGap, rect.Center().y - kCheckBoxSize / 2, kCheckBoxSize, kCheckBoxSize);
    FillBox(box, Lit(m_Skin.m_Control));
    if (value)
        FillBox(Inset(box, Vec2(kGuiGap)), Lerp(m_Skin.m_Accent, Color::White(), 0.4f));
    DrawCaption(Rect::FromMinMax({box.XMax() + 2 * kGuiGap, rect.y}, rect.Max()), text, false);
    return flipped;
}

bool Gui::Slider(float& value, float min, float max, GuiSize size)
{
    const Rect rect = PlaceCell(size);
    // Half a knob is left free at each end, so the knob stays within the cell at min and max.
    const Rect track = Inset(rect, {kKnobWidth / 2, rect.height / 2 - 3});
    const float before = value;
    Press(rect);
    if (ImGui::IsItemActive() && GuiState::IsEnabled())
        value = Lerp(min, max, InverseLerp(track.x, track.XMax(), ImGui::GetMousePos().x));
    const float knob = Lerp(track.x, track.XMax(), InverseLerp(min, max, value));
    FillBox(track, m_Skin.m_Control);
    FillBox({knob - kKnobWidth / 2, rect.y + kGuiGap, kKnobWidth, rect.height - 2 * kGuiGap}, Lit(m_Skin.m_Accent));
    m_Items.push_back({{}, rect, m_TextColor});
    return value != before;
}

bool Gui::TextField(std::string& text, GuiSize size)
{
    constexpr size_t kRoomToType = 64;
    // ImGui edits a buffer of fixed size, so each pass offers the text plus 64 zero bytes: 63 to
    // type into and one to end the string.
    std::string buffer = text + std::string(kRoomToType, '\0');
    ImGui::SetNextItemWidth(BeginCell(size.width));
    ImGui::PushID(m_NextId++);
    const auto flags = GuiState::IsEnabled() ? ImGuiInputTextFlags_None : ImGuiInputTextFlags_ReadOnly;
    const bool edited = ImGui::InputText("##", buffer.data(), buffer.size(), flags);
    ImGui::PopID();
    text = buffer.c_str();
    m_Items.push_back({text, LastItemRect(), m_TextColor});
    return edited;
}

bool Gui::Tabs(int& selected, std::span<const std::string_view> names, float height)
{
    bool changed = false;
    Row(static_cast<int>(names.size()), [&] { changed = SelectionGrid(selected, names, height); });
    return changed;
}

bool Gui::SelectionGrid(int& selected, std::span<const std::string_view> names, float height)
{
    const int before = selected;
    for (int index = 0; index < std::ssize(names); ++index) {
        // The highlight goes by the choice at the start, so at most one name is lit, and a press
        // on another shows in the next pass.
        if (DrawButton(PlaceCell({0, height}), names[index], index == before ? m_Skin.m_Accent : m_Skin.m_Control))
            selected = index;
    }
    return selected != before;
}

void Gui::Space(float height)
{
    ImGui::Dummy({0, std::max(height - kGuiGap, 0.0f)});
}

void Gui::Rule(std::string_view style, float height)
{
    FillBox(PlaceCell({0, height}), m_Skin.BoxColor(style));
}

void Gui::Bars(std::string_view style, std::span<const float> heights, float barWidth, float height)
{
    const Rect chart = PlaceCell({0, height});
    FillBox(chart, kWell);
    if (barWidth <= 0)
        barWidth = chart.width / static_cast<float>(heights.size());
    const ImU32 color = Packed(m_Skin.BoxColor(style));
    float left = chart.x;
    for (const float bar : heights) {
        ImGui::GetWindowDrawList()->AddRectFilled({left, chart.YMax() - bar}, {left + barWidth, chart.YMax()}, color);
        left += barWidth;
    }
}

void Gui::BoxAt(const Rect& rect, std::string_view text)
{
    FillBox(FromWindow(rect), kWell);
    DrawCaption(FromWindow(rect), text, true);
}

bool Gui::ButtonAt(const Rect& rect, std::string_view text)
{
    return DrawButton(Inset(FromWindow(rect), Vec2(2)), text, text.empty() ? Color::Clear() : m_Skin.m_Control);
}

void Gui::ImageAt(const Rect& rect, const Ref<Texture>& texture)
{
    const Rect place = FromWindow(rect);
    // The v coordinate runs from 1 at the top to 0 at the foot, which turns the picture over
    // against ImGui's usual order.
    if (texture)
        ImGui::GetWindowDrawList()->AddImage(texture.Get(), ToImGui(place.Min()), ToImGui(place.Max()), {0, 1}, {1, 0});
}

void Gui::LabelOnScreen(const Rect& rect, std::string_view text)
{
    // AddText gets no end pointer here, so it needs the closing zero that the copy has and a view
    // may lack. The reference holds only until m_Items grows.
    const std::string& kept = m_Items.emplace_back(std::string(text), rect, m_TextColor).text;
    const Vec2 at = rect.Center() - Measure(text) * 0.5f;
    ImGui::GetForegroundDrawList()->AddText(ToImGui(at), Packed(m_TextColor), kept.c_str());
}

void Gui::Row(int cells, const Contents& contents)
{
    m_CellsLeft = cells;
    contents();
    // An inner row also ends with 0 cells left, so controls after it in an outer row would get
    // lines of their own: rows are not to be nested.
    m_CellsLeft = 0;
    m_RowHasBegun = false;
}

void Gui::Indented(float amount, const Contents& contents)
{
    ImGui::Indent(amount);
    contents();
    ImGui::Unindent(amount);
}

void Gui::Boxed(const Contents& contents)
{
    // The background's size is known only afterwards, and it has to lie behind.
    ImDrawList& drawing = *ImGui::GetWindowDrawList();
    // A splitter of its own, not the draw list's shared one, lets a box stand within a box.
    // Channel 0 is filled last but merged first.
    ImDrawListSplitter layers;
    layers.Split(&drawing, 2);
    layers.SetCurrentChannel(&drawing, 1);
    const Vec2 top = FromImGui(ImGui::GetCursorScreenPos());
    const float width = ImGui::GetContentRegionAvail().x;
    Indented(kGuiGap, contents);
    layers.SetCurrentChannel(&drawing, 0);
    FillBox({top.x, top.y, width, ImGui::GetCursorScreenPos().y - kGuiGap - top.y}, kWell);
    layers.Merge(&drawing);
}

void Gui::ScrollView(float& scroll, float height, const Contents& contents)
{
    ImGui::BeginChild(static_cast<ImGuiID>(++m_NextId), {0, height}, false, ImGuiWindowFlags_NoBackground);
    // What the view was told last tells the caller's change from the user's.
    float& lastGiven = *ImGui::GetStateStorage()->GetFloatRef(ImGui::GetID("scroll"));
    // If the caller changes 0 to 200, the two differ and the view is sent to 200. In the next pass
    // they agree, so a wheel that took it to 230 is reported as 230.
    if (scroll != lastGiven)
        ImGui::SetScrollY(scroll);
    else
        scroll = ImGui::GetScrollY();
    // Written before the contents run, as the reference may not outlive a growing storage.
    lastGiven = scroll;
    contents();
    ImGui::EndChild();
}

float Gui::UsedHeight() const
{
    return NextTop() - kGuiGap;
}

float Gui::NextTop() const
{
    return ImGui::GetCursorPosY();
}

// Moves to the next place in the layout, and gives its width.
float Gui::BeginCell(float width)
{
    const auto cells = static_cast<float>(std::max(m_CellsLeft, 1));
    if (m_CellsLeft > 0 && std::exchange(m_RowHasBegun, true))
        ImGui::SameLine();
    m_CellsLeft = std::max(m_CellsLeft - 1, 0);
    const float rest = ImGui::GetContentRegionAvail().x;
    // The gaps come off before sharing. If the gap is 4, with 308 left and 3 cells: (308 - 8) / 3
    // = 100, then 204 left and 2 cells give 100 again. A width of -80 with 300 left gives 220.
    if (width == 0)
        width = std::floor((rest - (cells - 1) * kGuiGap) / cells);
    else if (width < 0)
        width += rest;
    // SetNextItemWidth gives 0 and negative widths meanings of their own, so a cramped line still
    // gets 1.
    return std::max(width, 1.0f);
}

Rect Gui::PlaceCell(GuiSize size)
{
    ImGui::Dummy({BeginCell(size.width), size.height > 0 ? size.height : kControlHeight});
    return LastItemRect();
}

Rect Gui::PlaceText(std::string_view text, GuiSize size, float margin)
{
    const float width = BeginCell(size.width);
    ImGui::Dummy({width, std::max(size.height, Measure(text, width - 2 * margin).y + 2 * margin)});
    return LastItemRect();
}

// Makes the rectangle the last control, without moving the layout on.
bool Gui::Press(const Rect& rect)
{
    // Ids follow the order of calls, so a control that comes or goes earlier in the pass shifts
    // the later ones, and ImGui then takes them for others.
    const ImGuiID id = ImGui::GetCurrentWindow()->GetID(m_NextId++);
    const ImRect area(ToImGui(rect.Min()), ToImGui(rect.Max()));
    // ItemAdd is normally false for a rectangle out of view, which then cannot be pressed. A
    // disabled control still becomes the last item, but its press is dropped.
    return ImGui::ItemAdd(area, id) && ImGui::ButtonBehavior(area, id, nullptr, nullptr) && GuiState::IsEnabled();
}

bool Gui::DrawButton(const Rect& rect, std::string_view text, Color color)
{
    const bool pressed = Press(rect);
    FillBox(rect, Lit(color));
    DrawCaption(rect, text, true);
    return pressed;
}

void Gui::FillBox(const Rect& rect, Color color) const
{
    if (ImGui::IsRectVisible(ToImGui(rect.Min()), ToImGui(rect.Max())))
        ImGui::GetWindowDrawList()->AddRectFilled(ToImGui(rect.Min()), ToImGui(rect.Max()),
                                                  Packed(Shaded(color * m_Tint)), kGuiRounding);
}

void Gui::DrawCaption(const Rect& rect, std::string_view text, bool centred)
{
    // Half of what the text leaves free. In a width of 100, a centred text of 60 begins 20 in; one
    // of 140 would begin at -20, so it starts at the left edge and loses only its end.
    const Vec2 spare = (rect.Size() - Measure(text)) * 0.5f;
    DrawText(rect, rect.Min() + Vec2(centred ? std::max(spare.x, 0.0f) : 0, spare.y), text, 0);
}

void Gui::DrawWrapped(const Rect& rect, std::string_view text, float margin)
{
    // The same wrap width as PlaceText measured with; a narrower one could give more lines than
    // the rectangle has room for.
    const float wrapWidth = rect.width - 2 * margin;
    DrawText(rect, rect.Min() + Vec2(margin, (rect.height - Measure(text, wrapWidth).y) / 2), text, wrapWidth);
}

void Gui::DrawText(const Rect& rect, Vec2 at, std::string_view text, float wrapWidth)
{
    // Recorded before the visibility test, so texts scrolled out of view are listed too.
    m_Items.push_back({std::string(text), rect, m_TextColor});
    const ImVec4 clip(rect.x, rect.y, rect.XMax(), rect.YMax());
    if (!text.empty() && ImGui::IsRectVisible(ToImGui(rect.Min()), ToImGui(rect.Max())))
        ImGui::GetWindowDrawList()->AddText(nullptr, 0, ToImGui(at), Packed(Shaded(m_TextColor)), text.data(),
                                            text.data() + text.size(), wrapWidth, &clip);
}

}  // namespace engine

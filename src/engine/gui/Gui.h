#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Geometry.h"

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GuiSkin;
class Texture;

// A control's size. A width of 0 takes the rest of the line, or in a row an equal share of it; a negative width takes
// the rest less that much. A height of 0 is the natural one.
struct GuiSize {
    float width = 0;
    float height = 0;
};

// A control or a text as it was drawn, for whoever works a window without eyes.
struct GuiItem {
    std::string text;
    Rect rect;  // in interface units from the top left of the screen
    Color color;
};

// Draws the contents of a GuiWindow, from the top down, and says what the user did to them: a control that can be
// worked returns true in the pass in which it was. Lengths are interface units, and texts stand for themselves.
class Gui {
public:
    using Contents = std::function<void()>;

    Gui(const GuiSkin& skin, std::vector<GuiItem>& items) : m_Skin(skin), m_Items(items) {}

    // These two hold for the rest of the pass, or until they are set again.
    Color TextColor() const { return m_TextColor; }
    void SetTextColor(Color color) { m_TextColor = color; }
    void SetBackgroundTint(Color tint) { m_Tint = tint; }

    // Both wrap their text. An area has a background.
    void Label(std::string_view text, GuiSize size = {});
    void TextArea(std::string_view text, GuiSize size = {});
    bool Button(std::string_view text, GuiSize size = {});
    bool Toggle(std::string_view text, bool& value, GuiSize size = {});
    // Leaves a value outside its range alone until it is moved.
    bool Slider(float& value, float min, float max, GuiSize size = {});
    bool TextField(std::string& text, GuiSize size = {});
    // One choice of several: side by side, or one under the other with each that high.
    bool Tabs(int& selected, std::span<const std::string_view> names, float height = 0);
    bool SelectionGrid(int& selected, std::span<const std::string_view> names, float height = 0);

    void Space(float height);
    // A box of one of the skin's styles, across the window.
    void Rule(std::string_view style, float height);
    // Boxes that stand side by side on the foot of a space `height` high. A bar width of 0 fills the line.
    void Bars(std::string_view style, std::span<const float> heights, float barWidth, float height);

    // These are placed from the window's top left, and take no room from the rest.
    void BoxAt(const Rect& rect, std::string_view text);
    // Without a text it is invisible.
    bool ButtonAt(const Rect& rect, std::string_view text);
    void ImageAt(const Rect& rect, const Ref<Texture>& texture);
    // Placed from the screen's top left, and over all else.
    void LabelOnScreen(const Rect& rect, std::string_view text);

    // So many controls side by side.
    void Row(int cells, const Contents& contents);
    void Indented(float amount, const Contents& contents);
    // On a background of their own.
    void Boxed(const Contents& contents);
    // A height of 0 takes the rest of the window. `scroll` is how far down the view is, and may be set.
    void ScrollView(float& scroll, float height, const Contents& contents);

    // From the window's top: to the foot of what has been laid out, and to where the next control will begin.
    float UsedHeight() const;
    float NextTop() const;

private:
    Rect PlaceCell(GuiSize size);
    float BeginCell(float width);
    Rect PlaceText(std::string_view text, GuiSize size, float margin);
    bool Press(const Rect& rect);
    bool DrawButton(const Rect& rect, std::string_view text, Color color);
    void FillBox(const Rect& rect, Color color) const;
    void DrawCaption(const Rect& rect, std::string_view text, bool centred);
    void DrawWrapped(const Rect& rect, std::string_view text, float margin);
    void DrawText(const Rect& rect, Vec2 at, std::string_view text, float wrapWidth);

    const GuiSkin& m_Skin;
    std::vector<GuiItem>& m_Items;
    Color m_TextColor = Color::White();
    Color m_Tint = Color::White();
    int m_NextId = 0;
    int m_CellsLeft = 0;
    bool m_RowHasBegun = false;
};

}  // namespace engine

/*
 * Draws debug shapes, converts screen positions and colours, makes random vectors and saves
 * pictures. The shapes are built on one another: crosses and axes come down to DrawLine, and
 * circles and ellipses turn their points from EllipsePoints into a DrawPath. Sizes in viewport
 * units, from 0 to 1, become pixels by way of ScreenSize. Pictures read from a render target pass
 * through OpaquePicture before they are written or made into a texture. The functions keep no
 * state of their own.
 */
#include "base/utils/QWUtils.h"

#include "base/text/Hex.h"
#include "engine/core/Host.h"
#include "engine/core/Strings.h"
#include "engine/device/Files.h"
#include "engine/device/Screen.h"
#include "engine/gui/Gui.h"
#include "engine/math/Random.h"
#include "engine/render/DebugLines.h"
#include "engine/render/Material.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTarget.h"

namespace grumm::QWUtils {

namespace {

// The line has its middle at the center: with a center at x 5 and an along of 2 in x, it runs from
// 4 to 6.
void DrawThrough(Vec3 center, Vec3 along, Color colour)
{
    DrawLine(center - along * 0.5f, along, colour);
}

// From center + first, by way of center + second.
std::vector<Vec3> EllipsePoints(Vec3 center, Vec3 first, Vec3 second, int count)
{
    // The angles are spread evenly and stop one step short of the full turn, so the first point is
    // not repeated. A count of 4 gives center + first, center + second, center - first and center
    // - second. A count of zero gives no points.
    std::vector<Vec3> points;
    for (int i = 0; i < count; ++i) {
        const float angle = 2 * kPi / static_cast<float>(count) * static_cast<float>(i);
        points.push_back(center + first * std::cos(angle) + second * std::sin(angle));
    }
    return points;
}

// Each component is drawn on its own, a random value of 0 becoming -1 and one of 0.5 becoming 0.
// The result is not normalised, so its length varies.
template <class Vector>
Vector RandomComponents()
{
    Vector vector(0);
    for (int i = 0; i < Vector::length(); ++i)
        vector[i] = 2 * Random::Value() - 1;
    return vector;
}

Vec2 ScreenSize()
{
    return {Screen::Width(), Screen::Height()};
}

// Three or four bytes, in the order of the text.
std::vector<std::uint8_t> HexFields(std::string_view hex)
{
    // The length is checked without the prefix and before any cutting, so the loop gets whole
    // fields and callers may read the first three without a check.
    const std::string digits = TrimStart(hex, "#");
    const std::size_t length = digits.size();
    if (length != 3 && length != 4 && length != 6 && length != 8)
        throw std::invalid_argument("Provided hex string did not match any valid length, hex strings must be either "
                                    "3,4,6 or 8 digits long not including the optional # prefix");
    // Up to four digits are one digit a field and more are two, so 3 and 6 digits both give three
    // fields.
    const std::size_t width = length <= 4 ? 1 : 2;
    std::vector<std::uint8_t> fields;
    for (std::size_t at = 0; at < length; at += width)
        fields.push_back(static_cast<std::uint8_t>(ParseHex(digits.substr(at, width))));
    return fields;
}

// Alpha is forced to 255, so whatever transparency was left in the target does not show in the
// picture.
Image OpaquePicture(RenderTarget& source)
{
    Image picture = source.Read();
    for (Color32& pixel : picture.pixels)
        pixel.a = 255;
    return picture;
}

}  // namespace

void DrawLine(Vec3 start, Vec3 lineVector, Color colour)
{
    DebugLines::Ray(start, lineVector, colour);
}

// The cross lies flat in the plane of right and forward, as turned by the rotation. The size is
// the full length of a line, not the reach from the center.
void DrawCross(Vec3 center, float size, Color colour, Quat rotation)
{
    DrawThrough(center, rotation * kRight * size, colour);
    DrawThrough(center, rotation * kForward * size, colour);
}

void DrawFullCross(Vec3 center, float size, Color colour)
{
    DrawCross(center, size, colour);
    DrawThrough(center, kUp * size, colour);
}

void DrawAxis(const Transform& transform, float size)
{
    DrawAxis(transform.Position(), transform.Up(), transform.Right(), transform.Forward(), size);
}

// Unlike the lines of a cross, these begin at the position, so they show which way each direction
// points.
void DrawAxis(Vec3 position, Vec3 up, Vec3 right, Vec3 forward, float size)
{
    DrawLine(position, up * size, Color::Green());
    DrawLine(position, forward * size, Color::Blue());
    DrawLine(position, right * size, Color::Red());
}

// Counting from 1 keeps an empty path from wrapping the unsigned size. Fewer than two points draw
// nothing, closed or not.
void DrawPath(std::span<const Vec3> path, Color colour, bool closePath)
{
    for (std::size_t i = 1; i < path.size(); ++i)
        DebugLines::Line(path[i - 1], path[i], colour);
    if (closePath && path.size() > 1)
        DebugLines::Line(path.front(), path.back(), colour);
}

// Reads the positions first and leaves the drawing to the overload for points. Each stop is
// dereferenced, so none may be null.
void DrawPath(std::span<const Ref<Transform>> path, Color colour, bool closePath)
{
    std::vector<Vec3> points;
    for (const Ref<Transform>& stop : path)
        points.push_back(stop->Position());
    DrawPath(points, colour, closePath);
}

// The detail is the number of corners, so 4 gives a square. The path has to be closed, since the
// points stop short of the first.
void DrawCircle(Vec3 center, float radius, int detail, Color colour, Quat rotation)
{
    DrawPath(EllipsePoints(center, rotation * kRight * radius, rotation * kForward * radius, detail), colour, true);
}

// The segment from p1 to p2 is one whole axis of the ellipse, while the height is only half of the
// other one.
void DrawEllipse(Vec3 p1, Vec3 p2, float height, Vec3 up)
{
    constexpr int kPointsOfHalf = 25;
    constexpr float kMarkSize = 0.2f;
    // Equal points have no direction between them to project on.
    if (p1 == p2)
        return;
    const Vec3 center = (p1 + p2) * 0.5f;
    // Takes out of up its part along the segment, so the second axis is square to the first even
    // when up leans.
    const Vec3 across = Normalized(ProjectOnPlane(up, p2 - p1)) * height;
    // Of the 50 points, number 0 is p1 and number 25, half a turn on, is p2. The first 25
    // therefore begin at p1 and the last 25 at p2, in the colours of their marks.
    const std::vector<Vec3> points = EllipsePoints(center, p1 - center, across, 2 * kPointsOfHalf);
    DrawPath(std::span(points).first(kPointsOfHalf), Color::Cyan(), false);
    DrawPath(std::span(points).last(kPointsOfHalf), Color::Red(), false);
    DebugLines::Line(p1, p2, Color::Black());
    DrawCross(p1, kMarkSize, Color::Cyan());
    DrawCross(p2, kMarkSize, Color::Red());
}

void DrawBounds(const Bounds& box, Color colour)
{
    DebugLines::WireBox(box, Mat4(1), colour);
}

Vec2 RandomUnitVect2()
{
    return RandomComponents<Vec2>();
}

Vec3 RandomUnitVect3()
{
    return RandomComponents<Vec3>();
}

Vec4 RandomUnitVect4()
{
    return RandomComponents<Vec4>();
}

// On a screen of 800 by 600, a corner at 0.5, 0.5 goes to 400, 300. The size is scaled in the same
// way.
Rect ViewportRectToScreenRect(const Rect& rect)
{
    return {rect.Min() * ScreenSize(), rect.Size() * ScreenSize()};
}

// The z component is dropped.
Vec2 ScreenToViewport(Vec3 screenVector)
{
    return Vec2(screenVector) / ScreenSize();
}

Vec2 ViewportToScreen(Vec3 viewportVector)
{
    return Vec2(viewportVector) * ScreenSize();
}

bool ColourCompare(Color a, Color b, bool includeAlpha)
{
    // Without alpha, b first takes on the alpha of a, so that only the colours can differ.
    return a == (includeAlpha ? b : b.WithAlpha(a.a));
}

Color InvertColour(Color colour)
{
    // The subtraction inverts alpha too, so the old one is put back. Red 0.2 becomes 0.8.
    return (Color::White() - colour).WithAlpha(colour.a);
}

Color RGBAHexToColor(std::string_view hex)
{
    const std::vector<std::uint8_t> fields = HexFields(hex);
    return Color32(fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : 255);
}

Color ARGBHexToColor(std::string_view hex)
{
    const std::vector<std::uint8_t> fields = HexFields(hex);
    // Alpha leads only when there are four fields. With three, the first is red.
    return fields.size() == 4 ? Color32(fields[1], fields[2], fields[3], fields[0])
                              : Color32(fields[0], fields[1], fields[2]);
}

Ref<Texture> Pixel()
{
    return Texture::White();
}

bool SaveImage(const Texture& image, const std::string& filepath)
{
    return Host::Get<Files>().Write(filepath, image.Pixels().EncodePng());
}

bool SaveImage(RenderTarget& source, const std::string& filepath)
{
    return Host::Get<Files>().Write(filepath, OpaquePicture(source).EncodePng());
}

Ref<Texture> RenderTextureToTexture2D(RenderTarget& source)
{
    return CreateAsset<Texture>(OpaquePicture(source));
}

void DrawFullScreenQuad(Painter& painter, const Material& material)
{
    // One uv serves as both texture coordinate and position, so the corner 1, 0 is at the full
    // width and at height zero.
    const auto corner = [](Vec2 uv) { return Vertex2D{Vec3(uv * ScreenSize(), 0), uv}; };
    const std::array corners{corner({0, 0}), corner({1, 0}), corner({1, 1}), corner({0, 1})};
    // The material's own shader is not used for drawing. It only decides which of the two UI
    // shaders is taken.
    const bool adds = TraitsOf(material.GetShader()).blend == ShaderTraits::Blend::Add;
    painter.Draw({.vertices = corners,
                  .texture = material.MainTexture().Get(),
                  .shader = adds ? Shader::UIAdditive : Shader::UI,
                  .tint = material.MainColor()});
}

void SAGIT(Gui& gui, Color colour)
{
    constexpr float kSize = 15;
    // The colour belongs to the gui and outlasts this call, so it is kept here and put back after
    // the label.
    const Color before = gui.TextColor();
    gui.SetTextColor(colour);
    // On a screen 600 high the label takes up 585 to 600.
    gui.LabelOnScreen({0, ScreenSize().y - kSize, kSize, kSize}, ".");
    gui.SetTextColor(before);
}

}  // namespace grumm::QWUtils

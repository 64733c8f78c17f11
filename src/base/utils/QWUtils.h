#pragma once

#include "Prelude.h"

namespace engine {
class Gui;
class Material;
class Painter;
class RenderTarget;
class Texture;
}  // namespace engine

// The studio's toolbox of small operations.
namespace grumm::QWUtils {

// ---- Debug lines, for one frame

void DrawLine(Vec3 start, Vec3 lineVector, Color colour);
// A cross lies flat unless it is turned; a full one has an upright too.
void DrawCross(Vec3 center, float size, Color colour, Quat rotation = kNoRotation);
void DrawFullCross(Vec3 center, float size, Color colour);
// Up is green, forward blue and right red.
void DrawAxis(const Transform& transform, float size);
void DrawAxis(Vec3 position, Vec3 up, Vec3 right, Vec3 forward, float size);
void DrawPath(std::span<const Vec3> path, Color colour, bool closePath);
void DrawPath(std::span<const Ref<Transform>> path, Color colour, bool closePath);
void DrawCircle(Vec3 center, float radius, int detail, Color colour, Quat rotation = kNoRotation);
// Through both points, reaching `height` towards `up`: the upper half cyan, the lower red.
void DrawEllipse(Vec3 p1, Vec3 p2, float height, Vec3 up);
void DrawBounds(const Bounds& box, Color colour);

// ---- Vectors of two, three or four components

template <class Vector>
Vector ComponentClamp(Vector value, Vector min, Vector max)
{
    for (int i = 0; i < Vector::length(); ++i)
        value[i] = Clamp(value[i], min[i], max[i]);
    return value;
}

template <class Vector>
Vector ComponentDivision(Vector lhs, Vector rhs)
{
    return lhs / rhs;
}

template <class Vector>
Vector ComponentMultiplication(Vector a, Vector b)
{
    return a * b;
}

template <class Vector>
bool IsVectorNaN(Vector vector)
{
    return glm::any(glm::isnan(vector));
}

template <class Vector>
bool IsVectorInfinity(Vector vector)
{
    return glm::any(glm::isinf(vector));
}

template <class Vector>
bool IsVectorZero(Vector vector)
{
    return vector == Vector(0);
}

template <class Vector>
Vec2 ToVector2(Vector vector)
{
    return {vector.x, vector.y};
}

inline Vec3 ToVector3(Vec2 vector)
{
    return {vector, 0};
}

inline Vec3 ToVector3(Vec4 vector)
{
    return Vec3(vector);
}

// Each component is from -1 to 1; they are not normalised.
Vec2 RandomUnitVect2();
Vec3 RandomUnitVect3();
Vec4 RandomUnitVect4();

// ---- Between pixels and shares of the screen

Rect ViewportRectToScreenRect(const Rect& rect);
Vec2 ScreenToViewport(Vec3 screenVector);
Vec2 ViewportToScreen(Vec3 viewportVector);

// ---- Colours

bool ColourCompare(Color a, Color b, bool includeAlpha);
Color InvertColour(Color colour);
// These read 3, 4, 6 or 8 digits after any "#", and throw std::invalid_argument otherwise. A field of one digit is not
// doubled: "fff" is a dark grey.
Color RGBAHexToColor(std::string_view hex);
Color ARGBHexToColor(std::string_view hex);

// ---- Pictures

// One white pixel, shared by all.
Ref<Texture> Pixel();
// As PNG. False when the file cannot be written.
bool SaveImage(const Texture& image, const std::string& filepath);
bool SaveImage(RenderTarget& source, const std::string& filepath);
// An opaque copy.
Ref<Texture> RenderTextureToTexture2D(RenderTarget& source);
// Covers the screen with the material's picture and colour, on the painter of Graphics::Overlay.
void DrawFullScreenQuad(Painter& painter, const Material& material);
// Marks the screen's bottom left corner with a dot.
void SAGIT(Gui& gui, Color colour);

// ---- Text

// "LoadLevel2" gives "Load Level 2".
std::string CamelCaseSplitToString(std::string_view camelCase);
// Trimmed, in sentence case.
std::string CapitalizeText(std::string_view text);
std::string CapitalizeFirst(std::string_view word);
// Each word between blanks; those at the start are dropped.
std::string CapitalizeNames(std::string_view names);

template <class Items>
void LogArray(const Items& data)
{
    std::string text;
    for (std::string_view separator; const auto& item : data)
        FormatTo(text, "{0}{1}", std::exchange(separator, ", "), item);
    Log::Info("ArrayData: (" + text + ")");
}

template <class Map>
void LogDictionary(const Map& data)
{
    std::string text;
    for (const auto& [key, value] : data)
        FormatTo(text, "{0}[{1}, {2}]", text.empty() ? "" : "\n", key, value);
    Log::Info(text);
}

// ---- Files, masks and digests. Neither masks nor digests keep anything secret or safe.

// A missing file is logged and reads as empty.
std::string ReadTextFile(const std::string& filename);
std::optional<std::string> LoadStringFromResource(std::string_view resourcePath);

std::u16string XORString(std::u16string text, int xorKey);
std::string XORBytes(std::string bytes, int xorKey);
// A missing source is ignored. False when nothing was written.
bool XORFile(const std::string& filename, int xorKey);
bool XORFile(const std::string& fromFilename, const std::string& toFilename, int xorKey);

// MD5 in upper case, of the text with "?" for what is not ASCII.
std::string HashString(std::string_view original);
// MD5 in lower case. Throws when the file cannot be read.
std::string GenerateChecksum(const std::string& filepath);

// ---- The platform

// "en_US", or only "en".
std::string GetLanguageCode();
// Opens an app's page in the store at that web address.
void OpenAppStore(std::string_view storeAddress, std::string_view appId);
// In any case. An unknown name changes nothing.
void SetQualityLevelByName(std::string_view qualityLevelName);

}  // namespace grumm::QWUtils

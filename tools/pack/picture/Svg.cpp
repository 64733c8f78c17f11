/*
 * Turns SVG text into sprites in two passes. ReadFrames first collects the attributes of the root
 * and the symbols as nodes, which give sizes, borders, names and the places that errors point to.
 * Drawing then has librsvg render onto a Cairo surface, and ToImage converts the result to
 * straight alpha. DrawSprites chooses the path: a root with a size is drawn whole, while other
 * text goes through DrawSheet, which adds a use of each symbol before Drawing parses it.
 */
#include "pack/picture/Svg.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>

namespace pack {
namespace {

constexpr int kLargestSide = 4096;

// The release function is part of the type, so the pointer stores no deleter, and a null pointer
// is not released.
template <typename T, auto release>
using Owned = std::unique_ptr<T, std::integral_constant<decltype(release), release>>;

// Turns the error that a library call leaves into an exception.
void Check(GError* raised, const Place& place)
{
    // Owned before the test, so that the error is freed even when the throw leaves this function.
    const Owned<GError, g_error_free> error(raised);
    if (error)
        throw SourceError(place, error->message);
}

// The attributes of the root, and then of each symbol, as maps.
std::vector<Node> ReadFrames(const std::string& text, const Place& file)
{
    struct Reading {
        Place m_File;
        std::vector<Node> m_Frames;
    } reading{file};

    GMarkupParser parser{};
    parser.start_element = [](GMarkupParseContext* context, const char* element, const char** names,
                              const char** values, void* user, GError**) {
        // These names refer to the members of reading, so the line set below is kept there between
        // calls.
        auto& [place, frames] = *static_cast<Reading*>(user);
        // The first element is kept whatever its name, which makes frames.front() the root. After
        // it only symbols count, at any depth.
        if (!frames.empty() && std::string_view(element) != "symbol")
            return;
        g_markup_parse_context_get_position(context, &place.m_Line, nullptr);
        frames.emplace_back(Node::Kind::Map, place);
        for (; *names; ++names, ++values)
            frames.back().Set(*names, Node::Scalar(*values, false, place));
    };
    const Owned<GMarkupParseContext, g_markup_parse_context_free> context(
        g_markup_parse_context_new(&parser, GMarkupParseFlags{}, &reading, nullptr));
    GError* error = nullptr;
    // The end is parsed only if the text went through, as GLib wants no second call after an
    // error. It reports elements left open.
    if (g_markup_parse_context_parse(context.get(), text.data(), std::ssize(text), &error))
        g_markup_parse_context_end_parse(context.get(), &error);
    // Asked before Check throws, so that the error names the line where parsing stopped rather
    // than that of the last frame.
    g_markup_parse_context_get_position(context.get(), &reading.m_File.m_Line, nullptr);
    Check(error, reading.m_File);
    if (reading.m_Frames.empty())
        throw SourceError(file, "expected an <svg> element");
    return std::move(reading.m_Frames);
}

// The numbers of an attribute such as "0 0 64 64" or "64px".
Node NumbersOf(const Node& attribute)
{
    Node numbers(Node::Kind::List, attribute.Where());
    // Each word is cut at its first "p" or comma: "64px" gives 64, and "0, 0, 64, 32" gives 0, 0,
    // 64 and 32.
    for (const std::string_view word : SplitWords(attribute.Text()))
        numbers.Append(Node::Scalar(std::string(word.substr(0, word.find_first_of("p,"))), false, attribute.Where()));
    return numbers;
}

// The size in SVG units, before scaling. Width and height win if both are there; otherwise the
// last two numbers of the viewBox count, so "0 0 64 32" gives 64 by 32.
glm::vec2 SizeOf(const Node& frame)
{
    if (frame["width"] && frame["height"])
        return {NumbersOf(frame["width"]).Items(1, 1)[0].Positive(),
                NumbersOf(frame["height"]).Items(1, 1)[0].Positive()};
    if (!frame["viewBox"])
        frame.Fail("expected a width and a height, or a viewBox");
    const Node box = NumbersOf(frame["viewBox"]);
    return {box.Items(4, 4)[2].Positive(), box.Items()[3].Positive()};
}

// One number for all sides, two for across and down, or four.
glm::ivec4 BorderOf(const Node& frame, float scale)
{
    if (!frame["data-border"])
        return glm::ivec4(0);
    const Node numbers = NumbersOf(frame["data-border"]);
    const auto sides = numbers.Items(1, 4);
    glm::vec4 border;
    // The numbers repeat in turn: "10 4" gives 10 left, 4 top, 10 right and 4 bottom. Three would
    // put the first on the bottom as well, hence their refusal below.
    for (int side = 0; side < 4; ++side)
        border[side] = sides[side % sides.size()].Float();
    if (sides.size() == 3 || border.x + border.z > SizeOf(frame).x || border.y + border.w > SizeOf(frame).y)
        frame["data-border"].Expected("1, 2 or 4 widths that fit inside the sprite");
    // The fit was checked in units; only here do they become pixels, so 10 at a scale of 2 gives
    // 20.
    return round(border * scale);
}

// Divides the colour by alpha, rounding to nearest: 64 at alpha 128 gives (64 * 255 + 64) / 128 =
// 128. Clear pixels are skipped, which avoids a division by zero, and get their colour from
// BleedEdges.
Image ToImage(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    Image image(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    for (int y = 0; y < image.Height(); ++y) {
        // Rows are found by the stride, since Cairo may pad them beyond four bytes a pixel.
        const uint8_t* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
        for (int x = 0; x < image.Width(); ++x, row += 4) {
            // Cairo keeps blue first, and the colour multiplied by alpha.
            if (const int alpha = row[3])
                image.At(x, y) = {min((glm::ivec3(row[2], row[1], row[0]) * 255 + alpha / 2) / alpha, 255), alpha};
        }
    }
    image.BleedEdges();
    return image;
}

// One parsed text, from which Draw can render several elements, so a sheet is parsed for rendering
// just once.
class Drawing {
public:
    Drawing(const std::string& text, const Place& place, float scale) : m_Scale(scale)
    {
        GError* error = nullptr;
        m_Handle.reset(rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(text.data()), text.size(), &error));
        Check(error, place);
    }

    // The element with that "#id", or with none the whole drawing.
    Sprite Draw(const std::string& name, const Node& frame, const char* element) const
    {
        // Rounded to whole pixels, but at least one: 10.3 units at a scale of 2 give 21.
        const glm::vec2 size = SizeOf(frame), pixels = max(round(size * m_Scale), 1.f);
        if (pixels.x > kLargestSide || pixels.y > kLargestSide)
            frame.Fail(fmt::format("expected at most {} pixels a side", kLargestSide));
        const Owned<cairo_surface_t, cairo_surface_destroy> surface(
            cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(pixels.x), static_cast<int>(pixels.y)));
        const Owned<cairo_t, cairo_destroy> pen(cairo_create(surface.get()));
        // The viewport below is in units, and this scale takes it to pixels.
        cairo_scale(pen.get(), m_Scale, m_Scale);
        const RsvgRectangle viewport{0, 0, size.x, size.y};
        GError* error = nullptr;
        rsvg_handle_render_layer(m_Handle.get(), pen.get(), element, &viewport, &error);
        Check(error, frame.Where());
        return {name, ToImage(surface.get()), BorderOf(frame, m_Scale), frame.Where()};
    }

private:
    Owned<RsvgHandle, g_object_unref> m_Handle;
    float m_Scale;
};

// A symbol is drawn only where it is used, so each gets a use at the origin, which is then drawn alone.
std::vector<Sprite> DrawSheet(std::string text, std::vector<Node> symbols, const Place& place, float scale)
{
    // Only the list loses these symbols. They stay in the text, where others can still refer to
    // them.
    std::erase_if(symbols, [](const Node& symbol) { return symbol.Required("id").Text().starts_with('_'); });
    if (symbols.empty())
        throw SourceError(place, "expected a size on the <svg>, or <symbol> elements in it");
    for (const Node& symbol : symbols) {
        // Inserted before the last closing tag, the root's, so that the uses become its children.
        // Symbol "gem" is then drawn by the id "gem.drawn".
        text.insert(text.rfind("</"), fmt::format(R"(<use id="{0}.drawn" href="#{0}" width="{1}" height="{2}"/>)",
                                                  symbol["id"].Text(), SizeOf(symbol).x, SizeOf(symbol).y));
    }
    const Drawing drawing(text, place, scale);
    std::vector<Sprite> sprites;
    for (const Node& symbol : symbols) {
        const std::string& id = symbol["id"].Text();
        sprites.push_back(drawing.Draw(symbol["data-name"].TextOr(id), symbol, ("#" + id + ".drawn").c_str()));
    }
    return sprites;
}

}  // namespace

// Any one of the three attributes makes the file a single sprite, so a lone width fails in SizeOf
// instead of passing for a sheet. The result is never empty, as DrawSheet throws when no symbol is
// left; callers may take its front.
std::vector<Sprite> DrawSprites(Job& job, const Path& file, float scale)
{
    const Place place = Place::In(file.string());
    const std::string text = job.Read(file, place);
    const std::vector<Node> frames = ReadFrames(text, place);
    const Node& root = frames.front();
    if (root["width"] || root["height"] || root["viewBox"])
        return {Drawing(text, place, scale).Draw(file.stem().string(), root, nullptr)};
    return DrawSheet(text, {frames.begin() + 1, frames.end()}, place, scale);
}

}  // namespace pack

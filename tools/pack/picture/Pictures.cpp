#include "pack/picture/Pictures.h"

#include "pack/picture/Svg.h"
#include "pack/source/Json.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <set>

namespace pack {
namespace {

constexpr float kPixelsPerUnit = 2;
constexpr int kMargin = 4;  // enough for a sprite shown at a quarter of its size
constexpr int kLargestAtlas = 4096;

struct Layout {
    glm::ivec2 m_Size;
    std::vector<glm::ivec2> m_Corners;  // of each sprite, from the top left
};

// For each sprite, the first one with the same pixels: itself, or one drawn the same under another name.
std::vector<size_t> FirstOfEachLook(const std::vector<Sprite>& sprites)
{
    std::vector<size_t> first(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i)
        first[i] = size_t(std::ranges::find(sprites, sprites[i].m_Image, &Sprite::m_Image) - sprites.begin());
    return first;
}

// The top edge of what has been placed: runs of columns of one height, from the left.
class Skyline {
public:
    explicit Skyline(int width) : m_Runs{{0, 0, width}} {}

    // The lowest place for a sprite of that size, the leftmost of equals; its top is negative where none fits.
    glm::ivec2 Lowest(glm::ivec2 size) const
    {
        glm::ivec2 best{0, -1};
        int bestBottom = std::numeric_limits<int>::max();
        for (size_t i = 0; i < m_Runs.size(); ++i) {
            const int top = TopUnder(i, size.x);
            if (top >= 0 && top + size.y < bestBottom) {
                best = {m_Runs[i].x, top};
                bestBottom = top + size.y;
            }
        }
        return best;
    }

    void Place(glm::ivec2 corner, glm::ivec2 size)
    {
        const int left = corner.x, right = corner.x + size.x;
        std::vector<Run> runs;
        for (const Run& run : m_Runs) {
            if (run.x < left)
                runs.push_back({run.x, run.top, std::min(run.width, left - run.x)});
            if (run.x <= left && left < run.x + run.width)
                runs.push_back({left, corner.y + size.y, size.x});
            if (run.x + run.width > right)
                runs.push_back({std::max(run.x, right), run.top, run.x + run.width - std::max(run.x, right)});
        }
        m_Runs.clear();
        for (const Run& run : runs) {
            if (!m_Runs.empty() && m_Runs.back().top == run.top)
                m_Runs.back().width += run.width;
            else
                m_Runs.push_back(run);
        }
    }

private:
    struct Run {
        int x;
        int top;
        int width;
    };

    // The highest top over the columns that a sprite of that width covers from run i; -1 past the right edge.
    int TopUnder(size_t i, int width) const
    {
        int top = 0;
        for (int covered = 0; covered < width; covered += m_Runs[i++].width) {
            if (i == m_Runs.size())
                return -1;
            top = std::max(top, m_Runs[i].top);
        }
        return top;
    }

    std::vector<Run> m_Runs;
};

// Puts each sprite, the tallest first, where its bottom is lowest, so that short ones fill the room beside tall ones.
// Sprites that look the same share their pixels.
Layout Shelve(const std::vector<Sprite>& sprites, int width)
{
    const std::vector<size_t> firstOfLook = FirstOfEachLook(sprites);
    std::vector<size_t> order;
    for (size_t i = 0; i < sprites.size(); ++i) {
        if (firstOfLook[i] == i)
            order.push_back(i);
    }
    std::ranges::stable_sort(order, std::greater(), [&](size_t i) { return sprites[i].m_Image.Height(); });
    Layout layout{{width, 0}, std::vector<glm::ivec2>(sprites.size())};
    Skyline skyline(width);
    for (const size_t i : order) {
        const glm::ivec2 size = glm::ivec2(sprites[i].m_Image.Width(), sprites[i].m_Image.Height()) + 2 * kMargin;
        const glm::ivec2 corner = skyline.Lowest(size);
        if (corner.y < 0)  // wider than the atlas
            return {{width, std::numeric_limits<int>::max()}, {}};
        skyline.Place(corner, size);
        layout.m_Corners[i] = corner + kMargin;
        layout.m_Size = max(layout.m_Size, corner + size);
    }
    for (size_t i = 0; i < sprites.size(); ++i)
        layout.m_Corners[i] = layout.m_Corners[firstOfLook[i]];
    return layout;
}

Layout Arrange(const std::vector<Sprite>& sprites, const Place& blame)
{
    for (int width = 64; width <= kLargestAtlas; width *= 2) {
        const Layout layout = Shelve(sprites, width);
        if (layout.m_Size.x == width && layout.m_Size.y <= width)
            return layout;
    }
    throw SourceError(blame, fmt::format("the sprites do not fit in {0} by {0} pixels", kLargestAtlas));
}

// The name of a page's picture: the atlas's own for the first, then "-2", "-3" and on.
std::string PageName(const std::string& atlas, size_t page)
{
    return page == 0 ? atlas : fmt::format("{}-{}", atlas, page + 1);
}

// Each page is a picture of its own, which goes to the graphics device when a sprite of it is first drawn, or when the
// game asks for it by its name ahead of the screens that draw from it.
struct Page {
    std::string m_Name;
    std::vector<Sprite> m_Sprites;
};

void EmitAtlas(Job& job, const std::string& name, const std::vector<Page>& pages, float scale)
{
    std::set<std::string> names;
    std::vector<std::string> entries;
    std::vector<std::string> morePages;
    std::vector<std::string> pageNames;
    for (size_t page = 0; page < pages.size(); ++page) {
        const std::vector<Sprite>& sprites = pages[page].m_Sprites;
        pageNames.push_back(QuoteJson(pages[page].m_Name));
        const Layout layout = Arrange(sprites, job.Where());
        Image atlas(layout.m_Size.x, layout.m_Size.y);
        for (size_t i = 0; i < sprites.size(); ++i) {
            const auto& [sprite, image, border, place] = sprites[i];
            if (!names.insert(sprite).second)
                throw SourceError(place, "there are two sprites named '" + sprite + "'");
            const glm::ivec2 corner = layout.m_Corners[i];
            atlas.Paste(image, corner.x, corner.y, kMargin);
            entries.push_back(
                fmt::format(R"({{"name":{},"x":{},"y":{},"width":{},"height":{},"border":[{},{},{},{}],"page":{}}})",
                            QuoteJson(sprite), corner.x, corner.y, image.Width(), image.Height(), border.x, border.y,
                            border.z, border.w, page));
        }
        job.Emit(PageName(name, page) + ".png", atlas.EncodePng());
        if (page > 0)
            morePages.push_back(QuoteJson(PageName(name, page)));
    }
    job.Emit(
        name + ".json",
        fmt::format(
            R"({{"type":"Atlas","m_Texture":{},"m_MorePages":[{}],"m_PageNames":[{}],"m_Sprites":[{}],"m_PixelsPerUnit":{}}})",
            QuoteJson(name), fmt::join(morePages, ","), fmt::join(pageNames, ","), fmt::join(entries, ","), scale));
}

}  // namespace

void ConvertPicture(Job& job, const std::string& name)
{
    for (const Sprite& sprite : DrawSprites(job, job.SourceFile(), 1))
        job.Emit((Path(name).parent_path() / sprite.m_Name).string() + ".png", sprite.m_Image.EncodePng());
}

void ConvertAtlasSheet(Job& job, const std::string& name)
{
    const std::vector<Sprite> sprites = DrawSprites(job, job.SourceFile(), kPixelsPerUnit);
    if (sprites.front().m_Name == job.SourceFile().stem())
        throw SourceError(sprites.front().m_Place, "expected no width, height or viewBox on the <svg> of a sheet");
    EmitAtlas(job, name, {{"", sprites}}, kPixelsPerUnit);
}

void ConvertAtlasList(Job& job, const Document& document)
{
    const Node& body = document.m_Body;
    body.AllowOnly("from scale pages");
    const float scale = body["scale"] ? body["scale"].Positive() : kPixelsPerUnit;
    std::vector<Sprite> sprites;
    for (const Node& from : body.Required("from").Items()) {
        const Path path = job.Locate(from.Text(), from.Where());
        for (const Path& file : is_directory(path) ? job.List(path, ".svg") : std::vector{path})
            std::ranges::move(DrawSprites(job, file, scale), std::back_inserter(sprites));
    }
    if (sprites.empty())
        body["from"].Expected("at least one drawing");
    // The sprites that a screen draws can lie on a page of their own, so that it needs only that one; those that no
    // page names lie on the last, "rest".
    std::vector<Page> pages;
    if (const Node& named = body["pages"]) {
        if (!named.IsMap())
            named.Expected("pages by name, each a list of sprites");
        for (const Node& page : named.Entries()) {
            if (page.Key() == "rest")
                throw SourceError(page.KeyWhere(), "the page 'rest' holds the sprites that no other page names");
            pages.push_back({page.Key(), {}});
            for (const Node& listed : page.Items()) {
                const auto found = std::ranges::find(sprites, listed.Text(), &Sprite::m_Name);
                if (found == sprites.end())
                    throw SourceError(listed.Where(), "no drawing has a sprite '" + listed.Text() + "'");
                pages.back().m_Sprites.push_back(std::move(*found));
                sprites.erase(found);
            }
            if (pages.back().m_Sprites.empty())
                page.Expected("at least one sprite");
        }
    }
    if (!sprites.empty() || pages.empty())
        pages.push_back({pages.empty() ? "" : "rest", std::move(sprites)});
    EmitAtlas(job, document.m_Name, pages, scale);
}

}  // namespace pack

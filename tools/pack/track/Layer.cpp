/*
 * Assembles a layer from contents shared by all its variants and contents of each variant's own.
 * Every variant has one bit, and an object carries the bits of the variants that show it. Shared
 * contents are added first, under all bits, because each variant's count of objects includes them.
 * Charts and lists both end in AddObject, which numbers the objects in one common map. The speeds
 * are checked last, when every variant has handed in its range.
 */
#include "pack/track/Layer.h"

#include "pack/track/Build.h"
#include "pack/track/Chart.h"
#include "pack/track/LayerObject.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

using namespace build;

constexpr float kUsualStep = 3;
constexpr float kTopSpeed = 100;
constexpr size_t kMostConfigs = 16;  // each may get a mirrored twin, and a flag word has 32 bits
// Holds for each variant, with the shared objects counted in.
constexpr int kMostObjects = 1024;

Node ListOf(const Node& names)
{
    Node list = List();
    for (const Node& name : names.Items())
        Add(list, name);
    return list;
}

class LayerBuilder {
public:
    LayerBuilder(Job& job, const Node& source)
        : m_Source(source), m_Reference(Reference::Load(job, source.Required("ref")))
    {
    }

    Node Build()
    {
        // A layer without variants is built as one that has nothing of its own. This needs a name,
        // since the span below looks into it.
        const Node plain = Map({{"Default", Map()}});
        const std::span<const Node> configs = (m_Source["configs"] ? m_Source["configs"] : plain).Entries();
        if (configs.size() > kMostConfigs)
            m_Source["configs"].Fail(fmt::format("a layer has at most {} variants", kMostConfigs));
        // Three variants give 7 for the shared contents, and 1, 2 and 4 for their own. The limit
        // above must come first, to keep the shifts within an int.
        const int shared = AddContents(m_Source, (1 << configs.size()) - 1);
        for (size_t index = 0; index < configs.size(); ++index)
            AddConfig(configs[index], 1 << index, shared);
        CheckSpeeds();

        Node root = Object("GameTrackLayer", Map({{"refTrack", "$" + m_Source["ref"].Text()},
                                                  {"configurations", m_Configurations},
                                                  {"categoryFlags", m_Source["categories"]},
                                                  {"requiredThemes", ListOf(m_Source["themes"])},
                                                  {"excludeThemes", ListOf(m_Source["notThemes"])},
                                                  {"dynamicLength", int(std::ceil(m_Reference.m_Length))}}));
        Put(root, "children", Map({{"Track Objects", Group(m_Objects)}}));
        return root;
    }

private:
    void AddConfig(const Node& config, int flag, int sharedObjects)
    {
        config.AllowOnly("speeds mirror step chart objects");
        const int objects = sharedObjects + AddContents(config, flag);
        if (objects == 0 && !m_Source["empty"].BoolOr(false))
            m_Source.Fail("'" + config.Key() + "' would show nothing; say 'empty: true' if that is meant");
        if (objects > kMostObjects)
            m_Source.Fail(fmt::format("'{}' has more than {} objects", config.Key(), kMostObjects));

        const Node speeds = config["speeds"] ? config["speeds"] : List({0, kTopSpeed});
        // Refers to the element in m_Speeds, which holds only until the next variant is added.
        const auto& [slowest, fastest] =
            m_Speeds.emplace_back(speeds.Items(2, 2)[0].Float(), speeds.Items(2, 2)[1].Float());
        // The variant's own "mirror" counts first, then the layer's; with neither, a variant is
        // mirrorable if it or the layer has a chart.
        const bool hasChart = config["chart"] || m_Source["chart"];
        Add(m_Configurations, Map({{"name", config.Key()},
                                   {"minSpeed", slowest},
                                   {"maxSpeed", fastest},
                                   {"mirrorable", config["mirror"].BoolOr(m_Source["mirror"].BoolOr(hasChart))}}));
    }

    void CheckSpeeds()
    {
        // In order of the slowest speed, each range must begin where the earlier ones reach. 0 to
        // 40 and 30 to 100 cover everything; with 0 to 40 and 50 to 100 the cover stops at 40, and
        // the layer is refused.
        std::ranges::sort(m_Speeds);
        float covered = 0;
        for (const auto& [slowest, fastest] : m_Speeds) {
            if (slowest <= covered)
                covered = std::max(covered, fastest);
        }
        if (covered < kTopSpeed)
            m_Source.Fail(fmt::format("no variant is for speeds just above {}", covered));
    }

    // Gives the number of objects.
    int AddContents(const Node& part, int configs)
    {
        // The count runs on through the whole layer, so the difference is what this part added.
        const int before = m_Count;
        const float step = part["step"].FloatOr(m_Source["step"].FloatOr(kUsualStep));
        // A piece of 60 m with a step of 3 has room for 20 columns. The part's own step goes
        // before the layer's.
        for (const ChartRun& run :
             ReadChart(part["chart"], m_Reference.m_Lanes, int(std::lround(m_Reference.m_Length / step)))) {
            for (const Node& description : LookUp(std::string(1, run.m_Symbol), run.m_Place))
                AddRun(description, run, step, configs);
        }
        for (const Node& entry : part["objects"].Items())
            AddListed(entry, step, configs);
        return m_Count - before;
    }

    std::span<const Node> LookUp(const std::string& name, const Place& blame) const
    {
        // The one to blame is the place that used the name, not the legend. The span looks into
        // the source.
        const Node& found = m_Source["legend"][name];
        if (!found)
            throw SourceError(blame, "the legend has no '" + name + "': add it there, or use one of its characters");
        return found.Items();
    }

    void AddRun(Node description, const ChartRun& run, float step, int configs)
    {
        // Four characters in a row at a step of 3 become a single row 9 m long, from the first to
        // the last, or else four objects 3 m apart.
        const bool isRow = IsRow(description);
        if (isRow)
            Put(description, "length", float(run.m_Count - 1) * step);
        for (int column = run.m_Column; column < run.m_Column + (isRow ? 1 : run.m_Count); ++column)
            AddObject(description, {m_Reference.LaneX(run.m_Lane), float(column) * step, configs, run.m_Place}, step);
    }

    void AddListed(Node entry, float step, int configs)
    {
        // "at", "every" and "use" must be taken out before the entry is merged, or they would end
        // up among the object's fields. Listed objects start from an x of 0 rather than from a
        // lane.
        const std::vector<float> distances = TakeDistances(entry);
        const Node use = entry.Take("use");
        for (Node description : use ? LookUp(use.Text(), use.Where()) : entry.Items()) {
            description.Merge(entry);
            for (const float distance : distances)
                AddObject(description, {0, distance, configs, entry.Where()}, step);
        }
    }

    std::vector<float> TakeDistances(Node& entry) const
    {
        const Node at = entry.Find("at") ? entry.Take("at") : List({0});
        const Node every = entry.Take("every");
        std::vector<float> distances;
        for (const Node& start : at.Items()) {
            distances.push_back(start.Float());
            // Each start repeats up to, but not at, the end of the piece: at 10, every 20, on 60 m
            // gives 10, 30 and 50. The interval must be above zero, or this would not end.
            while (every && distances.back() + every.Positive() < m_Reference.m_Length)
                distances.push_back(distances.back() + every.Positive());
        }
        return distances;
    }

    void AddObject(Node description, const Spot& spot, float step)
    {
        // Without a spacing of its own, a row has its pick-ups one step apart, as wide as the
        // chart's columns.
        if (IsRow(description) && !description.Find("spacing"))
            Put(description, "spacing", step);
        LayerObject made = BuildLayerObject(description, spot, m_Reference);
        // The number keeps the keys apart, since objects of one kind would otherwise share a name
        // in the map.
        Put(m_Objects, fmt::format("{} {}", made.m_Kind, ++m_Count), std::move(made.m_Object));
    }

    const Node& m_Source;
    Reference m_Reference;
    Node m_Configurations = List();
    Node m_Objects = Map();
    std::vector<std::pair<float, float>> m_Speeds;
    int m_Count = 0;
};

}  // namespace

Node BuildLayer(Job& job, const Node& source)
{
    source.AllowOnly("ref categories themes notThemes legend chart step objects mirror configs empty");
    for (const char* key : {"themes", "notThemes"}) {
        for (const Node& theme : source[key].Items())
            job.Refer("theme", theme.Text(), theme.Where());
    }
    return LayerBuilder(job, source).Build();
}

}  // namespace pack

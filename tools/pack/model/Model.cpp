/*
 * Builds a Model from a document by walking its parts recursively. BuildPart takes a node as a
 * name, a list or a map of keys. A map is built once for each planned copy, from its shape, its
 * nested parts and the operators on them, and the results are merged into one Assembly. Nested
 * parts know the one around them through a chain of Part objects, through which material, bone and
 * blend are inherited. On the way the builder collects the materials in use and keeps the other
 * models it has loaded.
 */
#include "pack/model/Model.h"

#include "pack/model/Copies.h"
#include "pack/model/Operators.h"
#include "pack/model/Shapes.h"

#include <fmt/format.h>

namespace pack {
namespace {

constexpr int kDeepestPart = 64;
constexpr std::string_view kPartKeys = "parts use pick node pivot parent mirror occlusion seed color sides smooth "
                                       "material bone blend palette recolor materials define bones";

class ModelBuilder {
public:
    ModelBuilder(Job& job, const Document& document) : m_Job(job), m_Model{{}, Skeleton(document.m_Body["bones"])} {}

    // Runs on an expiring builder, because it moves the finished model out. The dice start from
    // the file name without its folder, so moving the document does not change them.
    Model Build(const Document& document) &&
    {
        m_Model.m_Root = BuildPart(document.m_Body, nullptr, Dice(Path(document.m_Name).filename().string()));
        m_Model.m_Root.m_Name = Path(document.m_Name).filename().string();
        return std::move(m_Model);
    }

private:
    Assembly BuildList(const Node& list, const Part* outer, Dice dice)
    {
        Assembly assembly;
        for (size_t i = 0; i < list.Items().size(); ++i)
            assembly.Add(BuildPart(list.Items()[i], outer, dice.Fork(i)));
        return assembly;
    }

    Assembly BuildPart(const Node& keys, const Part* outer, Dice dice)
    {
        // Names can lead back to themselves, through 'define' or through models that use each
        // other. The depth limit ends this before the stack does.
        if (outer && outer->Depth() > kDeepestPart)
            keys.Fail("this part is used inside itself");
        if (keys.IsScalar())
            return BuildNamed(keys, Part(m_NoKeys, outer, dice), dice);
        if (!keys.IsMap())
            return BuildList(keys, outer, dice);
        CheckKeys(keys);
        // A seed replaces the dice handed in from outside, so the part no longer depends on its
        // position in a list.
        if (keys["seed"])
            dice = Dice(keys["seed"].Text());

        Assembly assembly;
        uint64_t number = 0;
        // Each copy gets dice forked by its number, so copies of one part can differ.
        for (const Copy& copy : PlanCopies(Part(keys, outer, dice)))
            assembly.Add(BuildCopy(Part(keys, outer, dice.Fork(number++)), copy));
        // Each axis mirrors everything gathered so far, earlier mirrors included: two axes turn
        // one part into four.
        for (const Node& axis : keys["mirror"].Items())
            assembly.Add(assembly.Mirrored(ReadAxis(axis, 0)));
        if (keys["occlusion"])
            Occlude(assembly, keys["occlusion"]);
        return assembly;
    }

    // A name under "define", or the path of another model.
    Assembly BuildNamed(const Node& name, const Part& outer, Dice dice)
    {
        if (const Node& defined = outer.LookUp("define", name.Text()))
            return BuildPart(defined, &outer, dice);
        if (name.Text().find('/') == std::string::npos)
            name.Expected("a name under 'define', or a model's path");
        // Each model is loaded once. Entries of a std::map stay in place, so the node passed on
        // remains valid while nested parts add more.
        if (!m_Used.contains(name.Text()))
            m_Used[name.Text()] = LoadIncluded(m_Job, name);
        return BuildPart(m_Used[name.Text()], &outer, dice);
    }

    // The order matters: operators, 'on' and the pivot work in the part's own space, so the copy's
    // placement comes last.
    Assembly BuildCopy(const Part& part, const Copy& copy)
    {
        Assembly assembly = BuildContents(part);
        ApplyOperators(assembly, part);
        Tint(assembly, copy.m_Tint);
        // A lowest point of -0.5 gives a move of 0.5, so the part rests on y = 0.
        if (part["on"])
            assembly.Move({{0, -assembly.Measure().m_Min.y, 0}});
        if (part["node"])
            assembly = AsNode(std::move(assembly), part);
        else if (part["pivot"] || part["parent"])
            part.Keys().Fail("expected a 'node' to go with 'pivot' or 'parent'");
        assembly.Move(copy.m_Placement);
        return assembly;
    }

    Assembly BuildContents(const Part& part)
    {
        Assembly assembly;
        if (const Shape* shape = FindShape(part.Keys()))
            assembly.m_Solids.push_back(Dressed(MakeSolid(*shape, part), part));
        assembly.Add(BuildList(part["use"], &part, part.DiceFor("use")));
        assembly.Add(BuildList(part["parts"], &part, part.DiceFor("parts")));
        // Just the chosen part is built, so a mistake in another choice goes unnoticed until that
        // one is picked.
        if (part["pick"]) {
            const auto choices = part["pick"].Items(1, SIZE_MAX);
            assembly.Add(BuildPart(choices[part.DiceFor("pick").Below(choices.size())], &part, part.DiceFor("picked")));
        }
        return assembly;
    }

    Solid Dressed(Solid solid, const Part& part)
    {
        if (const Node& material = part.Inherited("material")) {
            const Node& settings = part.LookUp("materials", material.Text());
            if (!settings.IsMap())
                material.Expected("a name under 'materials'");
            solid.m_Material = material.Text();
            // The glTF writer looks up the settings by the solid's material name and relies on
            // this entry.
            m_Model.m_Materials.try_emplace(material.Text(), settings);
        }
        // Four is as many joints as an exported vertex carries.
        for (const Node& bone : part.Inherited("bone").Items(0, 4)) {
            if (std::ranges::count(solid.m_Bones, bone.Text()) > 0)
                bone.Expected("each bone once");
            solid.m_Bones.push_back(BoneName(bone));
        }
        solid.m_Blend = part.Inherited("blend") ? part.Inherited("blend").Positive() : 0.08f;
        return solid;
    }

    // Wraps the contents as the one inner node of an empty assembly, so that name, pivot and
    // parent bone stay with them and apart from the solids around.
    Assembly AsNode(Assembly contents, const Part& part) const
    {
        contents.m_Name = part["node"].Text();
        contents.m_Pivot = part["pivot"] ? ReadPoint(part["pivot"]) : Vec3(0);
        contents.m_ParentBone = part["parent"] ? BoneName(part["parent"]) : "";
        Assembly holder;
        holder.m_Nodes.push_back(std::move(contents));
        return holder;
    }

    const std::string& BoneName(const Node& name) const
    {
        if (m_Model.m_Skeleton.Find(name.Text()) < 0)
            name.Expected("a name under 'bones'");
        return name.Text();
    }

    static void CheckKeys(const Node& keys)
    {
        static const std::string kCommon = fmt::format("{} {}{}", kPartKeys, kCopyKeys, OperatorNames());
        // A part with a shape may use that shape's options, but not those of another.
        // OperatorNames() begins with a space, so the format above puts none before it.
        const Shape* shape = FindShape(keys);
        keys.AllowOnly(shape ? fmt::format("{} {} {}", shape->m_Name, shape->m_Options, kCommon)
                             : kCommon + ShapeNames());
    }

    Job& m_Job;
    Model m_Model;
    std::map<std::string, Node> m_Used;  // other models, by path
    const Node m_NoKeys;
};

}  // namespace

Model BuildModel(Job& job, const Document& document)
{
    return ModelBuilder(job, document).Build(document);
}

}  // namespace pack

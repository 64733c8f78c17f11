#include "pack/source/Document.h"

#include "pack/check/Classes.h"
#include "pack/check/Texts.h"
#include "pack/source/Parameters.h"
#include "pack/source/Yaml.h"

#include <algorithm>

namespace pack {
namespace {

constexpr int kDeepestInclude = 40;

class Includer {
public:
    // What the parts that one include takes know of parameters.
    struct Known {
        std::vector<std::string> m_Declared;
        std::vector<const Node*> m_Bodies;
    };

    explicit Includer(Job& job) : m_Job(job) {}

    // A file, or the part of it at a path of keys, with its parameters filled and its own includes made.
    // The names of the parameters that it declares or mentions are added to `known`, where that is given.
    Node Load(const Path& file, const Path& part, const Node& arguments, const Place& blame, Known* known = nullptr)
    {
        const Step step{file.string() + "#" + part.string(), NameOf(file, part)};
        const auto repeated = std::ranges::find(m_Chain, step.m_Key, &Step::m_Key);
        const bool isRepeated = repeated != m_Chain.end();
        const size_t loop = isRepeated ? size_t(repeated - m_Chain.begin()) : 0;
        m_Chain.push_back(step);
        if (isRepeated || int(m_Chain.size()) > kDeepestInclude)
            throw SourceError(blame, "this include leads back to itself: " + ChainText(loop));
        Node parameters(Node::Kind::Map, blame);
        const Node* chosen = &Parsed(file, blame);
        AddDefaults(parameters, *chosen, arguments);
        Declare(*chosen, known);
        for (const Path& key : part) {
            chosen = chosen->Find(key.string());
            if (!chosen)
                throw SourceError(blame, file.string() + " has no part '" + part.string() + "'");
            AddDefaults(parameters, *chosen, arguments);
            Declare(*chosen, known);
        }
        if (known)
            known->m_Bodies.push_back(chosen);
        Node body = *chosen;
        body.Take("params");
        body.Take("anchors");
        body = FillParameters(body, parameters);
        Expand(body);
        m_Chain.pop_back();
        return body;
    }

    // The reference is "path", "path#part", or "#part" of the file in which it was written.
    Node Include(const Node& reference, const Node& arguments, Known* known = nullptr)
    {
        const std::string& text = reference.Text();
        const size_t mark = std::min(text.find('#'), text.size());
        const Path file = mark == 0 ? Path(*reference.Where().m_File)
                                    : m_Job.Locate(text.substr(0, mark) + ".yaml", reference.Where());
        return Load(file, text.substr(std::min(mark + 1, text.size())), arguments, reference.Where(), known);
    }

private:
    // A file, or a part of one, being included. Includes have no conditions, so one that is met again within itself
    // would go on without end.
    struct Step {
        std::string m_Key;
        std::string m_Name;  // as an include names it
    };

    std::string NameOf(const Path& file, const Path& part) const
    {
        std::string name = file.string();
        for (const Path& root : m_Job.Roots()) {
            if (Path within = file.lexically_relative(root); !within.empty() && *within.begin() != "..") {
                name = within.replace_extension().string();
                break;
            }
        }
        return part.empty() ? name : name + "#" + part.string();
    }

    // The includes from the given one on.
    std::string ChainText(size_t from) const
    {
        std::string text = m_Chain[from].m_Name;
        for (size_t i = from + 1; i < m_Chain.size(); ++i)
            text += (i == from + 1 ? " includes " : ", which includes ") + m_Chain[i].m_Name;
        return text;
    }

    const Node& Parsed(const Path& file, const Place& blame)
    {
        if (!m_Parsed.contains(file)) {
            const std::string text = m_Job.Read(file, blame);
            RequireUtf8(text, file.string());
            m_Parsed[file] = ParseYaml(text, file.string());
        }
        return m_Parsed[file];
    }

    // A default may mention the arguments, and the defaults above it.
    static void AddDefaults(Node& parameters, const Node& owner, const Node& arguments)
    {
        for (const Node& argument : arguments.Entries())
            parameters.Set(argument.Key(), argument);
        for (const Node& fallback : owner["params"].Entries()) {
            if (!arguments.Find(fallback.Key()))
                parameters.Set(fallback.Key(), FillParameters(fallback, parameters));
        }
    }

    // Its defaults may mention an argument too.
    static void Declare(const Node& owner, Known* known)
    {
        const Node* parameters = known ? owner.Find("params") : nullptr;
        if (!parameters)
            return;
        for (const Node& parameter : parameters->Entries())
            known->m_Declared.push_back(parameter.Key());
        known->m_Bodies.push_back(parameters);
    }

    // Whether a key or scalar within `node` mentions the parameter, as $name or ${name}.
    static bool Mentions(const Node& node, const std::string& name)
    {
        const auto says = [&](const std::string& text) {
            return text.find("$" + name) != text.npos || text.find("${" + name) != text.npos;
        };
        if (says(node.Key()))
            return true;
        if (node.IsScalar())
            return says(node.Text());
        const std::span<const Node> inner = node.IsList() ? node.Items() : node.Entries();
        return std::ranges::any_of(inner, [&](const Node& child) { return Mentions(child, name); });
    }

    // An argument that none of the included parts declares or mentions is a slip, most often a misspelt name.
    static void CheckArguments(const Node& arguments, const Known& known, const Node& references)
    {
        for (const Node& argument : arguments.Entries()) {
            const std::string& name = argument.Key();
            if (std::ranges::find(known.m_Declared, name) != known.m_Declared.end() ||
                std::ranges::any_of(known.m_Bodies, [&](const Node* body) { return Mentions(*body, name); }))
                continue;
            std::string included;
            for (const Node& reference : references.Items())
                included += (included.empty() ? "" : " or ") + reference.Text();
            const Place& where = argument.KeyWhere().m_File ? argument.KeyWhere() : references.Where();
            throw SourceError(where, included + " takes no parameter '" + name + "'" + Suggest(name, known.m_Declared));
        }
    }

    void Expand(Node& node)
    {
        for (Node& child : node.Children())
            Expand(child);
        if (!node.Find("include"))
            return;
        const Node references = node.Take("include");
        const Node arguments = node.Take("with");
        Node merged(Node::Kind::Map, node.Where());
        Known known;
        for (const Node& reference : references.Items())
            merged.Merge(Include(reference, arguments, &known));
        CheckArguments(arguments, known, references);
        if (!node.Entries().empty())
            merged.Merge(node);
        node.Become(std::move(merged));
    }

    Job& m_Job;
    std::map<Path, Node> m_Parsed;
    std::vector<Step> m_Chain;
};

}  // namespace

std::vector<Document> LoadDocuments(Job& job, const std::string& name)
{
    Node body = Includer(job).Load(job.SourceFile(), {}, {}, job.Where());
    if (!body["files"].IsMap())
        return {{name, body, body.Where().m_File ? body.Where() : job.Where()}};
    const Node files = body.Take("files");
    std::vector<Document> documents;
    for (const Node& file : files.Entries()) {
        documents.push_back(
            {(Path(name).parent_path() / file.Key()).lexically_normal().string(), body, file.KeyWhere()});
        if (file)
            documents.back().m_Body.Merge(file);
    }
    return documents;
}

Node LoadIncluded(Job& job, const Node& reference)
{
    return Includer(job).Include(reference, {});
}

}  // namespace pack

#include "pack/source/Document.h"

#include "pack/source/Parameters.h"
#include "pack/source/Yaml.h"

#include <algorithm>

namespace pack {
namespace {

constexpr int kDeepestInclude = 40;

class Includer {
public:
    explicit Includer(Job& job) : m_Job(job) {}

    // A file, or the part of it at a path of keys, with its parameters filled and its own includes made.
    Node Load(const Path& file, const Path& part, const Node& arguments, const Place& blame)
    {
        if (++m_Depth > kDeepestInclude)
            throw SourceError(blame, "this include leads back to itself");
        Node parameters(Node::Kind::Map, blame);
        const Node* chosen = &Parsed(file, blame);
        AddDefaults(parameters, *chosen, arguments);
        for (const Path& key : part) {
            chosen = chosen->Find(key.string());
            if (!chosen)
                throw SourceError(blame, file.string() + " has no part '" + part.string() + "'");
            AddDefaults(parameters, *chosen, arguments);
        }
        Node body = *chosen;
        body.Take("params");
        body.Take("anchors");
        body = FillParameters(body, parameters);
        Expand(body);
        --m_Depth;
        return body;
    }

    // The reference is "path", "path#part", or "#part" of the file in which it was written.
    Node Include(const Node& reference, const Node& arguments)
    {
        const std::string& text = reference.Text();
        const size_t mark = std::min(text.find('#'), text.size());
        const Path file = mark == 0 ? Path(*reference.Where().m_File)
                                    : m_Job.Locate(text.substr(0, mark) + ".yaml", reference.Where());
        return Load(file, text.substr(std::min(mark + 1, text.size())), arguments, reference.Where());
    }

private:
    const Node& Parsed(const Path& file, const Place& blame)
    {
        if (!m_Parsed.contains(file))
            m_Parsed[file] = ParseYaml(m_Job.Read(file, blame), file.string());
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

    void Expand(Node& node)
    {
        for (Node& child : node.Children())
            Expand(child);
        if (!node.Find("include"))
            return;
        const Node references = node.Take("include");
        const Node arguments = node.Take("with");
        Node merged(Node::Kind::Map, node.Where());
        for (const Node& reference : references.Items())
            merged.Merge(Include(reference, arguments));
        if (!node.Entries().empty())
            merged.Merge(node);
        node.Become(std::move(merged));
    }

    Job& m_Job;
    std::map<Path, Node> m_Parsed;
    int m_Depth = 0;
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

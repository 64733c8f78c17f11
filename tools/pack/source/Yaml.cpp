#include "pack/source/Yaml.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <map>
#include <sstream>

namespace pack {
namespace {

// Builds nodes from the parser's events.
class TreeBuilder : public YAML::EventHandler {
public:
    explicit TreeBuilder(Place file) : m_File(std::move(file)) {}

    Node TakeRoot() { return std::move(m_Root); }
    Place At(const YAML::Mark& mark) const { return {m_File.m_File, mark.line + 1}; }

private:
    using Anchor = YAML::anchor_t;
    using Mark = YAML::Mark;
    using Style = YAML::EmitterStyle::value;

    struct Unfinished {
        Node m_Node;
        Anchor m_Anchor;
        std::optional<Node> m_Key;
    };

    void OnDocumentStart(const Mark& mark) override
    {
        if (m_Root)
            throw SourceError(At(mark), "expected one document in a file");
    }
    void OnDocumentEnd() override {}
    void OnNull(const Mark& mark, Anchor anchor) override { Add(Node(Node::Kind::Null, At(mark)), anchor); }
    void OnScalar(const Mark& mark, const std::string& tag, Anchor anchor, const std::string& text) override
    {
        Add(Node::Scalar(text, tag != "?", At(mark)), anchor);
    }
    void OnAlias(const Mark& mark, Anchor anchor) override
    {
        if (!m_Anchored.contains(anchor))
            throw SourceError(At(mark), "a value cannot contain itself");
        Add(m_Anchored[anchor], YAML::NullAnchor);
    }
    void OnSequenceStart(const Mark& mark, const std::string&, Anchor anchor, Style) override
    {
        m_Open.push_back({Node(Node::Kind::List, At(mark)), anchor});
    }
    void OnMapStart(const Mark& mark, const std::string&, Anchor anchor, Style) override
    {
        m_Open.push_back({Node(Node::Kind::Map, At(mark)), anchor});
    }
    void OnSequenceEnd() override { Close(); }
    void OnMapEnd() override { Close(); }

    void Close()
    {
        Unfinished done = std::move(m_Open.back());
        m_Open.pop_back();
        Add(WithMergedKeys(std::move(done.m_Node)), done.m_Anchor);
    }

    static Node WithMergedKeys(Node map)
    {
        const Node bases = map.Take("<<");
        if (!bases)
            return map;
        Node merged(Node::Kind::Map, map.Where());
        for (const Node& base : bases.Items()) {
            for (const Node& entry : base.Entries()) {
                if (!merged.Find(entry.Key()))
                    merged.Set(entry.Key(), entry);
            }
        }
        for (const Node& entry : map.Entries())
            merged.Set(entry.Key(), entry);
        return merged;
    }

    void Add(Node node, Anchor anchor)
    {
        if (anchor != YAML::NullAnchor)
            m_Anchored[anchor] = node;
        if (m_Open.empty())
            m_Root = std::move(node);
        else if (m_Open.back().m_Node.IsList())
            m_Open.back().m_Node.Append(std::move(node));
        else
            AddToMap(m_Open.back(), std::move(node));
    }

    static void AddToMap(Unfinished& map, Node node)
    {
        if (map.m_Key) {
            node.SetKeyWhere(map.m_Key->Where());
            map.m_Node.Set(map.m_Key->Text(), std::move(node));
            map.m_Key.reset();
        } else if (!node.IsScalar()) {
            node.Expected("a key (put Null in quotes to use it as one)");
        } else if (map.m_Node.Find(node.Text())) {
            node.Fail("the key '" + node.Text() + "' is given twice");
        } else {
            map.m_Key = std::move(node);
        }
    }

    Place m_File;
    Node m_Root;
    std::vector<Unfinished> m_Open;
    std::map<Anchor, Node> m_Anchored;
};

}  // namespace

Node ParseYaml(const std::string& text, const std::string& file)
{
    TreeBuilder builder(Place::In(file));
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        while (parser.HandleNextDocument(builder)) {
        }
    } catch (const YAML::Exception& error) {
        throw SourceError(builder.At(error.mark), error.msg);
    }
    Node root = builder.TakeRoot();
    return root ? root : Node(Node::Kind::Map, Place::In(file));
}

}  // namespace pack

/*
 * Turns YAML text into a tree of nodes as the parser's events come in. Lists and maps that are
 * still open lie on a stack; a finished value goes into the one on top, or becomes the root when
 * none is open. Anchored values are also kept aside for the aliases that name them. If the parser
 * throws, the text is read again line by line, and the indentation of the last lines decides which
 * of them gets the blame. A text that ran on over a line is only noted on the way and refused once
 * the parser has got through.
 */
#include "pack/source/Yaml.h"

#include <yaml-cpp/eventhandler.h>
#include <yaml-cpp/yaml.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <ranges>
#include <sstream>

namespace pack {
namespace {

// Builds nodes from the parser's events.
class TreeBuilder : public YAML::EventHandler {
public:
    // Keeps a view of the text, which must outlive the builder and be the very text that the
    // parser reads, since marks are used as positions in it.
    TreeBuilder(Place file, std::string_view text) : m_File(std::move(file)), m_Text(text) {}

    // Moves the root out, so it is for one call after the last document has been handled.
    Node TakeRoot() { return std::move(m_Root); }
    // Where an unquoted text first ran on over a line, which is most often a line indented too far.
    const std::optional<Place>& RunOn() const { return m_RunOn; }
    // The parser counts lines from 0 and Place from 1.
    Place At(const YAML::Mark& mark) const { return {m_File.m_File, mark.line + 1}; }

private:
    using Anchor = YAML::anchor_t;
    using Mark = YAML::Mark;
    using Style = YAML::EmitterStyle::value;

    // A list or map whose end has not come yet. The key is set only in a map, between the event of
    // a key and that of its value; the anchor waits here because it belongs to the finished value.
    struct Unfinished {
        Node m_Node;
        Anchor m_Anchor;
        std::optional<Node> m_Key;
    };

    void OnDocumentStart(const Mark& mark) override
    {
        // The root is filled when the outermost value of a document is finished, so a second
        // document is caught here, at its start.
        if (m_Root)
            throw SourceError(At(mark), "expected one document in a file");
    }
    void OnDocumentEnd() override {}
    void OnNull(const Mark& mark, Anchor anchor) override { Add(Node(Node::Kind::Null, At(mark)), anchor); }
    void OnScalar(const Mark& mark, const std::string& tag, Anchor anchor, const std::string& text) override
    {
        // The parser gives "?" as the tag of a plain scalar; one with another tag counts as
        // quoted.
        Node scalar = Node::Scalar(text, tag != "?", At(mark));
        const std::string_view written = WrittenAt(mark);
        // A plain text on one line stands in the source as it was read. Over two lines the parser
        // joins it with a space: "one" above "two" is read as "one two", which the rest of the
        // first line does not begin with. The mark's line counts from 0, so adding 2 names the
        // line below, and only the first such place is kept.
        if (written.starts_with('|') || written.starts_with('>'))
            scalar.SetBlock();
        else if (tag == "?" && !written.starts_with(text) && !m_RunOn)
            m_RunOn = Place{m_File.m_File, mark.line + 2};
        Add(std::move(scalar), anchor);
    }

    // The rest of the line from the mark.
    std::string_view WrittenAt(const Mark& mark) const
    {
        // A mark without a position is negative, and one at the end of the text has nothing after
        // it; both give an empty view.
        if (mark.pos < 0 || size_t(mark.pos) >= m_Text.size())
            return {};
        const std::string_view rest = m_Text.substr(mark.pos);
        return rest.substr(0, rest.find('\n'));
    }
    void OnAlias(const Mark& mark, Anchor anchor) override
    {
        // An anchor is recorded when its value is finished, so an alias inside that value, as in
        // "&a [*a]", does not find it yet.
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
        // The value must leave the stack before it is added, as Add puts it into whatever is on
        // top, which then is its parent.
        Unfinished done = std::move(m_Open.back());
        m_Open.pop_back();
        Add(WithMergedKeys(std::move(done.m_Node)), done.m_Anchor);
    }

    static Node WithMergedKeys(Node map)
    {
        // Lists come through here too, from Close. In a map, the first base that has a key wins
        // over later ones, and the map's own entries are set last to override them all: with bases
        // {x: 1} and {x: 2, y: 3} and an own y: 4, the result is x: 1, y: 4.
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

    // Scalars, nulls, aliases and closed lists and maps all arrive here. The anchor is recorded
    // first, because the node is moved away afterwards.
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
        // Keys and values come as separate events by turns: with a key waiting, the node is its
        // value, otherwise it is the next key. Repeated keys are refused before the bases are
        // merged, so a map may still override a key that it gets through "<<".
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
    std::string_view m_Text;
    Node m_Root;
    std::vector<Unfinished> m_Open;
    std::map<Anchor, Node> m_Anchored;
    std::optional<Place> m_RunOn;
};

// A line of the source as the indentation sees it.
struct Line {
    int m_Number = 0;  // from 1
    size_t m_Indent = 0;
    // Equal to m_Indent on a line that begins no list item.
    size_t m_Inner = 0;  // where the keys of the map that a list item begins lie: past "- "
    std::string_view m_Indentation;
    std::string_view m_Content;  // without the indentation and any comment

    bool IsBlank() const { return m_Content.empty(); }
    // Whether the lines below may be indented deeper: after "key:", "- ", "key: |" and the like.
    bool Opens() const
    {
        // A block scalar's header may end in its indicators of chomping and indentation: "|-", ">2".
        const size_t block = m_Content.find_last_of("|>");
        // A line such as "text: |-" has only indicators after its last '|', so the block's text
        // may follow deeper.
        if (block != m_Content.npos && m_Content.find_first_not_of("+-0123456789", block + 1) == m_Content.npos)
            return true;
        return m_Content.ends_with(':') || m_Content.ends_with('[') || m_Content.ends_with('{') ||
               m_Content.ends_with(',') || m_Content == "-";
    }
    // The colon needs a space or the line's end after it, so "a:b" holds no key.
    bool HoldsAKey() const { return m_Content.find(": ") != m_Content.npos || m_Content.ends_with(':'); }
};

Line ReadLine(std::string_view text, int number)
{
    Line line{number};
    // A line of nothing but blanks finds no such character, and the minimum makes its whole length
    // the indentation. A tab counts as one column here.
    const size_t indent = std::min(text.find_first_not_of(" \t"), text.size());
    line.m_Indentation = text.substr(0, indent);
    line.m_Indent = indent;
    std::string_view content = text.substr(indent);
    if (content.starts_with('#'))
        content = {};
    else if (const size_t comment = content.find(" #"); comment != content.npos)
        content = content.substr(0, comment);
    // When nothing is left, the search gives npos, and adding 1 wraps it to 0, so the content is
    // empty.
    line.m_Content = content.substr(0, content.find_last_not_of(" \t\r") + 1);
    line.m_Inner = indent;
    // Items may begin within items: "  - - a: 1" has an indent of 2, and each "- " adds 2, so its
    // keys lie at 6.
    for (std::string_view item = line.m_Content; item.starts_with("- ");) {
        const size_t next = std::min(item.find_first_not_of(' ', 1), item.size());
        line.m_Inner += next;
        item.remove_prefix(next);
    }
    return line;
}

// The lines up to the one given that hold something, the last first.
std::vector<Line> LinesBefore(const std::string& text, int last)
{
    // The lines hold views into the text, which must outlive them. Blank lines and comments are
    // dropped but still counted, so the numbers stay those of the file.
    std::vector<Line> lines;
    std::string_view rest = text;
    for (int number = 1; number <= last && !rest.empty(); ++number) {
        const size_t end = std::min(rest.find('\n'), rest.size());
        if (const Line line = ReadLine(rest.substr(0, end), number); !line.IsBlank())
            lines.push_back(line);
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    std::ranges::reverse(lines);
    return lines;
}

// The parser says where it gave up, in its own words; most of its refusals are slips of indentation, which are told
// here at the line that has them, with the fix.
class Explanation {
public:
    // Both the error and the text are only referred to, so this must be used while they live,
    // inside the handler that caught the error.
    Explanation(const std::string& text, Place file, const YAML::Exception& error)
        : m_File(std::move(file)), m_Error(error), m_Lines(LinesBefore(text, error.mark.line + 1))
    {
    }

    SourceError Told() const
    {
        // Tabs go first, because the checks below compare indentation in columns, which a tab
        // makes meaningless.
        if (const Line* tabbed = Tabbed())
            return At(*tabbed, "this line is indented with a tab: YAML indents with spaces only");
        // Where the parser gave up, and the two lines above it.
        const Line* here = Nth(0);
        const Line* above = Nth(1);
        // The parser may give up only on the line after the one that is too deep, so the line
        // above is tried first, provided that the current one does not lie deeper still. If the
        // first check holds there are at least three lines, so the current one exists.
        if (IsOverIndented(above, Nth(2)) && here->m_Indent <= above->m_Indent)
            return At(*above, kOverIndented);
        if (IsOverIndented(here, above))
            return At(*here, kOverIndented);
        if (LacksItsColon(above, here))
            return At(*above, "this line has no ':' after its key, as each line of a map needs");
        if (IsLinedUpWithNothing(here, above))
            return At(*here, fmt::format("this line is indented {} space{}, which lines it up with no line above it: "
                                         "give it the indentation of the keys that it belongs with",
                                         here->m_Indent, here->m_Indent == 1 ? "" : "s"));
        return SourceError({m_File.m_File, std::max(m_Error.mark.line + 1, 1)}, InOtherWords());
    }

private:
    static constexpr std::string_view kOverIndented = "this line is indented more than the one above, which holds a "
                                                      "value already: line it up with the keys that it belongs with";

    SourceError At(const Line& line, std::string_view message) const
    {
        return SourceError({m_File.m_File, line.m_Number}, std::string(message));
    }

    // Gives null when there are fewer lines; the checks that take these pointers allow for it.
    const Line* Nth(size_t fromTheEnd) const { return fromTheEnd < m_Lines.size() ? &m_Lines[fromTheEnd] : nullptr; }

    const Line* Tabbed() const
    {
        // The lines are kept last first, so going through them in reverse finds the topmost line
        // with a tab.
        const auto tabbed = std::ranges::find_if(m_Lines | std::views::reverse, [](const Line& line) {
            return line.m_Indentation.find('\t') != line.m_Indentation.npos;
        });
        return tabbed != std::ranges::end(m_Lines | std::views::reverse) ? &*tabbed : nullptr;
    }

    static bool IsOverIndented(const Line* line, const Line* before)
    {
        // Below "- a: 1" the item's keys lie at 2: a line at 2 goes on with the item, while one at
        // 4 is too deep, as the value of a is already there.
        return line && before && line->m_Indent > before->m_Inner && !before->Opens();
    }

    // A map's line without its colon reads as the start of a text, which the next line's key cannot follow.
    bool LacksItsColon(const Line* line, const Line* next) const
    {
        // With "speed 3" above "step: 2", the parser complains at the second line's colon,
        // although the first line lacks one. Equal indentation shows that both were meant as keys
        // of one map.
        return line && next && m_Error.msg == YAML::ErrorMsg::MAP_VALUE && !line->HoldsAKey() &&
               line->m_Indent == next->m_Indent && !line->m_Content.starts_with('-');
    }

    bool IsLinedUpWithNothing(const Line* line, const Line* above) const
    {
        // Only a line that steps back can miss its place. After lines at 0 and 4, one at 2 matches
        // neither and is told of; one at 0 returns to the outer map.
        if (!line || !above || line->m_Indent >= above->m_Inner)
            return false;
        return std::ranges::none_of(m_Lines, [&](const Line& other) {
            return other.m_Number != line->m_Number &&
                   (other.m_Indent == line->m_Indent || other.m_Inner == line->m_Indent);
        });
    }

    std::string InOtherWords() const
    {
        // An open bracket is noticed where the parser can go no further, which may be well below
        // the bracket itself.
        if (m_Error.msg == YAML::ErrorMsg::END_OF_MAP_FLOW)
            return m_Error.msg + ": a '{' above is not closed by a '}' before this line";
        if (m_Error.msg == YAML::ErrorMsg::END_OF_SEQ_FLOW)
            return m_Error.msg + ": a '[' above is not closed by a ']' before this line";
        return m_Error.msg;
    }

    Place m_File;
    const YAML::Exception& m_Error;
    std::vector<Line> m_Lines;  // the last first
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

Node ParseYaml(const std::string& withMark, const std::string& file)
{
    // Some editors begin a UTF-8 file with a byte-order mark, which says nothing to a reader of UTF-8.
    const std::string text = withMark.starts_with(kByteOrderMark) ? withMark.substr(kByteOrderMark.size()) : withMark;
    TreeBuilder builder(Place::In(file), text);
    try {
        std::istringstream stream(text);
        YAML::Parser parser(stream);
        // Goes on after the first document so that a second one reaches the builder and is
        // refused. The builder's own SourceError is no YAML::Exception and passes the handler
        // unchanged.
        while (parser.HandleNextDocument(builder)) {
        }
    } catch (const YAML::Exception& error) {
        throw Explanation(text, Place::In(file), error).Told();
    }
    // Checked after the parse, so an error of the parser's, which stops everything, is told
    // instead of this one.
    if (const std::optional<Place>& runOn = builder.RunOn())
        throw SourceError(*runOn, "this line goes on with the text of the line above, as YAML reads an unquoted text "
                                  "over lines: if it is a key or an item of its own, mend its indentation; if the text "
                                  "is meant to go on, put it in quotes");
    Node root = builder.TakeRoot();
    // An empty file reads as an empty map, placed at the file as a whole.
    return root ? root : Node(Node::Kind::Map, Place::In(file));
}

}  // namespace pack

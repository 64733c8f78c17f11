/*
 * Walks a parsed document beside the class descriptions and throws a SourceError at the first
 * thing that does not fit. CheckDocument and CheckDocumentAs each make a Checker, which descends
 * from objects to components to fields, and from each field into the shape that describes its
 * value. On the way it keeps the chain of objects it is inside, from which references to other
 * objects are resolved, and hands references to other sources to the job. The document is only
 * read during this walk; layer names are swapped for numbers after it, so a document that fails is
 * left as it was. ForEachComponent is a separate walk that needs no class descriptions.
 */
#include "pack/check/Check.h"

#include "pack/check/Classes.h"
#include "pack/check/Ranges.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <utility>

namespace pack {
namespace {

// Serves two purposes: one of these keys is enough for IsTemplate to take a map for an object, and
// ObjectWithin refuses every key that is not here. A key added here therefore changes both.
const std::vector<std::string> kObjectKeys{"from",     "tag",   "layer",      "active",  "position",
                                           "rotation", "scale", "components", "children"};

}  // namespace

bool IsTemplate(const Node& body)
{
    // An empty map counts as a template, and so does a map with one known key among unknown ones:
    // {tag: A, foo: 1} passes here, and it is ObjectWithin that then refuses 'foo'.
    return body.IsMap() && (body.Entries().empty() || std::ranges::any_of(kObjectKeys, [&](const std::string& key) {
                                return body.Find(key) != nullptr;
                            }));
}

namespace {

// Names a value for an error message. Only a scalar is quoted with its text; "nothing" is what
// remains when a node is neither scalar, list nor map.
std::string Shown(const Node& value)
{
    if (value.IsScalar())
        return "'" + value.Text() + "'";
    return value.IsList() ? "a list" : value.IsMap() ? "a map" : "nothing";
}

// "Tree#2" is the second Tree.
std::string WithoutNumber(const std::string& key)
{
    // For "Tree#2" the mark is at 4, and the one character after it is a digit, so "Tree" is
    // returned. "Tree#" has nothing after the mark and "Tree#2b" has a letter there, so both stay
    // whole.
    const size_t mark = key.rfind('#');
    const bool numbered = mark != key.npos && mark + 1 < key.size() &&
                          std::all_of(key.begin() + long(mark) + 1, key.end(), [](char c) { return std::isdigit(c); });
    return numbered ? key.substr(0, mark) : key;
}

// The fields that hold the least and the most of one number, as the game reads them. Not all that are named "Min" and
// "Max" are: a guise's lane-change times are those at the least speed and at the most, and a rotator sweeps from its
// "min" angle to its "max", either way.
constexpr struct {
    // CheckOrder compares the class name exactly and does not look at base classes, so a pair that
    // two classes share needs a row for each of them.
    std::string_view m_Class, m_Least, m_Most;
} kOrderedPairs[] = {
    {"GrummController", "m_MinVelocity", "m_MaxVelocity"},
    {"AudioSource", "m_MinDistance", "m_MaxDistance"},
    {"RazzleDazzle", "m_StartMinTime", "m_StartMaxTime"},
    {"MinMaxRangeInt", "rangeStart", "rangeEnd"},
    {"CharacterHandler", "m_EyesBlinkMin", "m_EyesBlinkMax"},
    {"CharacterHandler", "m_EyesOpenMin", "m_EyesOpenMax"},
    {"CharacterHandlerGrumm", "m_EyesBlinkMin", "m_EyesBlinkMax"},
    {"CharacterHandlerGrumm", "m_EyesOpenMin", "m_EyesOpenMax"},
};

// JSON reads as a number what the packer writes as one (source/Json.cpp).
bool IsNumber(const Node& value)
{
    // This test has to come first: for a text with nothing but signs, find_first_not_of gives npos
    // and the substr below would throw.
    if (!value.IsNumber())
        return false;
    const std::string& text = value.Text();
    const std::string_view digits = std::string_view(text).substr(text.find_first_not_of("+-"));
    // A leading zero is allowed only alone or before a point: "0", "-0" and "0.5" are numbers,
    // while "007" has '0' as its second digit and is not.
    return !(digits.size() > 1 && digits[0] == '0' && digits[1] != '.');
}

// As the game reads a colour: three, four, six or eight hex digits, after an optional '#'.
bool IsHexColour(std::string_view text)
{
    // Only one '#' is taken off, so "##fff" becomes "#fff", which has a good length but fails on
    // the '#' that is left.
    if (text.starts_with('#'))
        text.remove_prefix(1);
    const size_t digits = text.size();
    return (digits == 3 || digits == 4 || digits == 6 || digits == 8) &&
           text.find_first_not_of("0123456789abcdefABCDEF") == text.npos;
}

// Checks one document. Its state (the chain of objects, the structs met so far, the layers to
// rewrite) belongs to that document, so a Checker is made for each and not reused.
class Checker {
public:
    // Job, classes and name are all kept by reference and must outlive the Checker. The callers
    // below use it as a temporary within one expression, which ensures that.
    Checker(Job& job, const Classes& classes, const std::string& name) : m_Job(job), m_Classes(classes), m_Name(name) {}

    // The checks read the document as it stands; a layer given by its name is then written as its number.
    void Document(Node& body, std::string_view type = {})
    {
        // A type that is given but not found among the classes falls through to Body, as if none
        // had been given. With a type that is found, no object is entered, so m_Objects stays
        // empty throughout.
        if (const Classes::Class* described = type.empty() ? nullptr : m_Classes.Find(type))
            Fields(*described, body);
        else
            Body(body);
        // Done last because the checks hold const references and pointers into the document. The
        // cast is allowed since every recorded node lies within `body`, which the caller passed as
        // non-const. If a check throws, this loop is never reached.
        for (const auto& [node, number] : m_LayerNumbers)
            const_cast<Node*>(node)->Become(Node::Scalar(number, false, node->Where()));
    }

private:
    // A "type" decides first, even where the map also has keys of an object. A document that is no
    // map, or a map with neither a "type" nor the look of a template, passes without a check.
    void Body(const Node& body)
    {
        if (!body.IsMap())
            return;
        if (const Node& type = body["type"]) {
            const Classes::Class& asset = ClassNamed(type);
            if (!asset.m_IsAsset)
                Fail(type, asset.m_Name + " is no asset, so it cannot be the type of a document");
            Fields(asset, body);
        } else if (IsTemplate(body)) {
            Object(body);
        }
    }

    // A node that carries no file of its own is reported at the place the job is at, so that an
    // error always has the best place known.
    Place At(const Node& node) const { return node.Where().m_File ? node.Where() : m_Job.Where(); }

    // Throwing ends the whole check, so the callers need no return after it and may rely on the
    // condition they tested from there on.
    [[noreturn]] void Fail(const Node& node, const std::string& message) const { throw SourceError(At(node), message); }

    // For a mistake in the key of an entry.
    [[noreturn]] void FailAtKey(const Node& entry, const std::string& message) const
    {
        throw SourceError(entry.KeyWhere().m_File ? entry.KeyWhere() : At(entry), message);
    }

    // Never returns without a class: an unknown name fails at `node`. The reference returned is to
    // an entry of m_Classes, not to anything in `node`, so a temporary node may be passed.
    const Classes::Class& ClassNamed(const Node& node) const
    {
        const std::string& name = node.Text();
        const Classes::Class* type = m_Classes.Find(name);
        if (!type)
            Fail(node, "there is no class '" + name + "'" + Suggest(name, m_Classes.Names()));
        return *type;
    }

    void Object(const Node& object)
    {
        // A missing object passes, which also covers a child that is named but has nothing under
        // it.
        if (!object)
            return;
        if (!object.IsMap())
            Fail(object, "expected an object, as a map, not " + Shown(object));
        // The object must be on the chain before its fields are checked, because Resolve starts
        // from the last one. The pop is skipped when a check throws, which does no harm, as the
        // Checker is then given up.
        m_Objects.push_back(&object);
        ObjectWithin(object);
        m_Objects.pop_back();
    }

    // `object` is the last of m_Objects, from which its fields refer.
    void ObjectWithin(const Node& object)
    {
        // All the keys are checked before any value, so a misspelt key is reported ahead of a
        // mistake inside a component or child.
        for (const Node& entry : object.Entries()) {
            if (std::ranges::find(kObjectKeys, entry.Key()) == kObjectKeys.end())
                FailAtKey(entry, "an object has no '" + entry.Key() + "'" + Suggest(entry.Key(), kObjectKeys));
        }
        if (const Node& from = object["from"]; from.IsScalar())
            Refer("template", AssetPath(from.Text()), from);
        if (const Node& active = object["active"])
            Check(Shape("bool"), {}, active, "active");
        // Each takes three numbers or a single one, so "scale: 2" is accepted as well as "scale:
        // [2, 2, 2]".
        for (const char* key : {"position", "rotation", "scale"}) {
            if (const Node& pose = object[key])
                CheckVector(3, pose, key);
        }
        if (const Node& layer = object["layer"])
            CheckLayer(m_Classes.LayerShape().Required("layer"), layer, "layer");
        for (const Node& component : object["components"].Entries()) {
            // The class name is looked up through a node made for the purpose, since the number
            // must be cut from the key. That node is given the key's place, so an unknown class is
            // reported at the key and not at the fields below it.
            const Place key = component.KeyWhere().m_File ? component.KeyWhere() : At(component);
            const Classes::Class& type = ClassNamed(Node::Scalar(WithoutNumber(component.Key()), true, key));
            if (!type.m_IsComponent)
                Fail(component, type.m_Name + " is no component");
            Fields(type, component);
        }
        for (const Node& child : object["children"].Entries())
            Object(child);
    }

    // Checks a map against the fields of a class, for components, assets and records alike. Fields
    // that are left out are not asked for; only those that are written are checked.
    void Fields(const Classes::Class& type, const Node& map)
    {
        if (!map)
            return;
        if (!map.IsMap())
            Fail(map, "expected the fields of " + type.m_Name + " as a map, not " + Shown(map));
        for (const Node& value : map.Entries()) {
            const std::string& key = value.Key();
            const auto field = type.m_Fields.find(key);
            // A field of the class that is itself called "type" is checked like any other.
            // Otherwise the key "type" is let pass here, as it names the class and was read by
            // Body or RecordClass.
            if (field != type.m_Fields.end())
                Check(field->second.m_Shape, field->second.m_Names, value, type.m_Name + "." + key,
                      field->second.m_Range);
            else if (key != "type")
                FailAtKey(value, type.m_Name + " has no field '" + key + "'" + Suggest(key, FieldNames(type)));
        }
        // Comes after the loop, so that a least or most of the wrong kind has been refused by its
        // own shape before the two are compared.
        CheckOrder(type, map);
        if (type.m_Name == "ClipEvent")
            CheckClipEvent(map);
    }

    // A least that lies above its most, both given here.
    void CheckOrder(const Classes::Class& type, const Node& map) const
    {
        for (const auto& [name, least, most] : kOrderedPairs) {
            const Node& low = map[least];
            const Node& high = map[most];
            // A pair with one side missing is not compared, as IsNumber is false for it. Equal
            // values pass: 5 and 5 are in order, while a m_MinDistance of 10 with a m_MaxDistance
            // of 5 fails.
            if (type.m_Name == name && IsNumber(low) && IsNumber(high) && low.Number() > high.Number())
                Fail(low, fmt::format("{}.{} is {}, above {} of {}: the least cannot be more than the most; swap them",
                                      type.m_Name, least, low.Text(), most, high.Text()));
        }
    }

    static std::vector<std::string> FieldNames(const Classes::Class& type)
    {
        std::vector<std::string> names;
        for (const auto& [name, field] : type.m_Fields)
            names.push_back(name);
        return names;
    }

    // The class that a record's "type" names, or the base.
    const Classes::Class& RecordClass(const Classes::Class& base, const Node& value) const
    {
        const Node& name = value["type"];
        // Where the base has a field of its own called "type", the key holds that field's value
        // and must not be looked up as a class.
        if (!name || base.m_Fields.contains("type"))
            return base;
        const Classes::Class& type = ClassNamed(name);
        if (!type.IsA(base))
            Fail(name, type.m_Name + " is no " + base.m_Name);
        return type;
    }

    // `range` holds the numbers in the value, alone or in lists and maps.
    void Check(const Node& shape, const std::string& names, const Node& value, const std::string& what,
               const Node& range = {})
    {
        // A shape is either a scalar, which names a simple kind, or a map whose key tells what it
        // is. The map forms are tried in turn and each returns; optional, list and map call Check
        // again with the shape inside them. A shape of no form known here lets its value pass.
        if (shape.IsScalar()) {
            CheckSimple(shape.Text(), names, value, what);
            // The range comes second, so that a value of the wrong kind is reported as that and
            // not as out of range.
            if (const std::string outside = OutsideRange(range, value, what); !outside.empty())
                Fail(value, outside);
            return;
        }
        // A missing value is fine here; one that is written has to fit the inner shape in full.
        if (const Node& inner = shape["optional"])
            return value ? Check(inner, names, value, what, range) : void();
        if (const Node& layers = shape["layer"])
            return CheckLayer(layers, value, what);
        if (const Node& layers = shape["layers"])
            return CheckLayerMask(layers, value, what);
        if (const Node& enumeration = shape["enum"])
            return CheckEnum(enumeration, shape["flags"].BoolOr(false), value, what);
        // An asset is given by its path or written out in place. A path loses one leading '$' and
        // becomes a reference of the kind "asset:" with the class name; a map is checked as the
        // fields of that class, or of the one its "type" names. A missing value passes.
        if (const Node& asset = shape["asset"]) {
            if (value.IsScalar())
                Refer("asset:" + asset.Text(), AssetPath(value.Text().substr(value.Text().starts_with('$') ? 1 : 0)),
                      value);
            else if (const Classes::Class* base = m_Classes.Find(asset.Text()); base && value.IsMap())
                Fields(RecordClass(*base, value), value);
            else if (value && !value.IsMap())
                Fail(value, what + ": expected the path of an asset, or its fields, not " + Shown(value));
            return;
        }
        if (shape["record"]) {
            // Struct gives null for a name it has no fields for, and the value is then not checked
            // any deeper.
            if (const Classes::Class* type = Struct(shape))
                Fields(*type, value);
            return;
        }
        // Unlike "record", the value may choose its class by "type", which RecordClass holds to
        // the base.
        if (const Node& name = shape["records"]) {
            if (const Classes::Class* base = m_Classes.Find(name.Text()); base && value)
                Fields(RecordClass(*base, value), value);
            return;
        }
        if (const Node& size = shape["vector"])
            return CheckVector(size_t(size.Number()), value, what);
        if (const Node& inner = shape["list"]) {
            if (!value.IsList())
                Fail(value, what + ": expected a list, not " + Shown(value));
            // The size is optional in the shape; without it a list of any length is accepted, an
            // empty one included.
            if (const Node& size = shape["size"]; size && value.Items().size() != size_t(size.Number()))
                Fail(value,
                     fmt::format("{}: expected a list of {}, not of {}", what, size.Text(), value.Items().size()));
            // Names and range go on to the items unchanged, so they hold for each item and not for
            // the list. The index joins the description, so that a mistake in the third item is
            // reported at "...[2]".
            for (size_t i = 0; i < value.Items().size(); ++i)
                Check(inner, names, value.Items()[i], fmt::format("{}[{}]", what, i), range);
            return;
        }
        if (const Node& inner = shape["map"]) {
            if (!value.IsMap())
                Fail(value, what + ": expected a map, not " + Shown(value));
            for (const Node& entry : value.Entries())
                Check(inner, names, entry, what + "." + entry.Key(), range);
        }
    }

    // A "$name" that stands where a number belongs is a parameter of an include that nothing gave a value.
    void FailAtUnsetParameter(const Node& value, const std::string& what) const
    {
        // A single value is viewed as a list of one, so that both forms share the loop. Returns
        // quietly when no item looks like a parameter, so each caller follows it with its own,
        // more general failure.
        for (const Node& item : value.IsList() ? value.Items() : std::span<const Node>(&value, 1)) {
            const std::string& text = item.IsScalar() ? item.Text() : std::string();
            if (text.size() > 1 && text[0] == '$' &&
                std::ranges::all_of(text.substr(1), [](char c) { return std::isalnum(c) || c == '_'; }))
                Fail(item, fmt::format("{}: the parameter '{}' has no value: give it one in the 'with' of the include, "
                                       "or in the 'params' of what is included",
                                       what, text.substr(1)));
        }
    }

    void CheckSimple(const std::string& kind, const std::string& names, const Node& value, const std::string& what)
    {
        // The quotes matter: an unquoted true is a bool, but the same word in quotes is a text and
        // is refused.
        if (kind == "bool" &&
            !(value.IsScalar() && !value.IsQuoted() && (value.Text() == "true" || value.Text() == "false")))
            Fail(value, what + ": expected true or false, not " + Shown(value));
        if ((kind == "number" || kind == "integer") && !IsNumber(value)) {
            FailAtUnsetParameter(value, what);
            Fail(value, what + ": expected a number, not " + Shown(value));
        }
        // NotWhole is asked only about integers, and only after the test above has made sure that
        // the value is a number.
        if (const std::string problem = kind == "integer" ? NotWhole(value, what) : ""; !problem.empty())
            Fail(value, problem);
        if (kind == "text") {
            if (!value.IsScalar())
                Fail(value, what + ": expected a text, not " + Shown(value));
            // `names` is the kind of source that the text refers to. An empty text refers to
            // nothing and is not recorded.
            if (!names.empty() && !value.Text().empty())
                Refer(names, value.Text(), value);
        }
        // A list of three or four is judged by its items; everything else, lists of other lengths
        // included, goes to the second half, which wants a scalar. A scalar such as 112233 that
        // reads as a number is refused there, although its digits would do as hex.
        if (kind == "color" && !(value.IsList() && (value.Items().size() == 3 || value.Items().size() == 4)
                                     ? std::ranges::all_of(value.Items(), IsNumber)
                                     : value.IsScalar() && !IsNumber(value) && IsHexColour(value.Text())))
            Fail(value, what + ": expected a colour such as \"#ffcc00\", in quotes, or [r, g, b], not " + Shown(value));
        // With a leading '$' the value is the path of a template, which becomes a reference of the
        // job. Without it, the value is a path to an object, which is resolved within this
        // document.
        if (kind == "object" && value.IsScalar() && value.Text().starts_with('$'))
            Refer("template", AssetPath(value.Text().substr(1)), value);
        else if (kind == "object" && value.IsScalar())
            CheckObjectReference(value, what);
        if (kind == "curve")
            CheckCurve(value, what);
        if (kind == "call")
            CheckCall(value, what);
        // A single call may stand without a list around it; in a list, each is checked under its
        // own index.
        if (kind == "calls" && value.IsList()) {
            for (size_t i = 0; i < value.Items().size(); ++i)
                CheckCall(value.Items()[i], fmt::format("{}[{}]", what, i));
        } else if (kind == "calls") {
            CheckCall(value, what);
        }
    }

    // A handler names a method that the nearest component to have it offers; which one that is may lie in a template
    // that this document starts from, so here only a method that no class offers is refused.
    void CheckCall(const Node& value, const std::string& what)
    {
        // No value means no handler, which is allowed.
        if (!value)
            return;
        if (value.IsMap()) {
            if (const Node& on = value["on"]; on.IsScalar())
                CheckObjectReference(on, what + ".on");
        }
        // A scalar is the method's name itself. A map must have "call", and its optional "on",
        // checked above, says which object is meant.
        const Node& method = value.IsMap() ? value.Required("call") : value;
        if (!method.IsScalar())
            Fail(method, what + ": expected the name of a method, not " + Shown(method));
        // The binary search relies on Methods() being sorted; in any other order it could miss a
        // method that exists.
        if (!std::ranges::binary_search(m_Classes.Methods(), method.Text()))
            Fail(method, what + ": no class has a method '" + method.Text() + "'" +
                             Suggest(method.Text(), m_Classes.Methods()));
    }

    // Whether a path of objects leads somewhere, as the game follows it once the document is built. What a template
    // that an object starts from brings cannot be seen here, so a path that might lead into one is let pass.
    enum class Found { Yes, No, Perhaps };

    using Chain = std::vector<const Node*>;  // an object and its parents, the top first

    static const Node* ChildOf(const Node& object, std::string_view step)
    {
        // "Tree" is also "Tree#1".
        for (const Node& child : object["children"].Entries()) {
            // Children are tried in the order written and the first that fits is taken. The step
            // "Tree#1" finds a child whose key is plain "Tree", as well as one whose key is
            // "Tree#1".
            const std::string& key = child.Key();
            if (key == step || step == key + "#1")
                return &child;
        }
        return nullptr;
    }

    // Below an object that starts from a template, only a path that is followed from it, or from an object that it
    // holds, may lead into what that template brings; one sought anywhere below is sought among what is written.
    static Found Follow(Chain at, std::string_view path, bool isSought = false, const Node** reached = nullptr)
    {
        // Walks `path` from the last object of `at`, which must not be empty. The chain is taken
        // by value, so its steps up and down leave the caller's as it is. From a chain of Root and
        // Door, "../Lamp/Bulb" drops Door, then goes to Root's child Lamp and to Lamp's child
        // Bulb.
        for (bool isFirst = true; !path.empty(); isFirst = false) {
            const std::string_view step = path.substr(0, path.find('/'));
            // Takes off the step and the slash after it. The last step has no slash, so min stops
            // at the end: "Bulb" has 4 characters left, and 4 are removed, not 5.
            path.remove_prefix(std::min(step.size() + 1, path.size()));
            if (step == "..") {
                at.pop_back();
                // Going up from the top object leads nowhere. Returning here also keeps the chain
                // from being empty when the next step reads its last object.
                if (at.empty())
                    return Found::No;
            } else if (step != "." && !step.empty()) {
                if (const Node* child = ChildOf(*at.back(), step))
                    at.push_back(child);
                else
                    return (*at.back())["from"] && !(isSought && isFirst) ? Found::Perhaps : Found::No;
            }
        }
        // Written only when the answer is Yes; with No or Perhaps the caller's pointer keeps the
        // value it had.
        if (reached)
            *reached = at.back();
        return Found::Yes;
    }

    // Tries the path from the last object of `top`, then from each object below it, depth first.
    // Only Yes ends the search. A Perhaps is kept but the search goes on, since a later object may
    // give a Yes, and a No never replaces it.
    static Found FollowFromAnywhereBelow(Chain top, std::string_view path, bool isSought = false,
                                         const Node** reached = nullptr)
    {
        Found found = Follow(top, path, isSought, reached);
        for (const Node& child : (*top.back())["children"].Entries()) {
            if (found == Found::Yes)
                break;
            top.push_back(&child);
            if (const Found below = FollowFromAnywhereBelow(top, path, true, reached); below != Found::No)
                found = below;
            // Puts the chain back as it was, so that the next child is added to the same parent.
            top.pop_back();
        }
        return found;
    }

    // `reached` is given the object where the path leads to one that is written here.
    Found Resolve(std::string_view path, const Node** reached = nullptr) const
    {
        // Needs at least one object in m_Objects, which both callers test first. A path from '/'
        // starts at the top object; an empty one, or one that begins with '.', starts at the
        // object being checked and is not searched for.
        if (path.starts_with('/'))
            return Follow({m_Objects.front()}, path.substr(1), false, reached);
        if (path.empty() || path.starts_with('.'))
            return Follow(m_Objects, path, false, reached);
        Found found = Found::No;
        // Any other path is sought below the current object first, then below its parent, and so
        // on up to the top, so the nearest match wins. A Perhaps close by does not stop a Yes
        // further out from being found.
        for (Chain top = m_Objects; !top.empty() && found != Found::Yes; top.pop_back()) {
            if (const Found here = FollowFromAnywhereBelow(top, path, false, reached); here != Found::No)
                found = here;
        }
        return found;
    }

    // A clip event plays a clip by its name, which its player has in its list, or which the animation manager beside
    // it adds. A player whose object begins from a template may have more than is written here.
    void CheckClipEvent(const Node& event)
    {
        const Node& player = event["m_Player"];
        const Node& clip = event["m_Clip"];
        const Node* object = nullptr;
        // Gives up wherever the clips cannot be known for certain: outside any object, on a path
        // that is not surely resolved, or on an object with a template. The empty test must
        // precede Resolve. Only the part of the player before a ':' is the path, so "Hero:Body"
        // looks for "Hero".
        if (m_Objects.empty() || !player.IsScalar() || !clip.IsScalar() ||
            Resolve(player.Text().substr(0, player.Text().find(':')), &object) != Found::Yes || !object ||
            (*object)["from"])
            return;
        const Node& components = (*object)["components"];
        if (!components["AnimationPlayer"].IsMap())
            return;
        std::vector<std::string> clips;
        // The two lists keep names differently: in m_Clips the clip's name is the key, in
        // m_AnimationList it is the m_Name of each item.
        for (const Node& named : components["AnimationPlayer"]["m_Clips"].Entries())
            clips.push_back(named.Key());
        for (const Node& item : components["AnimationManager"]["m_AnimationList"].Items())
            clips.push_back(item["m_Name"].TextOr(""));
        if (std::ranges::find(clips, clip.Text()) == clips.end())
            Fail(clip, fmt::format("ClipEvent.m_Clip: the player {} has no clip '{}'{}", player.Text(), clip.Text(),
                                   clips.empty() ? std::string(": give its AnimationPlayer m_Clips")
                                                 : Suggest(clip.Text(), clips)));
    }

    void CheckObjectReference(const Node& value, const std::string& what)
    {
        // In a document for an asset there is no object to start from, so the reference is
        // accepted unresolved.
        if (m_Objects.empty())
            return;
        const std::string& text = value.Text();
        const std::string path = text.substr(0, text.find(':'));
        // Perhaps is accepted along with Yes; only a path that surely leads nowhere is an error.
        // What follows a ':' in the text is not looked at.
        if (Resolve(path) != Found::No)
            return;
        // Collected only once the path has failed, as a walk over the whole document is needed
        // just for the suggestion.
        std::vector<std::string> known;
        KnownPaths(*m_Objects.front(), {}, known);
        Fail(value, what + ": there is no object '" + path + "'" + Suggest(path, known));
    }

    // Every path from an object to one below it, such as a reference by name may give.
    static void KnownPaths(const Node& object, std::vector<std::string> above, std::vector<std::string>& known)
    {
        // `above` holds every path that ends at the parent, and each is extended by the child's
        // key. With C inside B inside A, A gives "A", B gives "B" and "A/B", and C gives "C",
        // "B/C" and "A/B/C". The object that the walk starts from is not itself listed.
        for (const Node& child : object["children"].Entries()) {
            std::vector<std::string> paths{child.Key()};
            for (const std::string& path : above)
                paths.push_back(path + "/" + child.Key());
            known.insert(known.end(), paths.begin(), paths.end());
            KnownPaths(child, paths, known);
        }
    }

    void CheckEnum(const Node& choices, bool isFlags, const Node& value, const std::string& what) const
    {
        // Each item is checked as flags again, so an item may itself join several names.
        if (isFlags && value.IsList()) {
            for (const Node& item : value.Items())
                CheckEnum(choices, isFlags, item, what);
            return;
        }
        if (!value.IsScalar())
            Fail(value, what + ": expected a name, not " + Shown(value));
        std::vector<std::string> names;
        for (const Node& choice : choices.Items())
            names.push_back(choice.Text());
        const std::string& text = value.Text();
        // For flags, "A, B" is cut into "A" and " B", and the blank is trimmed below. The test is
        // <= so that an empty text, or the empty part after a last comma, is still looked at once.
        // Without flags the whole text is one part, commas included.
        for (size_t start = 0; start <= text.size();) {
            const size_t end = isFlags ? std::min(text.find_first_of(",|", start), text.size()) : text.size();
            std::string part = text.substr(start, end - start);
            // For a part of blanks alone, find_first_not_of gives npos and everything is erased;
            // on the next line npos + 1 wraps to 0, which is a valid position in the empty string.
            part.erase(0, part.find_first_not_of(' '));
            part.erase(part.find_last_not_of(' ') + 1);
            // A number is accepted as it is, without a look at whether it belongs to one of the
            // choices.
            if (!ParseNumber(part) && std::ranges::find(names, part) == names.end()) {
                std::string listed;
                for (size_t i = 0; i < std::min<size_t>(names.size(), 20); ++i)
                    listed += (i ? ", " : "") + names[i];
                Fail(value, fmt::format("{}: '{}' is none of {}{}{}", what, part, listed,
                                        names.size() > 20 ? ", ..." : "", Suggest(part, names)));
            }
            start = end + 1;
        }
    }

    // A list of `size` numbers, or one number for all.
    void CheckVector(size_t size, const Node& value, const std::string& what) const
    {
        if (IsNumber(value) ||
            (value.IsList() && value.Items().size() == size && std::ranges::all_of(value.Items(), IsNumber)))
            return;
        // Throws only if an unset parameter is the cause, which explains more than the general
        // message after it.
        FailAtUnsetParameter(value, what);
        Fail(value, fmt::format("{}: expected a list of {} numbers, or one number, not {}", what, size,
                                value.IsList() ? fmt::format("a list of {}", value.Items().size()) : Shown(value)));
    }

    // As the game reads a curve of three numbers (engine/animation/PoseCurves.h): a constant, or keys in rising time,
    // each [time, x, y, z] or [time, value] for all three, alone or under the name of their blend.
    void CheckCurve(const Node& value, const std::string& what) const
    {
        if (value.IsMap()) {
            // The map stands for a single blend with its keys, so two blends, or none, are
            // refused. This also makes front() below valid.
            if (value.Entries().size() != 1)
                Fail(value, what + ": expected one of smooth, linear and step, with its keys");
            const Node& keys = value.Entries().front();
            if (keys.Key() != "smooth" && keys.Key() != "linear" && keys.Key() != "step")
                FailAtKey(keys, fmt::format("{}: '{}' is none of smooth, linear and step{}", what, keys.Key(),
                                            Suggest(keys.Key(), {"smooth", "linear", "step"})));
            return CheckKeys(keys, what + "." + keys.Key());
        }
        // The first item tells the forms apart: [1, 2, 3] starts with a number and is a constant,
        // [[0, 1], [2, 5]] starts with a list and holds keys. The test for an empty list must come
        // before front().
        if (IsNumber(value) || (value.IsList() && !value.Items().empty() && IsNumber(value.Items().front())))
            return CheckVector(3, value, what);
        CheckKeys(value, what);
    }

    void CheckKeys(const Node& keys, const std::string& what) const
    {
        if (!keys.IsList())
            Fail(keys, what + ": expected a list of keys, [time, x, y, z] or [time, value], not " + Shown(keys));
        for (size_t i = 0; i < keys.Items().size(); ++i) {
            const Node& key = keys.Items()[i];
            const std::string where = fmt::format("{}[{}]", what, i);
            if (!key.IsList() || !std::ranges::all_of(key.Items(), IsNumber))
                Fail(key, where + ": expected a key of numbers, [time, x, y, z] or [time, value], not " + Shown(key));
            if (const size_t size = key.Items().size(); size != 2 && size != 4)
                Fail(key, fmt::format("{}: this key has {} numbers, but a key is [time, x, y, z], or [time, value] "
                                      "for all three",
                                      where, size));
            // The key before has passed the tests above on its own turn, so its first item exists
            // and is a number. Equal times fail too: 0.5 after 0.5 is not later.
            if (i > 0 && key.Items()[0].Number() <= keys.Items()[i - 1].Items()[0].Number())
                Fail(key, fmt::format("{}: this key's time, {}, is not later than the one before's, {}: the keys go in "
                                      "order of time, each later than the last",
                                      where, key.Items()[0].Text(), keys.Items()[i - 1].Items()[0].Text()));
        }
    }

    // A number from 0 to 31, or one of the names that the game gives its layers.
    void CheckLayer(const Node& names, const Node& value, const std::string& what)
    {
        // The bounds come before the cast to int, which is undefined for a number too large for
        // it. The cast then finds fractions: 3.5 becomes 3, which differs.
        if (IsNumber(value) && value.Number() >= 0 && value.Number() < 32 && value.Number() == int(value.Number()))
            return;
        if (const Node* number = value.IsScalar() ? names.Find(value.Text()) : nullptr) {
            // Only noted here, because the node is const during the checks; Document writes the
            // number in its place afterwards.
            m_LayerNumbers.emplace_back(&value, number->Text());
            return;
        }
        std::vector<std::string> known;
        for (const Node& name : names.Entries())
            known.push_back(name.Key());
        std::string listed;
        for (const std::string& name : known)
            listed += ", " + name;
        // `listed` begins with a comma, as in ", a, b". Dropping that one character leaves " a,
        // b", whose blank follows "or one of".
        Fail(value, fmt::format("{}: expected a layer, a number from 0 to 31{}{}, not {}{}", what,
                                known.empty() ? "" : " or one of", listed.empty() ? "" : listed.substr(1), Shown(value),
                                value.IsScalar() ? Suggest(value.Text(), known) : ""));
    }

    // Its bits in one number, a list of layers, or {except: [layers]}.
    void CheckLayerMask(const Node& names, const Node& value, const std::string& what)
    {
        // A mask given as a number is taken as it stands; the limit of 0 to 31 is for single
        // layers only.
        if (IsNumber(value))
            return;
        if (value.IsMap())
            value.AllowOnly("except");
        const Node& layers = value.IsMap() ? value["except"] : value;
        if (!layers.IsList())
            Fail(value, what + ": expected a list of layers, or {except: [layers]}, not " + Shown(value));
        // Names in the list are noted one by one by CheckLayer, so each becomes a number in place,
        // while the list and its "except" stay.
        for (size_t i = 0; i < layers.Items().size(); ++i)
            CheckLayer(names, layers.Items()[i], fmt::format("{}[{}]", what, i));
    }

    // A plain struct's fields are given with its shape where it first appears, and its name alone inside itself.
    const Classes::Class* Struct(const Node& shape)
    {
        // A class that the descriptions know goes before fields written in the shape.
        const std::string& name = shape["record"].Text();
        if (const Classes::Class* described = m_Classes.Find(name))
            return described;
        if (!shape["fields"])
            return m_Structs.contains(name) ? &m_Structs[name] : nullptr;
        Classes::Class& type = m_Structs[name];
        // An empty name marks an entry that operator[] has just made. Later shapes of the same
        // name find it filled and do not change it. A struct that contains itself ends where the
        // value does, since Fields follows the value and not the shape.
        if (type.m_Name.empty()) {
            type.m_Name = name;
            for (const Node& field : shape["fields"].Entries())
                type.m_Fields[field.Key()] = {field.Required("shape"), field["names"].TextOr(""), field["range"]};
        }
        return &type;
    }

    // Makes the scalar form of a shape, for keys of an object that no class describes, so that
    // they go through Check like a field.
    static Node Shape(const char* kind) { return Node::Scalar(kind, true, {}); }

    // A path that begins with "./" or "../" starts from the document's folder.
    std::string AssetPath(const std::string& path) const
    {
        if (!path.starts_with("./") && !path.starts_with("../"))
            return path;
        // In a document named "rooms/a/Hall", "../b/Door" becomes "rooms/a/../b/Door" and then
        // "rooms/b/Door". It is done on the text alone, so the file need not exist.
        return (Path(m_Name).parent_path() / path).lexically_normal().string();
    }

    void Refer(const std::string& kind, std::string name, const Node& value)
    {
        m_Job.Refer(kind, std::move(name), At(value), m_Name);
    }

    Job& m_Job;
    const Classes& m_Classes;
    const std::string& m_Name;
    // Struct hands out pointers into this map while nested structs are still being added; std::map
    // keeps its elements in place on insertion, which a vector or a flat map would not.
    std::map<std::string, Classes::Class> m_Structs;
    std::vector<std::pair<const Node*, std::string>> m_LayerNumbers;  // each within the document being checked
    std::vector<const Node*> m_Objects;  // the object being checked and its parents, the top first
};

}  // namespace

void CheckDocument(Job& job, const std::string& name, Node& body)
{
    if (const Classes* classes = job.GetClasses())
        Checker(job, *classes, name).Document(body);
}

void CheckDocumentAs(Job& job, const std::string& name, Node& body, std::string_view type)
{
    if (const Classes* classes = job.GetClasses())
        Checker(job, *classes, name).Document(body, type);
}

void ForEachComponent(const Node& node, std::string_view type, const std::function<void(const Node&)>& visit)
{
    // A list is not itself an object: each of its items is visited as one. Anything that is
    // neither a list nor a map is passed over.
    if (node.IsList()) {
        for (const Node& item : node.Items())
            ForEachComponent(item, type, visit);
        return;
    }
    if (!node.IsMap())
        return;
    // An object's own components are visited before those of its children. A component whose value
    // is not a map, such as one with no fields, is not passed to `visit`.
    for (const Node& component : node["components"].Entries()) {
        if (component.Key() == type && component.IsMap())
            visit(component);
    }
    for (const Node& child : node["children"].Entries())
        ForEachComponent(child, type, visit);
}

}  // namespace pack

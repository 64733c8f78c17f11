/*
 * Refuses a SceneList without scenes and a layer matrix whose rows do not match its sets of
 * pieces. CheckLengths looks at the scene list on the document's body alone, then walks the tree
 * of objects for matrices. Each slip is thrown as a SourceError, so the first one ends the walk.
 */
#include "pack/check/Lengths.h"

#include <fmt/format.h>

namespace pack {
namespace {

// A node that is left out has no file to point at, so the document's own place stands in for it.
Place At(const Node& node, const Document& document)
{
    return node.Where().m_File ? node.Where() : document.m_Place;
}

void CheckSceneList(const Node& body, const Document& document)
{
    if (body["type"].TextOr("") != "SceneList" || !body["m_Scenes"].Items().empty())
        return;
    const Node& scenes = body["m_Scenes"];
    throw SourceError(At(scenes ? scenes : body, document),
                      "this scene list names no scene, but the game starts with its first: m_Scenes: "
                      "[Scenes/Landing, Scenes/Main]");
}

void CheckMatrix(const Node& matrix, const Document& document)
{
    const Node& sets = matrix["trackSets"];
    // Without a list of sets there is no length to hold the rows against, so the matrix passes.
    if (!sets.IsList())
        return;
    std::string names;
    for (const Node& set : sets.Items())
        names += (names.empty() ? "" : ", ") + set["name"].TextOr("?");
    for (const Node& row : matrix["layers"].Items()) {
        const Node& enabled = row["enabled"];
        // The lengths must be equal: with three sets, a row of two values is refused, and so is
        // one of four.
        if (enabled.Items().size() == sets.Items().size())
            continue;
        throw SourceError(At(enabled ? enabled : row, document),
                          fmt::format("{}: enabled has {} of true or false, but the matrix has {} sets of pieces ({}): "
                                      "give one for each set, in their order",
                                      row["trackLayerPath"].TextOr("this layer"), enabled.Items().size(),
                                      sets.Items().size(), names));
    }
}

// The matrices among an object's components and those of the objects below it.
void CheckMatrices(const Node& object, const Document& document)
{
    if (!object.IsMap())
        return;
    for (const Node& component : object["components"].Entries()) {
        // A key may carry a suffix after '#'. Matching the '#' too keeps out other keys that
        // merely begin with the same word.
        if (component.Key() == "TrackLayerMatrixData" || component.Key().starts_with("TrackLayerMatrixData#"))
            CheckMatrix(component, document);
    }
    for (const Node& child : object["children"].Entries())
        CheckMatrices(child, document);
}

}  // namespace

void CheckLengths(const Document& document)
{
    CheckSceneList(document.m_Body, document);
    CheckMatrices(document.m_Body, document);
}

}  // namespace pack

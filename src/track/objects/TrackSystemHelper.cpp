/*
 * Derives asset paths from one another by rules of naming, and holds the switch for the track's
 * gizmos and a few small lookups. The path functions work on the text alone and do not check that
 * an asset exists. Mirroring splits off the directory and then walks through the file's name,
 * where kMirrorMap supplies the words to swap.
 */
#include "track/objects/TrackSystemHelper.h"

#include "engine/physics/Collider.h"
#include "game/collision/ColliderMeta.h"
#include "track/builder/layers/TrackLayer.h"

#include <cctype>

namespace grumm::TrackSystemHelper {
namespace {

using WordPair = std::pair<std::string_view, std::string_view>;
constexpr WordPair kMirrorMap[] = {{"Left", "Right"}, {"left", "right"}, {"LEFT", "RIGHT"}, {"L", "R"}};

Static<bool> s_HideTrackGizmos;

bool IsLetterAt(std::string_view text, size_t index)
{
    // The cast is needed because std::isalpha is undefined for negative values of char. An index
    // past the end counts as no letter, so a word may end the name.
    return index < text.size() && std::isalpha(static_cast<unsigned char>(text[index]));
}

// The word that stands there and its partner; otherwise the character twice.
WordPair MirrorAt(std::string_view file, size_t at)
{
    const auto stands = [&](std::string_view word) {
        // Digits, dots and underscores bound a word as well as the ends of the name do: "L2"
        // becomes "R2".
        return file.substr(at).starts_with(word) && (at == 0 || !IsLetterAt(file, at - 1)) &&
               !IsLetterAt(file, at + word.size());
    };
    for (const auto& [left, right] : kMirrorMap) {
        if (stands(left))
            return {left, right};
        if (stands(right))
            return {right, left};
    }
    // One character, never an empty view, so that the loop in TryMirrorAssetPath moves on.
    return {file.substr(at, 1), file.substr(at, 1)};
}

}  // namespace

bool HideTrackGizmos()
{
    return *s_HideTrackGizmos && !TrackLayer::IsAuthoring();
}

void SetHideTrackGizmos(bool hide)
{
    *s_HideTrackGizmos = hide;
}

bool DrawsGizmos(const Component& component)
{
    return component.IsActiveAndEnabled() && !HideTrackGizmos();
}

std::string ConvertModelToCollisionPath(std::string_view modelPath)
{
    if (modelPath.empty())
        return {};
    std::string_view stem = modelPath;
    if (stem.ends_with(kModelTemplateExtension))
        stem.remove_suffix(kModelTemplateExtension.size());
    // A variation is a dot and a single digit: "Wall.2" gives "Wall", while "Wall.12" keeps its
    // ending.
    if (stem.size() >= 2 && stem[stem.size() - 2] == '.' && std::isdigit(static_cast<unsigned char>(stem.back())))
        stem.remove_suffix(2);
    return std::string(stem).append(kCollisionTemplateExtension);
}

SplitPath SplitFileDirectory(std::string_view path)
{
    const size_t slash = path.rfind('/');
    const size_t fileStart = slash == path.npos ? 0 : slash + 1;
    return {path.substr(0, fileStart), path.substr(fileStart)};
}

bool TryMirrorAssetPath(std::string& path)
{
    const auto [directory, file] = SplitFileDirectory(path);
    std::string mirrored(directory);
    for (size_t at = 0; at < file.size();) {
        const auto [found, replacement] = MirrorAt(file, at);
        mirrored += replacement;
        at += found.size();
    }
    // The directory and the file are views into `path`, so it may be overwritten only now. The
    // answer is true even if no word was swapped.
    path = std::move(mirrored);
    return !path.empty();
}

bool IsMirrorMapOrdered()
{
    // Compares the lengths of the left words, here 4, 4, 4 and 1; equal neighbours are in order.
    return std::ranges::is_sorted(kMirrorMap, std::greater(), [](const WordPair& pair) { return pair.first.size(); });
}

Ref<ColliderMeta> FindFirstColliderMetaData(const Collider& collider)
{
    return collider.GetComponentInParents<ColliderMeta>();
}

std::string TryGetTemplatePath(const Ref<SceneObject>& object)
{
    return object ? object->Name() : std::string();
}

}  // namespace grumm::TrackSystemHelper

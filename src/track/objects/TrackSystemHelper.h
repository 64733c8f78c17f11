#pragma once

#include "Prelude.h"
#include "bundles/pools/AssetPathVariation.h"

namespace engine {
class Collider;
}

namespace grumm {

class ColliderMeta;

// The measures and naming rules that the whole track shares.
namespace TrackSystemHelper {

inline constexpr float kTypicalLaneWidth = 3;
inline constexpr int kMaxLanes = 5;
inline constexpr float kTypicalTrackWidth = kTypicalLaneWidth * kMaxLanes;

// Never while authoring.
bool HideTrackGizmos();
void SetHideTrackGizmos(bool hide);
// Whether a piece of the track draws its gizmos now: while it is active and enabled, and they are not hidden.
bool DrawsGizmos(const Component& component);

// All variations of a model share one collision.
std::string ConvertModelToCollisionPath(std::string_view modelPath);

struct SplitPath {
    std::string_view directory;  // with its slash
    std::string_view file;
};
SplitPath SplitFileDirectory(std::string_view path);

// Swaps left and right where they stand as words in the file's name: "Wall_L" but not "WallLeft". False for no path.
bool TryMirrorAssetPath(std::string& path);
// Whether longer words are tried before shorter ones.
bool IsMirrorMapOrdered();

// On the collider's object or the nearest above it.
Ref<ColliderMeta> FindFirstColliderMetaData(const Collider& collider);

inline Ref<SceneObject> TryGetTemplate(const Ref<SceneObject>& object)
{
    return object;
}
std::string TryGetTemplatePath(const Ref<SceneObject>& object);

// Validate a copy of each template of the loaded themes, or the given objects. They log the failures and a summary, and
// give the number of failures.
int ValidateResManResources(std::string_view pathPrefix = {}, std::string_view theme = {});
int ValidateObjects(std::span<const Ref<SceneObject>> objects, bool instantiateFirst, bool quiet);

}  // namespace TrackSystemHelper
}  // namespace grumm

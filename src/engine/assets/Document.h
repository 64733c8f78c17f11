#pragma once

#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"

// Authored data is written in YAML and packed as JSON. A document with the key "type" is a data asset: that class's
// fields by name. Any other is a template or a scene:
//
//     from: Models/Door           # optional: begin as a copy of this model or template; the rest is laid over it
//     tag: Obstacle
//     layer: 11                   # children take their parent's unless they say otherwise
//     active: false
//     position: [0, 1, 0]         # also rotation (Euler degrees) and scale (three numbers, or one)
//     components:
//       Spinner: {m_Pivot: Hinge, m_Speed: 45, enabled: false}
//       Spinner#2: {}             # a second of one class or name is numbered
//     children:
//       Hinge: {position: [1, 0, 0]}
//
// A field that refers to an object or a component names the object:
//     Hinge, Hinge/Pin            the nearest of that name: below this object, else below its parent, and so on
//     ., .., ./Pin, ../Frame      from this object
//     /Hinge/Pin                  from the top of the document
//     $Props/Rock                 the template at that resource path
//     Hinge:Spinner#2             one certain component there, where the first that suits is not the one
// A field that refers to an asset gives its resource path, or the asset's fields as a map. A resource path that begins
// with "./" or "../" starts from the document's folder.

namespace engine {

// A document that is neither is plain data, to be loaded as a TextAsset.
bool IsAssetDocument(const Json& document);
bool IsTemplateDocument(const Json& document);

// Both take the document's own resource path, and throw a ContentError that says where the mistake is.
Ref<SceneObject> BuildTemplate(const Json& document, std::string_view path, AssetStore& store);
Ref<Asset> BuildAsset(const Json& document, std::string_view path, AssetStore& store);

}  // namespace engine

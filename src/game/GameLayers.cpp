/*
 * Registers the GameLayers names with the engine's Layer during static initialisation.
 */
#include "game/GameLayers.h"

#include "engine/scene/Layer.h"

namespace grumm {

[[maybe_unused]] static const bool kLayersNamed = engine::Layer::Name<GameLayers>();

}  // namespace grumm

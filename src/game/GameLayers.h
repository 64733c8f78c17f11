#pragma once

#include "Prelude.h"

namespace grumm {

// The game's object layers, the one list of them. Content names them (`layer: Obstacle`, `m_CullingMask: [GUI]`), and
// the packer writes their numbers.
ENUM(GameLayers, Default = 0, GUI = 5,
     ObstacleTrigger = 8,  // hit volumes
     Tap = 9,
     Track = 10,     // ramps
     Obstacle = 11,  // solid or rideable
     Collectable = 12, Morwen = 13, Triggers = 14, LaneChaser = 15, RespawnZones = 17, TextureCompositing = 18,
     Cutscene = 19, Grumm = 20, GrummCollect = 21, ShadowCast = 23, ShadowReceive = 24, Seasonal = 25, UIFore = 26,
     Avatar = 30);

// The layer's number, as SceneObject::Layer gives it.
constexpr int LayerNumber(GameLayers layer)
{
    return static_cast<int>(layer);
}

}  // namespace grumm

// The same layers as the bits of a LayerMask, and the sets that casts use.
namespace grumm::GameLayersFlags {

inline constexpr uint32_t Default = 1u << LayerNumber(GameLayers::Default);
inline constexpr uint32_t GUI = 1u << LayerNumber(GameLayers::GUI);
inline constexpr uint32_t ObstacleTrigger = 1u << LayerNumber(GameLayers::ObstacleTrigger);
inline constexpr uint32_t Tap = 1u << LayerNumber(GameLayers::Tap);
inline constexpr uint32_t Track = 1u << LayerNumber(GameLayers::Track);
inline constexpr uint32_t Obstacle = 1u << LayerNumber(GameLayers::Obstacle);
inline constexpr uint32_t Collectable = 1u << LayerNumber(GameLayers::Collectable);
inline constexpr uint32_t Morwen = 1u << LayerNumber(GameLayers::Morwen);
inline constexpr uint32_t RenderTransition = 1u << LayerNumber(GameLayers::Triggers);
inline constexpr uint32_t LaneChaser = 1u << LayerNumber(GameLayers::LaneChaser);
inline constexpr uint32_t RespawnZones = 1u << LayerNumber(GameLayers::RespawnZones);
inline constexpr uint32_t TextureCompositing = 1u << LayerNumber(GameLayers::TextureCompositing);
inline constexpr uint32_t Cutscene = 1u << LayerNumber(GameLayers::Cutscene);
inline constexpr uint32_t Grumm = 1u << LayerNumber(GameLayers::Grumm);
inline constexpr uint32_t GrummCollect = 1u << LayerNumber(GameLayers::GrummCollect);
inline constexpr uint32_t ShadowCast = 1u << LayerNumber(GameLayers::ShadowCast);
inline constexpr uint32_t ShadowReceive = 1u << LayerNumber(GameLayers::ShadowReceive);
inline constexpr uint32_t Seasonal = 1u << LayerNumber(GameLayers::Seasonal);
inline constexpr uint32_t UIFore = 1u << LayerNumber(GameLayers::UIFore);
inline constexpr uint32_t Avatar = 1u << LayerNumber(GameLayers::Avatar);

inline constexpr uint32_t Obstacles = ObstacleTrigger | Obstacle;
inline constexpr uint32_t NearMiss = Obstacle;
inline constexpr uint32_t Rideable = Track | Obstacle;
inline constexpr uint32_t GameTriggers = RespawnZones | RenderTransition;
inline constexpr uint32_t GrummCollision = GameTriggers | Obstacles;
inline constexpr uint32_t AllCharacter = Grumm;

}  // namespace grumm::GameLayersFlags

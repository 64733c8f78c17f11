#pragma once

#include "Prelude.h"

// The numbers of the game's object layers.
namespace grumm::GameLayers {

inline constexpr int Default = 0;
inline constexpr int GUI = 5;
inline constexpr int ObstacleTrigger = 8;  // hit volumes
inline constexpr int Tap = 9;
inline constexpr int Track = 10;     // ramps
inline constexpr int Obstacle = 11;  // solid or rideable
inline constexpr int Collectable = 12;
inline constexpr int Morwen = 13;
inline constexpr int Triggers = 14;
inline constexpr int LaneChaser = 15;
inline constexpr int RespawnZones = 17;
inline constexpr int TextureCompositing = 18;
inline constexpr int Cutscene = 19;
inline constexpr int Grumm = 20;
inline constexpr int GrummCollect = 21;
inline constexpr int ShadowCast = 23;
inline constexpr int ShadowReceive = 24;
inline constexpr int Seasonal = 25;
inline constexpr int UIFore = 26;
inline constexpr int Avatar = 30;

}  // namespace grumm::GameLayers

// The same layers as the bits of a LayerMask, and the sets that casts use.
namespace grumm::GameLayersFlags {

inline constexpr uint32_t Default = 1u << GameLayers::Default;
inline constexpr uint32_t GUI = 1u << GameLayers::GUI;
inline constexpr uint32_t ObstacleTrigger = 1u << GameLayers::ObstacleTrigger;
inline constexpr uint32_t Tap = 1u << GameLayers::Tap;
inline constexpr uint32_t Track = 1u << GameLayers::Track;
inline constexpr uint32_t Obstacle = 1u << GameLayers::Obstacle;
inline constexpr uint32_t Collectable = 1u << GameLayers::Collectable;
inline constexpr uint32_t Morwen = 1u << GameLayers::Morwen;
inline constexpr uint32_t RenderTransition = 1u << GameLayers::Triggers;
inline constexpr uint32_t LaneChaser = 1u << GameLayers::LaneChaser;
inline constexpr uint32_t RespawnZones = 1u << GameLayers::RespawnZones;
inline constexpr uint32_t TextureCompositing = 1u << GameLayers::TextureCompositing;
inline constexpr uint32_t Cutscene = 1u << GameLayers::Cutscene;
inline constexpr uint32_t Grumm = 1u << GameLayers::Grumm;
inline constexpr uint32_t GrummCollect = 1u << GameLayers::GrummCollect;
inline constexpr uint32_t ShadowCast = 1u << GameLayers::ShadowCast;
inline constexpr uint32_t ShadowReceive = 1u << GameLayers::ShadowReceive;
inline constexpr uint32_t Seasonal = 1u << GameLayers::Seasonal;
inline constexpr uint32_t UIFore = 1u << GameLayers::UIFore;
inline constexpr uint32_t Avatar = 1u << GameLayers::Avatar;

inline constexpr uint32_t Obstacles = ObstacleTrigger | Obstacle;
inline constexpr uint32_t NearMiss = Obstacle;
inline constexpr uint32_t Rideable = Track | Obstacle;
inline constexpr uint32_t GameTriggers = RespawnZones | RenderTransition;
inline constexpr uint32_t GrummCollision = GameTriggers | Obstacles;
inline constexpr uint32_t AllCharacter = Grumm;

}  // namespace grumm::GameLayersFlags

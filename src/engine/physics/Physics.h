#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct RaycastHit {
    Ref<Collider> collider;
    Vec3 point = kZero;   // on the collider's surface
    Vec3 normal = kZero;  // out of it
    float distance = 0;   // how far the ray or the shape had travelled
};

// Casts against the active colliders, triggers included, whose layer has its bit in the mask. They see every move,
// resize and switch made so far, and are as exact far down the track as at its start. Directions may have any length
// but zero, which hits nothing.
namespace Physics {

inline constexpr uint32_t kAllLayers = ~0u;

// The nearest hit. A collider that is overlapped at the start is ignored.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);
std::optional<RaycastHit> SphereCast(Vec3 center, float radius, Vec3 direction, float maxDistance = kInfinity,
                                     uint32_t layerMask = kAllLayers);
// The ends are the centres of the capsule's two caps.
std::optional<RaycastHit> CapsuleCast(Vec3 end, Vec3 otherEnd, float radius, Vec3 direction,
                                      float maxDistance = kInfinity, uint32_t layerMask = kAllLayers);

// These refill `hits`, nearest first; keep the list between calls and nothing is allocated. A collider that is
// overlapped at the start is reported with distance 0.
void RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask, std::vector<RaycastHit>& hits);
void SphereCastAll(Vec3 center, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                   std::vector<RaycastHit>& hits);
void CapsuleCastAll(Vec3 end, Vec3 otherEnd, float radius, Vec3 direction, float maxDistance, uint32_t layerMask,
                    std::vector<RaycastHit>& hits);

}  // namespace Physics
}  // namespace engine

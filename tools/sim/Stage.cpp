/*
 * Sets a copy of one template into the world and sees to it that a camera shows it. When the copy
 * brings no camera, BoundsOf measures it, DistanceToSee works out how far back its box fits the
 * view, and AddCamera places a camera there, turned as asked.
 */
#include "sim/Stage.h"

#include "engine/assets/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "sim/Words.h"

namespace grumm::sim {
namespace {

constexpr float kFieldOfView = 30;
constexpr float kPitch = 20;
constexpr float kMargin = 1.1f;
constexpr Color kBackdrop{0.72f, 0.80f, 0.88f};
// As thin as the outlines of a prize page, which shows a model as large.
constexpr float kWidestOutline = 0.007f;

Bounds BoundsOf(const SceneObject& subject)
{
    std::optional<Bounds> all;
    for (const Ref<Renderer>& renderer : subject.GetComponentsInChildren<Renderer>()) {
        const Bounds bounds = renderer->WorldBounds();
        // A box of no size cannot begin the union, or its position alone would stand for the
        // subject.
        if (all)
            all->Encapsulate(bounds);
        else if (bounds.extents != Vec3(0))
            all = bounds;
    }
    // An effect has nothing to show before it has played.
    return all.value_or(Bounds(Vec3(0), Vec3(3)));
}

// How far from the middle of the box a camera must stand to see every corner.
float DistanceToSee(const Bounds& bounds, const Quat& view, float aspect)
{
    // How far aside a point may lie for each unit of depth. Upwards it is tan 15° / 1.1, about
    // 0.244; the margin narrows the view so that no corner touches its edge.
    const Vec2 slope = std::tan(glm::radians(kFieldOfView / 2)) * Vec2(aspect, 1) / kMargin;
    float distance = 0;
    for (const Vec3& corner : bounds.Corners()) {
        // The conjugate undoes the camera's rotation, which leaves x and y across the view and z
        // away from the camera.
        const Vec3 seen = glm::conjugate(view) * (corner - bounds.center);
        // A corner is seen when its offset is at most slope * (distance + z), solved here for the
        // distance. One that lies 1 up and 1 nearer than the middle needs 1 / 0.244 + 1, about
        // 5.1.
        distance = std::max({distance, std::abs(seen.x) / slope.x - seen.z, std::abs(seen.y) / slope.y - seen.z});
    }
    return distance;
}

void AddCamera(const Bounds& bounds, float turn)
{
    const Ref<SceneObject> object = SceneObject::Create("Stage Camera");
    object->SetTag("MainCamera");
    const Ref<Camera> camera = object->AddComponent<Camera>();

    Transform& pose = object->GetTransform();
    pose.SetEulerAngles({kPitch, turn, 0});
    // The rotation must be set by now, as the distance depends on it.
    const float distance = DistanceToSee(bounds, pose.Rotation(), camera->Aspect());
    pose.SetPosition(bounds.center - pose.Forward() * distance);

    camera->SetFieldOfView(kFieldOfView);
    // Both clip planes grow with the distance, so small and large models get the same ratio of 500
    // between them.
    camera->SetNearClip(distance / 50);
    camera->SetFarClip(distance * 10);
    camera->SetBackgroundColor(kBackdrop);
    camera->SetWidestOutline(kWidestOutline);
}

}  // namespace

Stage::Stage(const std::string& asset, float turn)
{
    const Ref<SceneObject> original = Resources::Load<SceneObject>(asset);
    if (!original)
        throw ScriptError("there is no template or model " + asset);

    const Ref<SceneObject> subject = Instantiate(original);
    subject->SetActive(true);
    // Asked once the copy exists, so that a camera of its own counts.
    if (Camera::All().empty())
        AddCamera(BoundsOf(*subject), turn);
}

}  // namespace grumm::sim

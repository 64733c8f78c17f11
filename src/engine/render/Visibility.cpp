#include "engine/render/Visibility.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

Static<std::vector<Ref<Renderer>>> s_Watched;

// By index, since a handler may begin to watch another renderer.
template <class Action>
void ForEachEnabled(Action action)
{
    for (size_t i = 0; i < s_Watched->size(); ++i) {
        if (Renderer* renderer = (*s_Watched)[i].Get(); renderer && renderer->IsActiveAndEnabled())
            action(*renderer);
    }
}

}  // namespace

void Visibility::Watch(Renderer& renderer)
{
    s_Watched->emplace_back(renderer);
}

void Visibility::Look(Camera& camera, const Frustum& frustum)
{
    ForEachEnabled([&](Renderer& renderer) {
        if (camera.SeesLayer(renderer.GetObject().Layer()) && frustum.Sees(renderer.WorldBounds())) {
            renderer.m_Watch->isSeen = true;
            renderer.m_Watch->willRender.Raise(camera);
        }
    });
}

void Visibility::Settle()
{
    std::erase(*s_Watched, nullptr);
    ForEachEnabled([](Renderer& renderer) { Announce(renderer, renderer.m_Watch->isSeen); });
}

void Visibility::Announce(Renderer& renderer, bool isVisible)
{
    Renderer::Watch& watch = *renderer.m_Watch;
    watch.isSeen = false;
    if (std::exchange(watch.isVisible, isVisible) != isVisible)
        (isVisible ? watch.becameVisible : watch.becameInvisible).Raise();
}

}  // namespace engine

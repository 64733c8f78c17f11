/*
 * Describes the fields that make up a camera's sky and its glow.
 */
#include "engine/render/CameraEffects.h"

#include "engine/core/Describe.h"
#include "engine/render/Material.h"

namespace engine {

DESCRIBE(Skybox)
{
    FIELD(m_Material);
}

DESCRIBE(Bloom)
{
    FIELD(m_Threshold);
    FIELD(m_Intensity);
}

}  // namespace engine

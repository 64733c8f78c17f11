/*
 * Gives an object a BoxCollider2D only where no collider is found, so calling it again adds
 * nothing.
 */
#include "kits/widgets/input/PointerListener.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider.h"

namespace kits {

void EnsureTouchBox(SceneObject& object)
{
    if (!object.GetComponent<Collider>())
        object.GetOrAddComponent<BoxCollider2D>();
}

}  // namespace kits
